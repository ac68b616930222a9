#pragma once
// The two pictures of a match on its scorecard, painted by the game into textures shown by a
// RawImage: the wagon wheel of the player's innings and the run-rate worm of both innings.

#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "match_state/scorecard.h"

namespace content::art {

// The ground seen from above with the bowler's end at the top and the striker's right to the
// right, as a square picture: one line from the striker to where each scoring shot was fielded,
// or to the rope for a four or a six, in the colour of its runs.
void PaintWagonWheel(engine::Texture& texture, const std::vector<Scorecard::Shot>& shots);

// The whole texture is the plot: legal balls of the match's length across, runs up to
// WormScaleOf's top; a line per innings through its total after every delivery, a dot where a
// wicket fell, and in the chase a dashed line at the target.
void PaintWorm(engine::Texture& texture, const Scorecard& card);

engine::Color ShotColour(int runs);      // 1, 2, 4 and 6
engine::Color InningsColour(int index);  // 0: first innings, 1: second

}  // namespace content::art
