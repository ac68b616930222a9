#pragma once
// The game's one random generator (PCG32). Our own, not <random>'s distributions, whose results
// differ between standard libraries: the same seed replays the same match everywhere.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, maxInclusive]: both ends can come up.
  static float Range(float min, float maxInclusive);
  static float Value() { return Range(0.0f, 1.0f); }
  static std::uint32_t NextU32();

  struct State {
    std::uint64_t state, inc;
  };
  static State GetState();
  static void SetState(State s);
};

}  // namespace engine
