// One seed replays the same run byte for byte; another seed plays another run.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace headless_test
