#pragma once
// The kits: one per roster team, each with the team's flag, plus the "Test" whites.

#include <string>
#include <vector>

#include "engine/math/color.h"

#include "match_state/dress_data.h"

namespace content {

// Kit order is roster order with "Test" last. No team name is contained in another team's
// name, so every team finds its own kit first.
std::vector<DressData> MakeDressData();

// The shirt colour of `country`'s kit (what its supporters wear in the stands); cream for none.
engine::Color ShirtColourOf(const std::string& country);

}  // namespace content
