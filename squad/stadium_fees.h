#pragma once
// The result page's reward base by stadium number (entry 0 stands for no stadium). The menu's
// playing fees are another table of the same name, kept by the menu: {0, 0, 500, 1000}.

#include <array>

namespace stadium_fees {

inline constexpr std::array<int, 4> requiredMonenyToPlay{0, 250, 500, 1000};

// A stored stadium number outside 1 to 3 plays as stadium 1, as an absent one does, so a bad
// value never reads past the table.
constexpr int StadiumIndex(int stadiumNo) {
  return stadiumNo >= 1 && stadiumNo <= 3 ? stadiumNo : 1;
}

}  // namespace stadium_fees
