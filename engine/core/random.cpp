/*
 * Holds the one generator state that every draw advances, so a result depends on the seed and on
 * all draws made before it. Both Range overloads take their bits from NextU32, and restoring a
 * saved state repeats the sequence from that point.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

Random::State gen = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};

}  // namespace

void Random::InitState(std::uint64_t seed) {
  gen.state = 0;
  // The increment must be odd for the generator to reach its full period; seed 5 gives 11.
  gen.inc = (seed << 1u) | 1u;
  NextU32();
  gen.state += seed ^ 0x9e3779b97f4a7c15ULL;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = gen.state;
  gen.state = old * 6364136223846793005ULL + gen.inc;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Lemire's multiply-shift with rejection: unbiased for every span.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the number of surplus values to reject: 6 for a span of 10. It is
    // below span, so the outer test often avoids the division.
    std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float min, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
  std::uint32_t bits = NextU32() >> 8;
  if (bits == 0xFFFFFFu) return maxInclusive;
  float u = static_cast<float>(bits) / 16777215.0f;
  return min + (maxInclusive - min) * u;
}

Random::State Random::GetState() { return gen; }
void Random::SetState(State s) { gen = s; }

}  // namespace engine
