// Log lines reach the installed sink with their level; captures nest and restore.

#include "engine/platform/log.h"

#include <gtest/gtest.h>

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

}  // namespace
