#pragma once
// The advertising boards round the ground: one sheet of invented sponsors' panels side by
// side, each a colour with a mark and a name in block letters.

#include <memory>

#include "engine/render/texture.h"

namespace content::art {

inline constexpr int kBoardAds = 4;  // panels on the sheet, left to right

// The sheet, painted on first use and shared (it never changes).
std::shared_ptr<engine::Texture> MakeBoardSheet();
// Paints a new one.
std::shared_ptr<engine::Texture> PaintBoardSheet();

}  // namespace content::art
