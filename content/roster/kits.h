#pragma once
// The kits: one per roster team, each with the team's flag, plus the "Test" whites.

#include <vector>

#include "match_state/dress_data.h"

namespace content {

// Kit order is roster order with "Test" last. No team name is contained in another team's
// name, so every team finds its own kit first.
std::vector<DressData> MakeDressData();

}  // namespace content
