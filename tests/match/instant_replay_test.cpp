// The instant replay of the last ball, played by taps: REPLAY after a delivery stops the match's
// time, flies the recorded ball again with its path, and its marks and words agree with what
// the physics and the player's own swipe did; DONE lets the match go on from where it stood.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/clips/match_clips.h"
#include "content/scenes/game/field_geometry.h"
#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/path_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/batsman_controller.h"
#include "match/delivery_replay.h"
#include "match/delivery_track.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/replay_words.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

using engine::Vec3;

TEST(ReplayWords, TimingStumpsAndMarkReadAsAPlayerWouldSayThem) {
  struct Timing {
    double error;
    const char* words;
  };
  for (const Timing& c : {Timing{0.08, "0.08 s late"}, Timing{-0.031, "0.03 s early"},
                          Timing{0.004, "on time"}, Timing{-0.0049, "on time"},
                          Timing{0.006, "0.01 s late"}, Timing{1.25, "1.25 s late"}}) {
    EXPECT_EQ(replay_words::TimingWords(c.error), c.words) << c.error;
  }
  const replay_words::Stumps s{0.115f, 0.72f, 0.06f};
  struct Pass {
    Vec3 at;
    bool hit;
    const char* words;
  };
  for (const Pass& c : {Pass{{0.0f, 0.3f, 0}, true, "HITTING"},
                        Pass{{0.9f, 0.3f, 0}, true, "HITTING"},  // the contact decides
                        Pass{{-0.475f, 0.3f, 0}, false, "MISSING: 0.30 m outside off"},
                        Pass{{0.275f, 0.5f, 0}, false, "MISSING: 0.10 m down leg"},
                        Pass{{0.05f, 1.0f, 0}, false, "MISSING: 0.22 m over the top"},
                        Pass{{0.0f, 0.3f, 0}, false, "MISSING: 0.00 m down leg"}}) {
    EXPECT_EQ(replay_words::StumpsWords(c.at, c.hit, s), c.words) << c.at.x << ", " << c.at.y;
  }
  EXPECT_EQ(replay_words::MarkWords(0.05f), "MARK ON THE LINE");
  EXPECT_EQ(replay_words::MarkWords(0.4f), "MARK 0.40 m TO LEG");
  EXPECT_EQ(replay_words::MarkWords(-0.25f), "MARK 0.25 m TO OFF");

  // Early: the time the ball still needed to the zone's middle; late: the time since it was there.
  DeliveryTrack t;
  bool known = true;
  replay_words::TimingError(t, known);
  EXPECT_FALSE(known) << "no shot, no timing";
  t.contactAt = 1;
  t.zoneSeen = true;
  t.zoneFromZ = 9;
  t.zoneToZ = 11;
  t.atContact = {0, 0.5f, 9.4f};
  t.velocityAtContact = {0, 0, 12};
  t.points = {{0.8, {0, 0.5f, 7}}, {1.0, {0, 0.5f, 9.4f}}};
  EXPECT_NEAR(replay_words::TimingError(t, known), -0.05, 1e-6);
  EXPECT_TRUE(known);
  t.points.push_back({1.1, {0, 0.5f, 11}});  // through the middle (10) at 1.0375
  t.contactAt = 1.2;
  EXPECT_NEAR(replay_words::TimingError(t, known), 1.2 - 1.0375, 1e-6);
}

// The ball's contacts as the physics reports them, watched by the test itself.
class BallContacts : public engine::Behaviour {
 public:
  std::optional<Vec3> bounce;
  bool stumps = false;
  void OnCollisionEnter(const engine::Collision& c) override {
    GameManager* g = GameManager::instance.get();
    if (!g || g->releaseTime() < 0) return;
    if (c.node->name == "Platform" && !bounce && !g->isBatsManHit) bounce = node()->position();
    if (c.node->name == "Wicket") stumps = true;
  }
};

struct Seen {
  std::vector<TrackPoint> flight;  // the ball after every frame from the release
  double swipeAt = -1;             // the frame the swipe was let go in the window
  std::string shot;
  float zoneMiddle = 0;
  bool hit = false, wicket = false;
};

