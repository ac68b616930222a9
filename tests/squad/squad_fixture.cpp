/*
 * Runs the squad scene by itself and drives it with scripted taps. SetUp clears the static state
 * that outlives a test, registers the scenes and builds the roster service. A test then calls
 * Match, adjusts the roster's lists if it needs to, and calls Load, which starts the scene from
 * that state. After that the tap helpers act on the page, and the load counters show where the
 * scene went.
 */
#include "tests/squad/squad_fixture.h"

#include "ads/ad_controller.h"
#include "ads/ads_bridge.h"
#include "content/roster/game_save_builder.h"
#include "content/scenes/squad/squad_scene.h"
#include "engine/ads_sdk/ads_sdk.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "presentation/menu_link.h"
#include "tests/support/test_seed.h"

namespace squad_test {

void SquadSceneTest::SetUp() {
  engine::Prefs::Use(nullptr);
  // Seeded for each test, so the draws do not depend on which tests ran before.
  engine::Random::InitState(test_support::TestSeed(2024));
  OtherPages::action = "VS";
  GameData::currentInning = 1;
  GameData::canRate = false;
  AdsBridge::rewardType = 0;
  AdController::SetDefaultAdRewardId(AdController::kTestAdRewardId);
  MenuLink::Reset();
  engine.SetInputSource(&input);
  engine.GetSystem<engine::AdsSdk>().SetNetwork(&ads);
  auto& scenes = engine.scenes();
  // The order of these calls sets the scene indices: Loader 0, Menu 1, GameStart 2, Game 3. Load
  // relies on GameStart being 2.
  scenes.Add("Loader", [](engine::Engine&) {});
  scenes.Add("Menu", [this](engine::Engine&) { ++menuLoads; });
  scenes.Add("GameStart", content::BuildSquadScene);
  scenes.Add("Game", [this](engine::Engine& e) {
    ++gameLoads;
    BuildGame(e);
  });
  // The roster service comes from the scenes before, as in the game; tests fill its lists first.
  Build([&] { content::MakeGameSave(engine); });
}

void SquadSceneTest::Match(const std::string& youChoose, int overs, int inning) {
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam("Australia");
  GameData::YouChoose(youChoose);
  engine::Prefs::SetInt(GameData::kCurrentOvers, overs);
  GameData::currentInning = inning;
}

void SquadSceneTest::Load(const std::string& action) {
  // Has to be set before the load, because the scene picks its page from it as it starts.
  OtherPages::action = action;
  engine.LoadSceneNow(2);
  Step(1);
  ASSERT_TRUE(OtherPages::intance);
}

bool SquadSceneTest::Shown(const engine::Node* n) {
  return n && n->activeInHierarchy();
}

void SquadSceneTest::Tap(const engine::Button* button) {
  // Confirm and PanelButton return null when they find no button, and that ends here as a test
  // failure.
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsClickable()) << button->node()->name;
  input.Tap(engine::ScreenCenterOf(*button->node()));
  Step(2);
}

// Unlike Tap, this does not ask whether the slot is clickable, because tests also tap slots that
// must refuse.
void SquadSceneTest::TapSlot(const TeamDetail& sheet, int i) {
  input.Tap(engine::ScreenCenterOf(*sheet.SlotNode(i)));
  Step(2);
}

void SquadSceneTest::TapScreen() {
  input.Tap({640, 360});
  Step(2);
}

engine::Button* SquadSceneTest::Confirm(engine::Node* page) const {
  engine::Node* play = page->Find("Play");
  return play ? play->GetComponent<engine::Button>() : nullptr;
}

engine::Button* SquadSceneTest::PanelButton(const std::string& name) const {
  engine::Node* n = pages().rewardPanel->Find("Box/" + name);
  return n ? n->GetComponent<engine::Button>() : nullptr;
}

// Compares the roster name and not the label, so a mark such as "(*)" on the slot does not matter.
// An unknown name fails the test but does not stop it, and the caller gets -1.
int SquadSceneTest::SlotOf(const TeamDetail& sheet, const std::string& name) {
  for (int i = 0; i < static_cast<int>(sheet.playerDetails.size()); ++i)
    if (sheet.playerDetails[i].playerName == name) return i;
  ADD_FAILURE() << "no player " << name;
  return -1;
}

std::string SquadSceneTest::SlotText(const TeamDetail& sheet, int i) const {
  return sheet.teamNameTxt[i].txt->text;
}

}  // namespace squad_test
