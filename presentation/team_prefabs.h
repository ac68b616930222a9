#pragma once
// One team's set of figures for the menu's statistics page: one figure per role the page can
// show, plus the two fielder-bowlers, which the gallery only ever hides.

#include <string>

#include "engine/core/behaviour.h"

class SkinController;

class TeamPrefabs : public engine::Behaviour {
 public:
  std::string countryName;
  SkinController* batsMan = nullptr;
  SkinController* bowler = nullptr;
  SkinController* keeper = nullptr;
  SkinController* batsMan2 = nullptr;  // the all-rounder
  SkinController* fielderbowler = nullptr;
  SkinController* fielderbowler2 = nullptr;
};
