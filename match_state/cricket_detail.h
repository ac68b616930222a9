#pragma once
// The roster: the teams in roster order, each with its squad in team-sheet order.

#include <string>
#include <vector>

#include "match_state/player_detail.h"

struct CountryDetail {
  std::string countryName;  // identifies the team in preference keys, lists and kits
  std::vector<PlayerDetail> players;
};

struct CricketDetail {
  std::vector<CountryDetail> countryAndPlayer;
};
