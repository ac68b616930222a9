#pragma once
// The symbols of the over history, drawn in code: "0" to "6", "Out" and "NB" in bold strokes on
// a rounded tile of their own colour, and the blank cell. Drawn at 64 pixels and shown at about
// 46 canvas units, the strokes stay thick enough to read on a phone.

#include <memory>

#include "engine/render/texture.h"

namespace content::art {

// The texts in symbol order; index 9 is the blank cell, shown for any other text.
inline constexpr const char* kScoreSymbolTexts[9] = {"0", "1", "2",   "3", "4",
                                                     "5", "6", "Out", "NB"};
inline constexpr int kScoreSymbolCount = 10;
inline constexpr int kScoreSymbolSize = 64;  // pixels a side

std::shared_ptr<engine::Texture> MakeScoreSymbol(int index);

}  // namespace content::art
