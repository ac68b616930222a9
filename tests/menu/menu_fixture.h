#pragma once
// The menu scene built from the real content on a memory store, driven by taps at the screen
// centres of its buttons and by the back key.

#include <gtest/gtest.h>

#include <initializer_list>

#include <string>
#include <vector>

#include "content/roster/game_save_builder.h"
#include "content/scenes/menu/menu_scene.h"
#include "engine/ads_sdk/ads_sdk.h"
#include "engine/ads_sdk/scripted_ad_network.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "menu/menu.h"
#include "squad/other_pages.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_seed.h"

namespace menu_test {

class MenuSceneTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    Menu::stadiumOpenCount = 0;
    GameData::canRate = false;
    GameData::currentInning = 2;
    OtherPages::action = "";
    engine::Random::InitState(test_support::TestSeed(1));
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine.SetInputSource(&input);
    engine.GetSystem<engine::AdsSdk>().SetNetwork(&ads);
  }
  void TearDown() override {
    engine::SetUrlOpener(nullptr);
    GameData::canRate = false;
    EngineTest::TearDown();
  }

  // Builds the scene list and enters the menu as the loader would.
  void EnterMenu() {
    engine.scenes().Add("Loader", [](engine::Engine&) {});
    engine.scenes().Add("Menu", content::BuildMenuScene);
    engine.scenes().Add("GameStart", [](engine::Engine&) {});
    engine.scenes().Add("Game", [](engine::Engine&) {});
    engine.LoadSceneNow(1);
    Step();
    menu = Menu::instance.get();
    ASSERT_NE(menu, nullptr);
  }

  engine::Node* NodeAt(const std::string& path) {
    engine::Node* n = engine.Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }

  // Taps the button at `path` where it shows on the screen: press, release, then a frame more.
  // Fails when something else would take the tap there (covered, off screen or hidden).
  void Tap(const std::string& path) {
    engine::Node* n = NodeAt(path);
    if (!n) return;
    const engine::Vec2 at = engine::ScreenCenterOf(*n);
    auto& ui = engine.GetSystem<engine::UiEventSystem>();
    engine::Button* hit = ui.ButtonAt(at);
    ASSERT_EQ(hit ? hit->node() : nullptr, n) << "a tap at " << path << " takes another element";
    input.Tap(at);
    Step(3);
  }
  // A locked stadium asks before it is bought: the tap, then YES on the question.
  void BuyStadium(int n) {
    Tap("Canvas/StadiumSelectionPage/Stadium" + std::to_string(n));
    Settle();
    Tap("Canvas/PopUp/Box/YesNoGroup/Yes");
  }
  void Back() {
    input.Back();
    Step();
  }
  // Long enough for every page animation (at most 0.12 s delay and 0.3 s run) after a 0.25 s gap.
  void Settle() { Step(45); }

  // Title -> Menu page -> match type -> teams.
  void GoToTeams(int matchType = 1) {
    Tap("Canvas/TitlePage/PlayHolder/PlayBtn");
    Settle();
    Tap("Canvas/MatchPage/Box/Match" + std::to_string(matchType));
    Settle();
  }
  void GoToStadiums(int matchType = 1) {
    GoToTeams(matchType);
    Tap("Canvas/TeamSelectionPage/ConfirmBtn");
    Settle();
  }
  void GoToToss(int stadium = 1) {
    GoToStadiums();
    Tap("Canvas/StadiumSelectionPage/Stadium" + std::to_string(stadium));
    Settle();
    Tap("Canvas/PlayerStatPage/ContinueBtn");
    Settle();
  }

  // Sets the game's generator so that its next draws of a whole number from 1 to 100 are
  // `draws`, in order: the toss draws its face (50 or below Tails), then, when the call is
  // lost, the computer's choice. The generator itself is stepped until it would draw them.
  static void ArrangeDraws(std::initializer_list<int> draws) {
    for (long tries = 0; tries < 100000000; ++tries) {
      const engine::Random::State from = engine::Random::GetState();
      bool all = true;
      for (int d : draws) all = all && engine::Random::Range(1, 101) == d;
      engine::Random::SetState(from);
      if (all) return;
      engine::Random::NextU32();
    }
    ADD_FAILURE() << "the generator never drew the arranged numbers";
  }

  engine::ScriptedInput input;
  engine::ScriptedAdNetwork ads;
  std::vector<std::string> opened;
  Menu* menu = nullptr;
};

// Roster of four small teams A, B, C, D, kept across loads so the menu's own copy steps aside.
inline void MakeFourTeamRoster(engine::Engine& e) {
  e.BeginBuild();
  GameSave* save = e.CreateNode("GameSave")->AddComponent<GameSave>();
  for (const char* name : {"A", "B", "C", "D"}) {
    CountryDetail team{name, {}};
    for (int i = 0; i < 11; ++i) {
      PlayerDetail p;
      p.playerName = std::string(name) + "Player" + std::to_string(i);
      p.playerType = i < 6 ? playerType::batsman : playerType::bowler;
      p.isCaptain = i == 0;
      team.players.push_back(p);
    }
    save->cricketData.countryAndPlayer.push_back(team);
  }
  e.EndBuild();
}

inline engine::Vec3 Pos(const engine::Node* n) {
  return n->localPosition;
}

}  // namespace menu_test
