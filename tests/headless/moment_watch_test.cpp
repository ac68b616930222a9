// A named moment is found at the game time the match's own records give for it, counted from
// the start of the run; one that never comes stays unknown.

#include "frontend/session/moment_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

using frontend::Moment;
using frontend::session::DeliveryRecord;

struct Watched {
  std::optional<double> due;
  int seen = 0;
  std::vector<DeliveryRecord> deliveries;
  double gameStart = -1, match = -1;  // first frames of the match preview and of the bowling page
};

// One seeded two-over match played as the window's autopilot plays it, watched for `moment`.
Watched Play(const std::string& text) {
  Moment m;
  std::string why;
  EXPECT_TRUE(frontend::ParseMoment(text, m, why)) << why;
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(7);
  Watched w;
  {
    engine::Engine e;
    RegisterGameScenes(e);
    frontend::Options o;
    o.overs = 2;
    std::string error;
    auto pilot = frontend::session::MakeAutopilot(e, o, 7, error);
    frontend::session::MatchRecorder recorder(e, 7, nullptr);
    e.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    frontend::session::MomentWatch watch(e, m, &recorder);
    e.SetInputSource(pilot.get());
    e.LoadSceneNow(0);
    while (recorder.matchesCompleted() < 1 && e.time() < frontend::headless::MatchTimeBound(2)) {
      e.Step(frontend::headless::kFrameSeconds);
      recorder.AfterFrame();
      watch.AfterStep();
      const std::string page = frontend::session::MomentWatch::PageNow();
      if (w.gameStart < 0 && page == "Preview") w.gameStart = e.time();
      if (w.match < 0 && page == "Bowling") w.match = e.time();
      if (recorder.matchesCompleted() == 0) w.deliveries = recorder.deliveries();
    }
    w.due = watch.due();
    w.seen = watch.seen();
    e.SetInputSource(nullptr);
    e.scenes().onSceneLoaded = nullptr;
  }
  engine::Prefs::Use(nullptr);
  return w;
}

TEST(MomentWatch, EachKindOfMomentComesWhenTheMatchSaysItDid) {
  struct Case {
    const char* moment;
    std::function<double(const Watched&)> expected;  // game time of the picture
  };
  const Case cases[] = {
      // A clip event: the bowler's second release, as the records time it.
      {"OnThrowBall:2+0.25", [](const Watched& w) { return w.deliveries.at(1).released + 0.25; }},
      // A delivery word: the end of the first over is its sixth legal ball.
      {"over", [](const Watched& w) {
         for (const auto& d : w.deliveries)
           if (d.ball == 6 && !d.noBall) return d.t;
         return -1.0;
       }},
      // Counted only where asked: the first release the player faces (he bats second).
      {"OnThrowBall@Batting", [](const Watched& w) {
         for (const auto& d : w.deliveries)
           if (d.inning == 2) return d.released;
         return -1.0;
       }},
      // A page: the player bowling, once his first force bar has stopped.
      {"Bowling:1+1", [](const Watched& w) { return w.match + 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    Watched w = Play(c.moment);
    ASSERT_GE(w.deliveries.size(), 6u);
    ASSERT_TRUE(w.due.has_value());
    EXPECT_NEAR(*w.due, c.expected(w), 1e-6);
    EXPECT_LT(w.gameStart, *w.due);  // counted from the start of the run, not at once
  }
}

TEST(MomentWatch, AMomentThatNeverComesStaysUnknownAndCountsWhatCame) {
  // Every delivery of the match is released once, no ball or not.
  Watched w = Play("OnThrowBall:999");
  EXPECT_FALSE(w.due.has_value());
  EXPECT_EQ(w.seen, static_cast<int>(w.deliveries.size()));
}

TEST(MomentWatch, NamesParseWithTheirCountAndDelay) {
  struct Case {
    const char* text;
    bool good;
    const char* name;
    int occurrence;
    double after;
  };
  const Case cases[] = {
      {"ThrowBall", true, "ThrowBall", 1, 0},  {"over:3", true, "over", 3, 0},
      {"Result+2.5", true, "Result", 1, 2.5},  {"six:2+0.4", true, "six", 2, 0.4},
      {"ThrowBall@Fielder:2+0.1", true, "ThrowBall", 2, 0.1},
      {"over:0", false, "", 0, 0},             {"over:x", false, "", 0, 0},
      {"over+-1", false, "", 0, 0},            {":2", false, "", 0, 0},
      {"over:2:3", false, "", 0, 0},           {"on hit", false, "", 0, 0},
      {"ThrowBall@", false, "", 0, 0},         {"@Fielder", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    Moment m;
    std::string why;
    EXPECT_EQ(frontend::ParseMoment(c.text, m, why), c.good) << c.text;
    if (!c.good) {
      EXPECT_FALSE(why.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(m.where, std::string(c.text).find('@') != std::string::npos ? "Fielder" : "");
    EXPECT_EQ(m.occurrence, c.occurrence);
    EXPECT_DOUBLE_EQ(m.after, c.after);
  }
}

}  // namespace
}  // namespace headless_test
