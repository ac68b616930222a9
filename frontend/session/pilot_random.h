#pragma once
// The autopilot's own random generator (PCG32), apart from the game's: the choices the
// autopilot makes never shift the draws the game makes for itself, and one seed replays both.

#include <cstdint>

namespace frontend::session {

class PilotRandom {
 public:
  explicit PilotRandom(std::uint64_t seed) {
    // The seed is mixed first, so that seeds 1, 2, 3 ... start far apart.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = 0;
    inc_ = (z << 1) | 1u;
    Next();
    state_ += z ^ (z >> 31);
    Next();
  }

  std::uint32_t Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  // Integer in [lo, hiExclusive); lo when the range is empty.
  int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(Next() % span);
  }
  // Float in [lo, hi].
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967295.0); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

 private:
  std::uint64_t state_, inc_;
};

}  // namespace frontend::session
