#pragma once
// The menu's model gallery: shows one figure of a team, for a player's role, in the team's kit.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "match_state/player_detail.h"

class TeamPrefabs;

class TeamPrefabManager : public engine::Behaviour {
 public:
  static inline engine::Ref<TeamPrefabManager> instance;

  std::vector<TeamPrefabs*> teamPrefabs;
  TeamPrefabs* temPrefab = nullptr;  // the set last shown

  void Start() override;

  // The first set whose countryName is exactly `countryName`, or nullptr.
  TeamPrefabs* GetTeamPrefabOf(const std::string& countryName) const;
  // Hides every figure, then shows the team's figure for `type` dressed in the team's kit.
  // A team without a set shows nothing.
  void ShowPlayer(playerType type, const std::string& countryName);
  void DisableAllPrefabs();
};
