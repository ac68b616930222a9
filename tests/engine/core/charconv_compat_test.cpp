// The browser build writes amounts without floating-point to_chars: its search for the shortest
// decimal must write what to_chars writes here, for the amounts the game shows and the edges.
#include "engine/core/charconv_compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

TEST(CharconvCompat, SearchWritesWhatToCharsWrites) {
  const double values[] = {0,      1,     2.5,   1000000, 0.1,    1.0 / 3, 123.456, 1e-5,
                           -2.75,  99.99, 1e15,  1e21,    0.3,    2.0 / 3, 1e300,   -0.0,
                           250.5,  1e-9,  0.125, 4503599627370497.0};
  for (double v : values) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    const std::string expected = ec == std::errc() ? std::string(buf, end) : std::to_string(v);
    EXPECT_EQ(charconv_detail::ShortestFixedBySearch(v), expected) << "for " << v;
    EXPECT_EQ(FixedDecimal(v), expected) << "for " << v;
  }
}

}  // namespace
}  // namespace engine
