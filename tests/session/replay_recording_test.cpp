// A recording reads back as it was written, and anything else (random bytes, a recording cut,
// changed or of another version, in the store's form or a link's) is refused with a reason:
// never taken for a match, never a crash.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "frontend/session/replay_recording.h"

namespace {

using frontend::session::Decode;
using frontend::session::Encode;
using frontend::session::FromText;
using frontend::session::MatchRecording;
using frontend::session::ToText;

MatchRecording Sample(std::mt19937& rng, int steps) {
  MatchRecording r;
  r.seed = rng();
  r.startScene = 1;
  r.clock.time = 288.41666;
  r.clock.unscaledTime = 300.5;
  r.clock.fixedAccumulator = 0.0133;
  r.clock.delta = 1.0f / 60;
  r.clock.unscaledDelta = 1.0f / 60;
  r.clock.frame = 17311;
  r.clock.input.pointerPosition = {640.25f, 360.5f};
  r.randomState = (static_cast<std::uint64_t>(rng()) << 32) | rng();
  r.randomInc = 0x9e3779b97f4a7c15ull | 1;
  r.session.values[0] = 2;                             // the innings
  r.session.values[1] = true;                          // the rating prompt due
  r.session.values[2] = std::string("GameComplete");  // the squad scene's action
  r.store = {{"Coins", 740},
             {"CurrentBallsOfAsha Varma", 3},
             {"CurrentBallsOfAsher Vale", 5},
             {"Negative", -5},
             {"Team", std::string("India")}};
  std::int64_t frame = 0;
  for (int i = 0; i < steps; ++i) {
    frame += 1 + static_cast<int>(rng() % 40);
    frontend::session::InputStep s;
    s.frame = frame;
    s.input.pointerDown = rng() % 4 == 0;
    s.input.pointerHeld = rng() % 2 == 0;
    s.input.pointerUp = rng() % 4 == 0;
    s.input.backPressed = rng() % 50 == 0;
    // Places of every kind the packing tells apart: a tap on a whole pixel, a swipe's points a
    // float step apart on consecutive frames, any float at all (a browser's scaled pixels).
    switch (i % 4) {
      case 0:
        s.input.pointerPosition = {static_cast<float>(rng() % 1280), static_cast<float>(rng() % 720)};
        break;
      case 1:
      case 2:
        if (!r.steps.empty()) frame = r.steps.back().frame + 1;
        s.frame = frame;
        s.input.pointerPosition = r.steps.empty() ? engine::Vec2{600.5f, 300.25f}
                                                  : engine::Vec2{r.steps.back().input.pointerPosition.x + 51.06842f,
                                                                 r.steps.back().input.pointerPosition.y - 0.37f};
        break;
      default:
        s.input.pointerPosition = {static_cast<float>(rng() % 128000) / 100.0f,
                                   static_cast<float>(rng() % 72000) / 100.0f};
        // And the odd one no course reaches, kept to the bit as well.
        if (i % 16 == 15) s.input.pointerPosition = {-0.0f, std::numeric_limits<float>::quiet_NaN()};
    }
    s.screenWidth = i < steps / 2 ? 1280 : 844;
    s.screenHeight = i < steps / 2 ? 720 : 390;
    r.steps.push_back(s);
  }
  r.frames = frame + 5;
  r.outcome = {9, 3, 12, 4, true};
  r.team = "India";
  r.opponent = "Sri Lanka";
  r.overs = 2;
  return r;
}

TEST(MatchRecordingText, ReadsBackAsWritten) {
  std::mt19937 rng(3);
  const MatchRecording r = Sample(rng, 500);
  std::string error;
  std::optional<MatchRecording> back = FromText(ToText(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(Encode(*back), Encode(r));
  ASSERT_EQ(back->steps.size(), r.steps.size());
  for (size_t i = 0; i < r.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(back->steps[i].frame, r.steps[i].frame);
    EXPECT_TRUE(frontend::session::SameInput(back->steps[i].input, r.steps[i].input));
    EXPECT_EQ(back->steps[i].screenWidth, r.steps[i].screenWidth);
  }
  EXPECT_EQ(back->steps.back().screenWidth, 844);
  EXPECT_EQ(back->session.values, r.session.values);
  EXPECT_EQ(back->store, r.store);
  // The text is a link's: nothing a browser's address would change.
  const std::string text = ToText(r);
  EXPECT_EQ(text.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
            std::string::npos);
}

// Either refused with a reason, or the very recording that was written.
void ExpectRefusedOrSame(const std::optional<MatchRecording>& got, const std::string& error,
                         const std::string& original) {
  if (got)
    EXPECT_EQ(Encode(*got), original);
  else
    EXPECT_FALSE(error.empty());
}

TEST(MatchRecordingText, DamagedForeignAndRandomRecordingsAreRefused) {
  std::mt19937 rng(11);
  const MatchRecording r = Sample(rng, 300);
  const std::string bytes = Encode(r), text = ToText(r);
  int refused = 0, tries = 0;
  for (int i = 0; i < 4000; ++i, ++tries) {
    std::string error;
    switch (i % 5) {
      case 0: {  // a byte of the recording changed
        std::string b = bytes;
        b[rng() % b.size()] ^= static_cast<char>(1 + rng() % 255);
        auto got = Decode(b, error);
        ExpectRefusedOrSame(got, error, bytes);
        refused += !got;
        break;
      }
      case 1: {  // cut short
        auto got = Decode(bytes.substr(0, rng() % bytes.size()), error);
        EXPECT_FALSE(got);
        refused += !got;
        break;
      }
      case 2: {  // a character of the link changed, or the link cut
        std::string t = text;
        if (rng() % 2)
          t[rng() % t.size()] = "ABCxyz019-_.%#"[rng() % 14];
        else
          t.resize(rng() % t.size());
        auto got = FromText(t, error);
        ExpectRefusedOrSame(got, error, bytes);
        refused += !got;
        break;
      }
      case 3: {  // random bytes, some behind the right header
        std::string b(rng() % 400, '\0');
        for (char& c : b) c = static_cast<char>(rng());
        if (rng() % 2) b = bytes.substr(0, 5) + b;
        auto got = Decode(b, error);
        EXPECT_FALSE(got);
        refused += !got;
        break;
      }
      default: {  // random text behind either prefix
        std::string t = rng() % 2 ? "CRR1." : "CRR1z.";
        const int n = static_cast<int>(rng() % 600);
        for (int k = 0; k < n; ++k)
          t += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[rng() % 64];
        auto got = FromText(t, error);
        EXPECT_FALSE(got);
        refused += !got;
        break;
      }
    }
  }
  // Nearly all of them: only a change the text cannot carry (the spare bits of its last
  // character) reads as the same recording.
  EXPECT_GT(refused, tries * 95 / 100);
}

TEST(MatchRecordingText, AnotherVersionSaysSo) {
  std::mt19937 rng(5);
  std::string bytes = Encode(Sample(rng, 10));
  bytes[4] = 3;  // the version after the magic: one newer than this game's
  std::string error;
  EXPECT_FALSE(Decode(bytes, error));
  EXPECT_EQ(error, "the recording was made by another version of the game");
  EXPECT_FALSE(FromText("CRR3.AAAA", error));
  EXPECT_EQ(error, "the recording was made by another version of the game");
  EXPECT_FALSE(FromText("https://example.org/", error));
  EXPECT_EQ(error, "not a match recording");
}

}  // namespace
