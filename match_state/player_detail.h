#pragma once
// One player of the roster: name, role, hand, captaincy and career figures. Only the batting
// skill is shown in play (the team sheet's bar); the rest is roster content for the statistics
// page.

#include <cstdint>
#include <string>

enum class playerType : std::int32_t { bowler = 0, batsman = 1, both = 2, keeper = 3 };

enum class playingStyle : std::int32_t { rightHand = 0, leftHand = 1 };

struct BattingDetail {
  std::int32_t matches = 0;
  std::int32_t innings = 0;
  std::int32_t runs = 0;
  float battingAvg = 0;
  float strikeRate = 0;  // runs per 100 balls
  std::int32_t bestScore = 0;
  std::int32_t halfCenturies = 0;
  std::int32_t centuries = 0;
  float skillPercentage = 0;  // 0 to 1, the fill of the batting skill bar
};

struct BowlingDetail {
  std::int32_t matches = 0;
  std::int32_t wickets = 0;
  float bowlingAvg = 0;  // runs conceded per wicket; 0 for a player without a wicket
  float skillPercentage = 0;
};

struct PlayerDetail {
  std::string playerName;  // unique within the team: keys and lists tell players apart by it
  bool isCaptain = false;
  playingStyle handType = playingStyle::rightHand;
  // Qualified: the member shares its name with the enum.
  ::playerType playerType = ::playerType::batsman;
  BattingDetail battingDetail;
  BowlingDetail bowlingDetail;
};
