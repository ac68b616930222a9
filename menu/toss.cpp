// The toss: the call, the draw, the winner's choice (or the computer's), and the hand-over to
// the squad scene, which takes the stadium's fee on the way.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/game_timings.h"
#include "menu/menu.h"
#include "presentation/music_controller.h"
#include "presentation/skin_controller.h"
#include "squad/other_pages.h"

namespace {

void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

void SetText(engine::Text* label, const std::string& s) {
  if (label) label->text = s;
}

// An integer from 1 to 100, both included; 50 or below is the first outcome.
int DrawPercent() {
  return engine::Random::Range(1, 101);
}

}  // namespace

void Menu::OnCallChance(const std::string& val) {
  if (tossHandOffStarted) return;
  CanClick();
  SetActive(makeACall, false);
  const std::string face = DrawPercent() <= 50 ? "Tails" : "Heads";
  MusicController::Cue(SoundCue::Toss);
  if (face == val) {
    SetText(headerPanelOnTossTxt, face + " it is! You now control the game!");
    SetActive(batBowlChooses, true);
    SetActive(headerPanelOnToss, true);
    return;
  }
  SetActive(batBowlChooses, false);
  // The face the coin showed, not the call that lost.
  SetText(headerPanelOnTossTxt, face + " it is! Opponent now control the game!");
  SetActive(choosePanelToss, true);
  SetActive(headerPanelOnToss, true);
  if (DrawPercent() >= 51) {
    GameData::YouChoose("Bat");
    SetText(choosePanelTossTxt, std::string("Opponent choose ") + "Bowl");
  } else {
    GameData::YouChoose("Bowl");
    SetText(choosePanelTossTxt, std::string("Opponent choose ") + "Bat");
  }
  tossHandOffStarted = true;
  StartRoutine(OnLoad("GameStart"));
}

void Menu::OnChoose(const std::string& val) {
  if (tossHandOffStarted) return;
  CanClick();
  SetActive(headerPanelOnToss, false);
  SetActive(choosePanelToss, true);
  SetActive(batBowlChooses, false);
  SetText(choosePanelTossTxt, "You choose " + val);
  GameData::YouChoose(val);
  tossHandOffStarted = true;
  StartRoutine(OnLoad("GameStart"));
}

engine::Routine Menu::OnLoad(std::string /*sceneName*/) {
  GameData::currentInning = 1;
  OtherPages::action = "VS";
  DailyChallengeStore::Forget();  // a whole match from its first ball
  DeTweenTopBar();
  co_await engine::WaitSeconds(timings::kTossReadable);
  co_await engine::WaitSeconds(timings::kTossReadable);
  if (!feeWaived)
    GameData::SetCoins(GameData::GetCoins() -
                       requiredMonenyToPlay[FeeIndex(GameData::GetCurrentStadium())]);
  UpdateCurrency();
  if (bg) bg->SetBool("Out", false);
  SetActive(choosePanelToss, false);
  SetActive(headerPanelOnToss, false);
  SetActive(loadingPage, true);
  co_await engine::WaitSeconds(timings::kTossLoading);
  engine::SceneManager::LoadScene("GameStart");
}

void Menu::SetCaptainSkin() {
  if (captainYour) captainYour->SetDressOf(GameData::GetYourCurrentTeam());
  if (captainOpp) captainOpp->SetDressOf(GameData::GetOppCurrentTeam());
}
