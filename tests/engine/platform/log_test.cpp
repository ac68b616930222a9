// Log lines reach the installed sink with their level and source; captures nest and restore; a
// player's terminal shows faults only, the game's own log only when asked for.

#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, CaptureKeepsLinesWithTheirLevels) {
  engine::ScopedLogCapture log;
  engine::Log("Dress Code is ");
  engine::LogError("Lots Of Ball Throws");
  engine::Log("Dress Code is ");
  ASSERT_EQ(log.sink.entries.size(), 3u);
  EXPECT_EQ(log.sink.entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.sink.entries[1].level, engine::LogLevel::Error);
  EXPECT_EQ(log.sink.Count("Dress Code is "), 2) << "lines are kept exactly, trailing space too";
  EXPECT_EQ(log.sink.Count("Dress Code is"), 0);
  EXPECT_TRUE(log.sink.Contains("Ball"));
  EXPECT_FALSE(log.sink.Contains("ball"));
  EXPECT_TRUE(log.sink.HasErrors());
  log.sink.Clear();
  EXPECT_FALSE(log.sink.HasErrors());
}

TEST(LogTest, NestedCapturesRestoreTheOuterOne) {
  engine::ScopedLogCapture outer;
  {
    engine::ScopedLogCapture inner;
    engine::Log("inner");
    EXPECT_EQ(inner.sink.Count("inner"), 1);
  }
  engine::Log("outer");
  EXPECT_EQ(outer.sink.Count("inner"), 0);
  EXPECT_EQ(outer.sink.Count("outer"), 1);
}

TEST(LogTest, SetLogSinkReturnsThePreviousSinkAndNullMeansTheDefault) {
  engine::MemoryLogSink mine;
  engine::LogSink* before = engine::SetLogSink(&mine);
  engine::Log("one");
  EXPECT_EQ(engine::SetLogSink(nullptr), &mine);
  engine::Log("two");  // to the default sink, not to mine
  EXPECT_EQ(mine.entries.size(), 1u);
  EXPECT_EQ(engine::SetLogSink(before), nullptr) << "the default reads as null";
}

// What each sink writes to stderr for the same lines: the game's own error line ("Disabled
// Hered") is not a fault, so only --verbose's sink shows it; a fault shows once by default.
TEST(LogTest, TheTerminalShowsFaultsAndTheGamesOwnLogOnlyWhenVerbose) {
  auto writeLines = [] {
    engine::Log("Lots Of Ball Throws", engine::LogSource::Game);
    engine::LogError("Disabled Hered", engine::LogSource::Game);
    // Written outside the game's behaviour code, so from the engine's side, as a store's fault is.
    engine::LogError("prefs: cannot open /nowhere/store.db (test)");
    engine::LogError("prefs: cannot open /nowhere/store.db (test)");
    engine::Log("Scene loaded");
  };
  ASSERT_EQ(engine::SetLogSink(nullptr), nullptr) << "another test left its sink installed";
  testing::internal::CaptureStderr();
  writeLines();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: prefs: cannot open /nowhere/store.db (test)\n");

  engine::StderrLogSink verbose;
  engine::SetLogSink(&verbose);
  testing::internal::CaptureStderr();
  writeLines();
  const std::string shown = testing::internal::GetCapturedStderr();
  engine::SetLogSink(nullptr);
  EXPECT_EQ(shown,
            "Lots Of Ball Throws\nerror: Disabled Hered\n"
            "error: prefs: cannot open /nowhere/store.db (test)\n"
            "error: prefs: cannot open /nowhere/store.db (test)\nScene loaded\n");
}

}  // namespace
