// A whole 2-over match through the scene chain: the squad scene's pages driven by taps for the
// player's side and by the computer for its own, the match scene played through the pointer by
// the autopilot, from the preview to the result page and the claim.

#include "content/scenes/game/game_scene.h"
#include "content/scenes/squad/squad_scene.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "frontend/session/autopilot.h"
#include "match_state/game_data.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

// Plays the player's side of the squad scene with taps, as the player would.
class SquadPlayer {
 public:
  explicit SquadPlayer(engine::ScriptedInput& input) : input_(input) {}

  // Queues the next tap for what the page shows; nothing while the computer picks.
  void Think(OtherPages& p) {
    if (!input_.empty()) return;
    // A new load of the scene (its controller may sit at the address of the last one).
    if (p.currentLoadTime != loadTime_) {
      loadTime_ = p.currentLoadTime;
      bowlerTapped_ = false;
      tapped_ = false;
    }
    const double sinceLoad = engine::Time::timeAsDouble() - p.currentLoadTime;
    auto shown = [](const engine::Node* n) { return n && n->activeInHierarchy(); };
    if (shown(p.rewardPanel)) {
      sawPanel = true;
      Tap(p.rewardPanel->Find("Box/Claim"));
      return;
    }
    if ((shown(p.vsObj.front()) || shown(p.winObj.front())) && sinceLoad > 2.1 && !tapped_) {
      if (shown(p.winObj.front())) {
        sawResult = true;
        youWin = p.youWin;
        reward = p.expectedPrice;
      }
      tapped_ = true;
      input_.Tap({640, 360});
      return;
    }
    if (shown(p.batsmanSelection) && !shown(p.opponentSelectingBatsMan)) {
      const std::string first = GameData::GetFirstStricker(),
                        second = GameData::GetSecondStricker();
      const bool one = OtherPages::action == "Out";
      if ((one && !first.empty()) || (!one && !first.empty() && !second.empty())) {
        Tap(p.batsmanSelection->Find("Play"));
        return;
      }
      TeamDetail& sheet = *p.batsmanTeamDetail;
      for (int i = 0; i < static_cast<int>(sheet.playerDetails.size()); ++i) {
        const std::string& n = sheet.playerDetails[i].playerName;
        if (sheet.SlotButton(i)->IsClickable() && n != first && n != second) {
          Tap(sheet.SlotNode(i));
          return;
        }
      }
    }
    if (shown(p.bowlerSelection) && !shown(p.opponentSelectingBowler)) {
      if (bowlerTapped_) {
        Tap(p.bowlerSelection->Find("Play"));
        return;
      }
      TeamDetail& sheet = *p.bowlerTeamDetail;
      for (int i = 0; i < static_cast<int>(sheet.playerDetails.size()); ++i)
        if (sheet.SlotButton(i)->IsClickable()) {
          bowlerTapped_ = true;
          Tap(sheet.SlotNode(i));
          return;
        }
    }
  }

  bool sawResult = false, sawPanel = false, youWin = false;
  int reward = 0;

 private:
  void Tap(const engine::Node* n) {
    input_.Tap(engine::ScreenCenterOf(*n));
    input_.Idle(10);
  }
  engine::ScriptedInput& input_;
  float loadTime_ = -1;
  bool bowlerTapped_ = false;
  bool tapped_ = false;
};

class FullMatchTest : public SquadSceneTest {
 protected:
  void BuildGame(engine::Engine& e) override { content::BuildGameScene(e); }
};

TEST_F(FullMatchTest, TwoOverMatchFromPreviewToClaim) {
  engine::Random::InitState(4);
  Match("Bat", 2);
  GameData::SetCoins(500);
  // With these seeds the player wins (the test holds for a loss too, without the panel).
  frontend::session::Autopilot pilot(engine, 4, 0.8);
  SquadPlayer player(input);

  OtherPages::action = "VS";
  engine.LoadSceneNow(2);
  const int maxFrames = 60 * 60 * 30;  // half an hour of play
  int f = 0;
  for (; f < maxFrames && menuLoads == 0; ++f) {
    if (engine.scenes().activeSceneIndex() == 2) {
      engine.SetInputSource(&input);
      if (OtherPages* p = OtherPages::intance.get()) player.Think(*p);
    } else {
      engine.SetInputSource(&pilot);
    }
    Step(1);
  }
  EXPECT_GE(gameLoads, 4);  // two overs in each innings at least
  ASSERT_GT(menuLoads, 0) << "no return to the menu after " << f << " frames";
  EXPECT_TRUE(player.sawResult);
  EXPECT_EQ(player.sawPanel, player.youWin);
  const int s1 = GameData::GetTotalScore(1), s2 = GameData::GetTotalScore(2);
  EXPECT_EQ(player.youWin, s1 >= s2);  // India batted first
  if (player.youWin) {
    EXPECT_EQ(player.reward, 250 + 10 * s1);
  }
  EXPECT_EQ(GameData::GetCoins(), 500 + (player.youWin ? player.reward : 0));
  EXPECT_GT(GameData::GetTotalBall(), 0);
  EXPECT_EQ(GameData::currentInning, 2);
}

}  // namespace
}  // namespace squad_test
