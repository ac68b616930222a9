#pragma once
// The teams and squads that ship with the game. Every name is invented.

#include "match_state/cricket_detail.h"

namespace content {

// Ten teams in menu order, eleven players each in batting order.
CricketDetail MakeRoster();

}  // namespace content
