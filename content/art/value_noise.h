#pragma once
// Value noise for procedural pictures (the sky's clouds, the grass's shading): a hashed value
// at each point of a square lattice, blended smoothly across the cell between them, so the same
// place always gets the same value.

#include <cmath>
#include <cstdint>

namespace content::art {

// Well-mixed bits for the lattice point (i, k); `salt` gives another field of values.
inline std::uint32_t LatticeHash(std::uint32_t i, std::uint32_t k, std::uint32_t salt = 0) {
  std::uint32_t h = i * 0x8DA6B343u ^ k * 0xD8163841u ^ salt;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// `lattice(i, k)` at the four corners of the cell holding (u, v), blended by smoothstep.
template <class Lattice>
float ValueNoise(float u, float v, const Lattice& lattice) {
  const float fu = std::floor(u), fv = std::floor(v);
  const int i = static_cast<int>(fu), k = static_cast<int>(fv);
  float a = u - fu, b = v - fv;
  a = a * a * (3 - 2 * a);
  b = b * b * (3 - 2 * b);
  const float top = lattice(i, k) + (lattice(i + 1, k) - lattice(i, k)) * a;
  const float bottom = lattice(i, k + 1) + (lattice(i + 1, k + 1) - lattice(i, k + 1)) * a;
  return top + (bottom - top) * b;
}

}  // namespace content::art
