#pragma once
// The coins tied to each stadium: the fee the menu takes to play there and the base of the
// winner's reward. Indexed by stadium number; entry 0 stands for no stadium.

#include <array>

namespace stadium_fees {

inline constexpr std::array<int, 4> requiredMonenyToPlay{0, 250, 500, 1000};

// A stored stadium number outside 1 to 3 plays as stadium 1, as an absent one does, so a bad
// value never reads past the table.
constexpr int StadiumIndex(int stadiumNo) {
  return stadiumNo >= 1 && stadiumNo <= 3 ? stadiumNo : 1;
}

constexpr int FeeOf(int stadiumNo) {
  return requiredMonenyToPlay[StadiumIndex(stadiumNo)];
}

}  // namespace stadium_fees
