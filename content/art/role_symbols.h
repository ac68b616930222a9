#pragma once
// The four role symbols of the team sheet, drawn in code: a ball for bowlers, a bat for
// batsmen, gloves for the keeper, bat and ball for all-rounders.

#include <memory>

#include "engine/render/texture.h"
#include "match_state/player_detail.h"

namespace content {

std::shared_ptr<engine::Sprite> MakeRoleSymbol(playerType type);

}  // namespace content
