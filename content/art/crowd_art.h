#pragma once
// The stands' crowd: a sprite sheet of many small painted spectators, two rows of seats a tier,
// dressed mostly in the two sides' colours. The first half of the frames has them seated,
// swaying, a few waving; the second half on their feet, arms up, for a four, a six or a wicket.

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace content::art {

constexpr int kCrowdSheetColumns = 4, kCrowdSheetRows = 2;  // seated frames first, then standing

// `supporters`: the colours most of them wear (none: a mixed crowd); `seed` varies the faces.
std::shared_ptr<engine::Texture> MakeCrowdSheet(const std::vector<engine::Color>& supporters,
                                                unsigned seed);

}  // namespace content::art
