#pragma once
// A batsman who is out, or the bowler of a completed over, with his own team.

#include <string>

struct OutPlayer {
  std::string playerName;
  std::string country;
};