class InstantReplay : public MatchFixture {
 protected:
  // Plays the delivery in progress as the player batting: leaves it (`needle` below 0) or swipes
  // up once the needle reaches `needle`; every frame is watched until REPLAY is offered (or the
  // replay comes by itself).
  bool PlayToReplay(float needle, Seen& seen, BallContacts*& contacts,
                    const std::function<void()>& build = {}) {
    bool swiped = false, released = false;
    return StepUntil(
        [&] {
          GameManager* g = gm();
          if (!g) return false;
          if (build) build();
          // The last ball's REPLAY stays up until this one is bowled.
          // The over's end loads the scene again before the ball is bowled: the watch goes on the
          // ball of the scene that bowls it.
          if (!released) {
            contacts = g->ball->node()->GetComponent<BallContacts>();
            if (!contacts) contacts = g->ball->node()->AddComponent<BallContacts>();
            contacts->bounce.reset();
            contacts->stumps = false;
          }
          released = released || (g->releaseTime() > 0 && !g->deliveryReplay->replayButton->activeSelf());
          if (!released) return false;
          if (g->releaseTime() > 0 && !seen.hit)
            seen.flight.push_back({engine_->time(), g->ball->node()->position()});
          const bool open = !g->stopSwipeTimingNeedle;
          if (open && !swiped && needle >= 0 && g->needleSwipeTimer->anchoredPosition().y >= needle) {
            swiped = true;
            input_.Press({640, 300});
            for (int i = 1; i < 4; ++i) input_.MoveTo({640, 300 + 40.0f * static_cast<float>(i)});
            input_.Release({640, 460});
          }
          if (open && swiped && seen.swipeAt < 0 && engine::Input::GetPointerUp()) {
            seen.swipeAt = engine_->time();
            seen.shot = BatsmanController::ShotForSwipe({0, 1});
            for (int i = 0; i < 6; ++i)
              if (seen.shot == content::clips::kShots[i])
                seen.zoneMiddle = g->batsmanController->triggers[static_cast<size_t>(i)]->position().z;
          }
          seen.hit = seen.hit || g->isBatsManHit;
          seen.wicket = seen.wicket || (g->isWicket && !g->wasNoBall);
          return g->deliveryReplay->replayButton->activeSelf() || g->deliveryReplay->showing();
        },
        25);
  }

  void WatchToTheEnd(DeliveryReplay& replay);

  void Tap(engine::Node* button) {
    ASSERT_TRUE(button->activeInHierarchy()) << button->name << " is not up";
    Release(engine::ScreenRectOf(*button).center());
  }

  // Where the ball was at `t` by the test's own record, and its speed along the pitch then:
  // over six frames, five steps of the physics, as frames and steps do not fall together.
  static Vec3 FlightAt(const Seen& s, double t, float& alongSpeed) {
    for (size_t i = 6; i < s.flight.size(); ++i)
      if (s.flight[i].time >= t) {
        const TrackPoint &a = s.flight[i - 1], &b = s.flight[i], &back = s.flight[i - 6];
        alongSpeed = static_cast<float>((a.position.z - back.position.z) / (a.time - back.time));
        const float k = static_cast<float>((t - a.time) / (b.time - a.time));
        return a.position + (b.position - a.position) * k;
      }
    alongSpeed = 0;
    return s.flight.empty() ? Vec3{} : s.flight.back().position;
  }
};

