#pragma once
// How a batsman who reads the field picks his shot: every shot sends the ball somewhere in its
// landing tables, and against the fielders' places some shots are likelier to be caught and
// some to reach the rope. The outlook of a shot is worked out over its tables, deterministically.

#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace frontend::session {

struct ShotOutlook {
  double runs = 0;         // expected runs when not caught
  double catchChance = 0;  // of coming down within a fielder's reach
  // Runs, less a wicket's worth for each catch.
  double Value(double wicketRuns) const { return runs * (1 - catchChance) - wicketRuns * catchChance; }
};

// `fielders`: their places (world x, z); `difficulty` 1 to 3, as the tables read it.
ShotOutlook OutlookOf(const std::string& shot, int difficulty,
                      const std::vector<engine::Vec2>& fielders);

}  // namespace frontend::session
