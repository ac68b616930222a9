#pragma once
// The squad scene loaded on its own, with a memory store, a scripted pointer and scripted ads.
// "Menu" and "Game" stand empty and count their loads, so a test sees where the scene goes.

#include <gtest/gtest.h>

#include <string>

#include "engine/ads_sdk/scripted_ad_network.h"
#include "engine/core/input.h"
#include "engine/platform/log.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"
#include "squad/team_detail.h"
#include "tests/support/engine_test.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace squad_test {

inline constexpr int kFramesPerSecond = 60;

class SquadSceneTest : public test_support::EngineTest {
 protected:
  void SetUp() override;
  // What "Game" builds: nothing here, the real match scene where a test needs it.
  virtual void BuildGame(engine::Engine& e) {}

  // Sets up the match: the player's team India against Australia, `youChoose` "Bat" or "Bowl".
  void Match(const std::string& youChoose, int overs = 2, int inning = 1);
  // Loads the squad scene with `action` and runs its first frame (the scene's start).
  void Load(const std::string& action);

  OtherPages& pages() const { return *OtherPages::intance.get(); }
  GameSave& save() const { return *GameSave::instance.get(); }
  static bool Shown(const engine::Node* n);

  // Taps where the player would: a button's centre, a slot's centre, or the middle of the screen.
  void Tap(const engine::Button* button);
  void TapSlot(const TeamDetail& sheet, int i);
  void TapScreen();
  // The page's confirm ("PLAY") button.
  engine::Button* Confirm(engine::Node* page) const;
  engine::Button* PanelButton(const std::string& name) const;
  // Index of the roster player `name` on `sheet`.
  static int SlotOf(const TeamDetail& sheet, const std::string& name);
  std::string SlotText(const TeamDetail& sheet, int i) const;

  // Frames stepped until `done`, or -1.
  int FramesUntil(const std::function<bool()>& done, int maxFrames = 3600) {
    return StepUntil(done, maxFrames);
  }

  engine::ScriptedInput input;
  engine::ScriptedAdNetwork ads;
  engine::ScopedLogCapture log;
  int gameLoads = 0;
  int menuLoads = 0;
};

}  // namespace squad_test
