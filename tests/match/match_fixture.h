#pragma once
// Builds the real match scene from content with a memory store set up as the squad scene leaves
// it, and steps it at 60 frames a second. The squad scene is stood in for by a small scene that
// records the action word and, when asked, plays the squad scene's part (new bowler, new
// batsman, innings break) and loads the match again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/math/vec2.h"

class GameManager;

namespace match_test {

constexpr float kFrame = 1.0f / 60;

// The test's own dice for the player's choices, apart from the game's generator.
struct Dice {
  unsigned long long s;
  float Unit() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<float>((s >> 33) & 0xffffff) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
};

// How the player plays his side of one delivery, by input alone.
struct Plan {
  // Bowling: the bar, held from its start, is released once it has risen to `barLevel` (it
  // climbs 0.02 a frame from 0); then during the run-up the aiming mark is dragged to world x
  // `aimX` and z `aimZ`, where set.
  float barLevel = 0.7f;
  std::optional<float> aimX, aimZ;
  // Batting: during the run-up the batsman's mark is dragged onto the line of the computer's
  // aiming mark, as a player follows the mark by eye (`followAim`); the swipe is released when
  // the needle reaches `swipeNeedle` (below 0: no swipe) and `swipeDelay` seconds more have
  // passed, along the screen direction `swipe`.
  bool followAim = true;
  float swipeNeedle = 370;
  float swipeDelay = 0;
  engine::Vec2 swipe{0, 1};

  static Plan LeaveEveryBall() {
    Plan plan;
    plan.swipeNeedle = -1;
    return plan;
  }
};

struct SquadStub {
  static inline std::vector<std::string> actions;  // every action word the match scene left with
  static inline bool carryOn = false;              // play on through overs, wickets and innings
  static inline bool newMatchAfterResult = false;  // and start the next match after a result
};

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Teams India (player) and Australia, two overs, the first batsmen and bowler chosen.
  // `playerBats`: what the player's team does in the first innings ("YouChoose").
  void SetUpStore(bool playerBats, int difficulty = 1, int overs = 2, bool helpsSeen = true,
                  int inning = 1);
  void LoadGame();
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until `done` holds or `seconds` of frames have passed; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, float seconds);
  GameManager* gm() const;
  int scenesLoaded() const;
  const std::string& activeScene() const;

  // Input, one frame each.
  void Release(engine::Vec2 at = {640, 360});
  void Swipe(engine::Vec2 from, engine::Vec2 to, int frames = 6);

  // Steps until the ball of the delivery in progress has left the bowler's hand.
  bool StepUntilReleased(float seconds = 15);
  // Steps until the player's force bar runs (player bowls) and stops it by a release in the
  // first frame it stands at `level` or above while rising. Returns false if it never ran.
  bool StopBarAt(float level);

  // Plays one delivery of the loaded match by `plan`, the computer playing the other side.
  // `watch` runs after every frame (to read, not to steer) until the delivery has ended: the
  // next delivery started in this load, or the scene was left. Returns whether it ended within
  // `seconds`.
  bool PlayDelivery(const Plan& plan, const std::function<void()>& watch = {}, float seconds = 60);
  // A random delivery of the player's, legal or a no ball, aimed anywhere the mark may go.
  static void RandomDelivery(Plan& plan, Dice& dice, bool noBall = false);
  // Plays deliveries by `plan` (after `vary` has adjusted it for delivery n) until `found`
  // holds after a delivery, at most `most` deliveries. Returns whether it was found.
  bool PlayUntil(Plan plan, const std::function<bool()>& found, int most,
                 const std::function<void(Plan&, int)>& vary = {},
                 const std::function<void()>& watch = {});

  // A watch that builds a ball at the stumps: once the ball of the delivery in progress has
  // pitched, it is held on the line of the striker's middle stump at half the stumps' height,
  // coming on at `pace` units a second, until it is hit or reaches them.
  std::function<void()> BallAtTheStumps(float pace = 12);
  // The same, held on the middle of his hit zones at their mid height instead.
  std::function<void()> BallAtHisZones(float pace);

  // A ball on the middle of his hit zones at their mid height from its release on, coming
  // straight at `pace` units a second: its needle and its time to the zones depend on nothing
  // the game draws.
  std::function<void()> StraightBallAtHisZones(float pace);

  std::function<void()> BuiltBall(float pace, bool atZones, bool fromRelease = false);

  // The players of a team in roster order.
  static std::vector<std::string> PlayersOf(const std::string& team);

  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput input_;
  std::string striker_, nonStriker_, bowler_;
};

}  // namespace match_test
