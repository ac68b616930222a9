#pragma once
// The seed a game-test fixture gives the game's generator: its own, unless CRICKET_TEST_SEED
// names another, so the whole suite can be played over many draws (tools/seed_sweep).

#include <cstdint>
#include <cstdlib>
#include <string>

namespace test_support {

inline std::uint64_t TestSeed(std::uint64_t fixtureSeed) {
  const char* text = std::getenv("CRICKET_TEST_SEED");
  if (text == nullptr || *text == '\0') return fixtureSeed;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 10);
  // A mistyped seed must not quietly fall back to the fixture's own draw.
  if (end == text || *end != '\0') std::abort();
  return seed;
}

}  // namespace test_support
