// One seed replays the same run byte for byte; another seed plays another run; and the seed-7
// two-over match is pinned: a change that moves any seeded match shows here, and its commit
// says why it moved (and writes the new hash and trace).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

// Stdout is captured to keep the commentary out of the test log; only the trace text goes back to
// the caller.
std::string TraceOf(const std::string& seed, const std::string& skill) {
  const std::string path = TempPath("det_" + seed + "_" + skill);
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", seed, "--skill", skill, "--overs", "2", "--trace", path});
  testing::internal::GetCapturedStdout();
  // RunHeadless has already read the file into traceText, so removing it here loses nothing.
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 0);
  return r.traceText;
}

TEST(HeadlessDeterminism, TheSameArgumentsWriteTheSameTrace) {
  const std::string a = TraceOf("31", "0.6");
  const std::string b = TraceOf("31", "0.6");
  // Two empty traces would also compare equal, so a size floor comes first.
  ASSERT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
}

TEST(HeadlessDeterminism, AnotherSeedOrSkillPlaysAnotherMatch) {
  const std::string a = TraceOf("31", "0.6");
  // Each comparison changes one argument and holds the other.
  EXPECT_NE(a, TraceOf("34", "0.6"));
  EXPECT_NE(a, TraceOf("31", "0.9"));
}

// FNV-1a, 64 bits: small, and the same on every machine.
std::uint64_t HashOf(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::string Hex(std::uint64_t h) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(h));
  return text;
}

// `cricket --headless --overs 2 --seed 7 --trace FILE`, at the default skill; the trace beside
// this file is the same match, kept to show the first line that moved.
constexpr std::uint64_t kSeed7TwoOversHash = 0x9ba17d2cc9cc0423ull;
constexpr const char* kSeed7TwoOversTrace = "tests/headless/seed7_two_overs.jsonl";

TEST(HeadlessDeterminism, TheSeed7TwoOverMatchIsPinned) {
  const std::string pinned = ReadFile(kSeed7TwoOversTrace);
  ASSERT_EQ(Hex(HashOf(pinned)), Hex(kSeed7TwoOversHash))
      << kSeed7TwoOversTrace << " is not the trace the hash pins: write both anew together";
  const std::string path = TempPath("det_pinned_7");
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", "7", "--overs", "2", "--trace", path});
  testing::internal::GetCapturedStdout();
  std::remove(path.c_str());
  ASSERT_EQ(r.status, 0);
  if (HashOf(r.traceText) == kSeed7TwoOversHash) return;
  std::istringstream was(pinned), now(r.traceText);
  std::string a, b;
  int line = 0;
  while (true) {
    const bool moreWas = static_cast<bool>(std::getline(was, a));
    const bool moreNow = static_cast<bool>(std::getline(now, b));
    ++line;
    if (!moreWas && !moreNow) break;
    if (!moreWas || !moreNow || a != b) break;
  }
  ADD_FAILURE() << "the seed-7 two-over match has moved: its trace now hashes to "
                << Hex(HashOf(r.traceText)) << "\nfirst differing line " << line
                << "\n  was: " << a << "\n  now: " << b;
}

}  // namespace
}  // namespace headless_test