// Watches the replay through to its still picture, checking the match's time stands still.
void InstantReplay::WatchToTheEnd(DeliveryReplay& replay) {
  const double time = engine::Time::timeAsDouble();
  bool sawBehind = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        sawBehind = sawBehind || replay.view() == DeliveryReplay::View::BehindBowler;
        return replay.view() == DeliveryReplay::View::Still;
      },
      40));
  EXPECT_TRUE(sawBehind) << "the second camera never came";
  EXPECT_EQ(engine::Time::timeAsDouble(), time) << "the match's time went on behind the replay";
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(InstantReplay, TappedAfterEachBallItShowsWhereItPitchedPassedTheStumpsAndHowItWasTimed) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  struct Case {
    float needle;  // below 0: the ball is left
    bool atStumps;  // built on the stumps' line once it has pitched
  };
  int timed = 0, hitting = 0, missing = 0;
  for (const Case& c : {Case{-1, true}, Case{-1, false}, Case{300, false}, Case{340, false},
                        Case{380, false}, Case{420, false}, Case{-1, false}, Case{360, false},
                        Case{320, false}, Case{-1, true}, Case{350, false}, Case{280, false}}) {
    SCOPED_TRACE(::testing::Message() << "needle " << c.needle << (c.atStumps ? " at the stumps" : ""));
    Seen seen;
    BallContacts* contacts = nullptr;
    ASSERT_TRUE(PlayToReplay(c.needle, seen, contacts,
                             c.atStumps ? BallAtTheStumps(12) : std::function<void()>{}));
    GameManager* g = gm();
    DeliveryReplay& replay = *g->deliveryReplay;
    Tap(replay.replayButton);
    ASSERT_TRUE(replay.showing());
    const float barBefore = g->forceBar_Fill->fillAmount;
    EXPECT_TRUE(replay.page->activeSelf());
    EXPECT_FALSE(replay.replayButton->activeSelf());
    WatchToTheEnd(replay);
    EXPECT_EQ(g->forceBar_Fill->fillAmount, barBefore) << "the bar ran on behind the replay";
    // The tube runs the whole recorded flight once the replay stands still.
    ASSERT_GE(replay.path->points.size(), 10u);
    EXPECT_TRUE(replay.path->enabled);

    // The pitching point: where the physics saw the ball first touch the pitch.
    if (contacts->bounce) {
      ASSERT_TRUE(replay.pitchMark->activeSelf());
      const Vec3 m = replay.pitchMark->position(), b = *contacts->bounce;
      EXPECT_LT(std::hypot(m.x - b.x, m.z - b.z), 0.03f) << "mark " << m.x << ", " << m.z
                                                         << " bounce " << b.x << ", " << b.z;
    }
    // The stumps: HITTING exactly when the ball touched them.
    const std::string stumps = replay.stumpsTxt->text;
    if (!stumps.empty()) {
      EXPECT_EQ(stumps.find("HITTING") != std::string::npos, contacts->stumps) << stumps;
      (contacts->stumps ? hitting : missing)++;
    } else {
      EXPECT_FALSE(contacts->stumps) << "the ball hit the stumps and the replay says nothing";
    }
    const std::string headline = replay.headline->text;
    EXPECT_EQ(headline.find("BOWLED") != std::string::npos, seen.wicket && contacts->stumps) << headline;

    // The timing: the swipe's own frame, the shot's contact after it, and the ball then against
    // the middle of that shot's zone.
    const std::string timing = replay.timingTxt->text;
    if (seen.swipeAt < 0) {
      EXPECT_EQ(timing, "NO SHOT");
    } else {
      ASSERT_EQ(timing.rfind(seen.shot + ":", 0), 0u) << timing;
      // Late: since its own record shows it level with the zone's middle; early: the time it
      // still needed there at its pace then.
      const double contact = seen.swipeAt + content::clips::kShotWindows[3].contact;
      std::optional<double> expected;
      for (size_t i = 1; i < seen.flight.size() && !expected; ++i) {
        const TrackPoint &a = seen.flight[i - 1], &b = seen.flight[i];
        if (a.position.z < seen.zoneMiddle && b.position.z >= seen.zoneMiddle) {
          const double there = a.time + (b.time - a.time) * (seen.zoneMiddle - a.position.z) /
                                            (b.position.z - a.position.z);
          if (there <= contact) expected = contact - there;
          break;
        }
      }
      if (!expected) {
        float along = 0;
        const Vec3 at = FlightAt(seen, contact, along);
        ASSERT_GT(along, 1) << "the ball was not coming on at the contact";
        expected = (at.z - seen.zoneMiddle) / along;
      }
      const size_t number = timing.find_first_of("0123456789");
      double said = 0;
      if (timing.find("on time") == std::string::npos) {
        ASSERT_NE(number, std::string::npos) << timing;
        said = std::atof(timing.c_str() + number);
        if (timing.find("early") != std::string::npos) said = -said;
      }
      EXPECT_NEAR(said, *expected, 0.025) << timing;
      ++timed;
    }

    // DONE: the match runs again from where it stood.
    Tap(replay.page->Find("Done"));
    EXPECT_FALSE(replay.showing());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(replay.ghostBall->activeSelf());
    if (seen.wicket) {
      // The umpire's signal goes on and the new batsman comes in.
      ASSERT_TRUE(StepUntil([&] { return !SquadStub::actions.empty() && SquadStub::actions.back() == "Out"; }, 10));
    }
  }
  EXPECT_GE(timed, 3);
  EXPECT_GE(hitting, 1);
  EXPECT_GE(missing, 1);
}

