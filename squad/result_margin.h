#pragma once
// How far the winner won by, as the result page says it under the winner's name.

#include <string>

namespace result_margin {

// From the two innings' totals and the wickets the chasing side lost: "BY 9 RUNS" when the side
// batting first stayed ahead, "BY 8 WICKETS" when the chase passed it, "SCORES LEVEL" for equal
// totals (which go to the player).
std::string Text(int firstTotal, int secondTotal, int secondWickets);

}  // namespace result_margin
