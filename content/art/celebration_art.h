#pragma once
// The celebration bursts' pieces, drawn in code: a white five-pointed star with a soft glow on a
// clear ground, tinted by each burst's colour.

#include <memory>

#include "engine/render/texture.h"

namespace content::art {

std::shared_ptr<engine::Texture> MakeBurstStar();

}  // namespace content::art