TEST_F(InstantReplay, AfterAWicketItComesByItselfOnlyWhenTheSettingIsOn) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "auto replay on" : "auto replay off");
    GameData::SetAutoReplayTo(on ? 1 : 0);
    // Balls built at the stumps until one bowls him (a no ball does not); the others are not
    // replayed by themselves.
    bool bowled = false;
    for (int ball = 0; ball < 8 && !bowled; ++ball) {
      Seen seen;
      BallContacts* contacts = nullptr;
      ASSERT_TRUE(PlayToReplay(-1, seen, contacts, BallAtTheStumps(12)))
          << "ball " << ball << " wicket " << seen.wicket << " flight " << seen.flight.size()
          << " showing " << (gm() && gm()->deliveryReplay->showing());
      DeliveryReplay& replay = *gm()->deliveryReplay;
      bowled = seen.wicket;
      EXPECT_EQ(replay.showing(), on && seen.wicket) << "ball " << ball;
      if (replay.showing()) Tap(replay.page);  // a tap anywhere ends it
      EXPECT_FALSE(replay.showing());
    }
    ASSERT_TRUE(bowled) << "no built ball bowled him";
    ASSERT_TRUE(StepUntil([&] { return !SquadStub::actions.empty() && SquadStub::actions.back() == "Out"; }, 10));
  }
}

// The next balls come as they would have: the same seed played with and without a replay after
// its first ball bowls the same balls after it, to the same step and the same point.
TEST_F(InstantReplay, TheBallsAfterAReplayAreBowledAsTheyWouldHaveBeen) {
  struct Ball {
    double released;
    Vec3 pitched;
  };
  auto play = [&](bool replayFirst) {
    TearDown();
    SetUp();
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/true, 2, 20);
    LoadGame();
    Step();
    std::vector<Ball> balls;
    for (int n = 0; n < 4; ++n) {
      Seen seen;
      BallContacts* contacts = nullptr;
      EXPECT_TRUE(PlayToReplay(n == 2 ? 330 : -1, seen, contacts));
      balls.push_back({gm()->deliveryReplay->track()->released, contacts->bounce.value_or(Vec3{})});
      if (n == 0 && replayFirst) {
        Tap(gm()->deliveryReplay->replayButton);
        WatchToTheEnd(*gm()->deliveryReplay);
        Tap(gm()->deliveryReplay->page->Find("Done"));
      }
    }
    return balls;
  };
  const std::vector<Ball> plain = play(false), replayed = play(true), again = play(false);
  ASSERT_EQ(plain.size(), 4u);
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "ball " << i);
    // The same seed twice without a replay: the comparison itself holds.
    EXPECT_EQ(again[i].released, plain[i].released);
    EXPECT_EQ(replayed[i].released, plain[i].released);
    EXPECT_EQ(replayed[i].pitched.x, plain[i].pitched.x);
    EXPECT_EQ(replayed[i].pitched.z, plain[i].pitched.z);
  }
}

}  // namespace
}  // namespace match_test
