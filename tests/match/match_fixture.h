#pragma once
// Builds the real match scene from content with a memory store set up as the squad scene leaves
// it, and steps it at 60 frames a second. The squad scene is stood in for by a small scene that
// records the action word and, when asked, plays the squad scene's part (new bowler, new
// batsman, innings break) and loads the match again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/math/vec2.h"

class GameManager;

namespace match_test {

constexpr float kFrame = 1.0f / 60;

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

  // Steps until the player's force bar runs (player bowls) and stops it at `level` by a release.
  bool StopBarAt(float level);

  // The players of a team in roster order.
  static std::vector<std::string> PlayersOf(const std::string& team);

  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput input_;
  std::string striker_, nonStriker_, bowler_;
};

}  // namespace match_test
