// The autopilot in the squad scene: the preview, the team sheets of the player's side with their
// confirm buttons, and the result page with its reward panel.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "frontend/session/autopilot.h"
#include "match_state/game_data.h"
#include "squad/other_pages.h"
#include "squad/team_detail.h"

namespace frontend::session {
namespace {

constexpr double kTapGuard = 2.1;  // the page takes taps 2 s after it loads

bool Shown(const engine::Node* n) {
  return n && n->activeInHierarchy();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool NameHas(const engine::Button* b, std::initializer_list<const char*> words) {
  const std::string n = Lower(b->node()->name);
  for (const char* w : words)
    if (n.find(w) != std::string::npos) return true;
  return false;
}

// The confirm button of a selection page: a clickable button of the page that is not one of the
// sheet's slots and does not hand the choice to the computer.
engine::Button* ConfirmOf(engine::Node* page, const TeamDetail& sheet) {
  if (!page) return nullptr;
  std::vector<engine::Button*> candidates;
  for (engine::Button* b : page->GetComponentsInChildren<engine::Button>()) {
    bool slot = false;
    for (int i = 0; i < static_cast<int>(sheet.teamNameTxt.size()); ++i)
      if (sheet.SlotButton(i) == b) slot = true;
    if (slot || !b->IsClickable() || NameHas(b, {"self", "auto"})) continue;
    candidates.push_back(b);
  }
  for (engine::Button* b : candidates)
    if (NameHas(b, {"confirm", "select", "done", "ok", "play", "continue"})) return b;
  return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace

bool Autopilot::PickOnSheet(TeamDetail& sheet, bool bowler, engine::Node* page) {
  const std::string first = GameData::GetFirstStricker();
  const std::string second = GameData::GetSecondStricker();
  bool complete;
  if (bowler)
    complete = bowlerPicked_ && !GameData::GetCurrentBowler().empty();
  else
    complete = !first.empty() && !second.empty();
  if (complete) return TapButton(ConfirmOf(page, sheet), 10);

  // The players that can be picked, in sheet order.
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(sheet.teamNameTxt.size()); ++i) {
    engine::Button* b = sheet.SlotButton(i);
    if (!b || !b->IsClickable() || i >= static_cast<int>(sheet.playerDetails.size())) continue;
    const std::string& name = sheet.playerDetails[static_cast<size_t>(i)].playerName;
    if (!bowler && (name == first || name == second)) continue;
    open.push_back(i);
  }
  if (open.empty()) {
    Wait(30);
    return false;
  }
  // Batsmen: a skilled captain sends them in in batting order. Bowlers: anyone who may bowl.
  int pick;
  if (!bowler && rng_.Chance(0.4 + 0.6 * skill_))
    pick = open.front();
  else
    pick = open[static_cast<size_t>(rng_.Range(0, static_cast<int>(open.size())))];
  const bool tapped = TapButton(sheet.SlotButton(pick), 6);
  if (bowler && tapped) bowlerPicked_ = true;
  return tapped;
}

void Autopilot::ThinkSquad(OtherPages& op) {
  if (squadLoad_ != engine_.scenes().loadedCount()) {
    squadLoad_ = engine_.scenes().loadedCount();
    squadTapped_ = false;
    squadAttempts_ = 0;
    bowlerPicked_ = false;
  }
  if (OtherPages::action == "GameComplete") resultSeen_ = true;
  const double sinceLoad = engine::Time::timeAsDouble() - op.currentLoadTime;
  const std::string mine = GameData::GetYourCurrentTeam();

  // The reward panel of a won match: claim, now and then doubled by a video.
  if (Shown(op.rewardPanel)) {
    std::vector<engine::Button*> buttons =
        op.rewardPanel->GetComponentsInChildren<engine::Button>();
    engine::Button* plain = nullptr;
    engine::Button* doubled = nullptr;
    for (engine::Button* b : buttons) {
      if (NameHas(b, {"2x", "double", "video"}))
        doubled = b;
      else if (NameHas(b, {"claim"}))
        plain = b;
    }
    if (!plain && !buttons.empty()) plain = buttons.front();
    // A request for the doubled reward that got no video leaves the panel up: then the plain
    // claim.
    if (doubled && squadAttempts_ == 0 && rng_.Chance(0.5)) {
      ++squadAttempts_;
      TapButton(doubled, 60);
      return;
    }
    TapButton(plain, 30);
    return;
  }

  // The preview and the result page are left with a tap anywhere, once the page takes taps.
  const bool onPreview = OtherPages::action == "VS" && !op.vsObj.empty() && Shown(op.vsObj.front());
  const bool onResult =
      OtherPages::action == "GameComplete" && !op.winObj.empty() && Shown(op.winObj.front());
  if ((onPreview || onResult) && !squadTapped_) {
    if (sinceLoad < kTapGuard) return;
    squadTapped_ = true;
    TapAt(FreePoint(), 20);
    return;
  }

  if (Shown(op.batsmanSelection) && op.batsmanTeamDetail &&
      GameData::GetCurrentInningCountry() == mine) {
    PickOnSheet(*op.batsmanTeamDetail, false, op.batsmanSelection);
    return;
  }
  if (Shown(op.bowlerSelection) && op.bowlerTeamDetail &&
      GameData::GetOtherInningCountry() == mine) {
    PickOnSheet(*op.bowlerTeamDetail, true, op.bowlerSelection);
    return;
  }
}

}  // namespace frontend::session
