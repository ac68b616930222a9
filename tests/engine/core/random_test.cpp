// The game's random generator: range ends, replay by seed.

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, IntRangeExcludesItsUpperBoundAndReachesEveryOtherValue) {
  struct Case {
    int min, maxExclusive;
  };
  Random::InitState(1);
  for (Case c : {Case{0, 2}, Case{0, 6}, Case{1, 7}, Case{-3, 2}, Case{2, 3}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min)
        << c.min << ".." << c.maxExclusive;
  }
}

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(RandomTest, WideIntRangeStaysInside) {
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

// Both ends of a float range come up, exactly (24 random bits over 2^24 - 1 steps). Each end
// comes once in about 2^24 draws; seed 99 shows both within its first four million.
TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random::InitState(99);
  int lows = 0, highs = 0, outside = 0;
  for (int i = 0; i < (1 << 22); ++i) {
    float v = Random::Range(0.0f, 1.0f);
    lows += v == 0.0f;
    highs += v == 1.0f;
    outside += v < 0.0f || v > 1.0f;
  }
  EXPECT_GE(lows, 1);
  EXPECT_GE(highs, 1);
  EXPECT_EQ(outside, 0);
}

TEST(RandomTest, FloatRangeScalesOntoItsBounds) {
  Random::InitState(5);
  double sum = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    float v = Random::Range(-2.0f, 6.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 6.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / n, 2.0, 0.1);
  EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

TEST(RandomTest, IntDrawsAreEvenlySpread) {
  Random::InitState(9);
  int counts[3] = {};
  const int n = 30000;
  for (int i = 0; i < n; ++i) ++counts[Random::Range(0, 3)];
  for (int c : counts) EXPECT_NEAR(c, n / 3, n / 3 * 0.05);
}

TEST(RandomTest, SeedReplaysTheSameSequence) {
  auto draw = [](std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(0.0f, 1.0f));
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  EXPECT_NE(draw(0), draw(1));

  Random::InitState(7);
  Random::NextU32();
  Random::State saved = Random::GetState();
  std::uint32_t a = Random::NextU32(), b = Random::NextU32();
  Random::SetState(saved);
  EXPECT_EQ(Random::NextU32(), a);
  EXPECT_EQ(Random::NextU32(), b);
}

// The generator is our own so a seed replays the same match with any standard library. It is
// PCG32 (XSH RR): from the state the reference seeding gives for (42, 54) it must produce the
// reference sequence.
TEST(RandomTest, GeneratorMatchesTheReferencePcg32Sequence) {
  Random::SetState({0x185706b82c2e03f8ULL, (54u << 1) | 1u});
  EXPECT_EQ(Random::NextU32(), 0xa15c02b7u);
  EXPECT_EQ(Random::NextU32(), 0x7b47f409u);
  EXPECT_EQ(Random::NextU32(), 0xba1d3330u);
}

}  // namespace
