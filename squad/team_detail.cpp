/*
 * Fills a team sheet from the saved squad and turns taps, or the computer's timed picks, into
 * stored choices of batsmen and bowler. Fill ties slot i to playerDetails[i], and that shared
 * index is what the choosing methods receive. Taps and the computer's routines end in the same
 * ChooseBatsman and ChooseBowler, while picking_ shuts taps out until a routine is done. In the
 * squad scene a choice is written to GameData and shown by slot colour; in the menu it is passed
 * on through MenuLink's hooks. Fill must have run before a choice can have effect.
 */
#include "squad/team_detail.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "presentation/menu_link.h"
#include "presentation/toast.h"
#include "squad/other_pages.h"

namespace {

std::string BowledHisOver(const std::string& name) {
  return name + " has bowled his over: choose another bowler";
}

// The squad scene counts as running for as long as its OtherPages object can be reached.
// ChooseBatsman and ChooseBowler test this before they consider the menu.
bool SquadSceneRunning() {
  return static_cast<bool>(OtherPages::intance);
}

}  // namespace

void TeamDetail::Register(engine::Messages& m) {
  m.Add("SetDetail", &TeamDetail::SetDetail);
  m.Add("OnClick", &TeamDetail::OnClick);
  m.Add("OnClickBowler", &TeamDetail::OnClickBowler);
  m.Add("SelectYourSelfBatsMan", &TeamDetail::SelectYourSelfBatsMan);
  m.Add("SelectYourSelfBowler", &TeamDetail::SelectYourSelfBowler);
  m.Add("DisableAllPrefabs", &TeamDetail::DisableAllPrefabs);
}

void TeamDetail::Start() {
  instance = this;
}

int TeamDetail::SlotCount() const {
  return static_cast<int>(teamNameTxt.size());
}

// Returns null for an index out of range or a slot without a label. The background, button, colour
// and enable helpers all go through here, so they do nothing for such a slot.
engine::Node* TeamDetail::SlotNode(int i) const {
  if (i < 0 || i >= SlotCount() || !teamNameTxt[i].txt) return nullptr;
  return teamNameTxt[i].txt->node()->parent();
}

engine::Image* TeamDetail::SlotBackground(int i) const {
  engine::Node* n = SlotNode(i);
  return n ? n->GetComponent<engine::Image>() : nullptr;
}

engine::Button* TeamDetail::SlotButton(int i) const {
  engine::Node* n = SlotNode(i);
  return n ? n->GetComponent<engine::Button>() : nullptr;
}

void TeamDetail::SetSlotColor(int i, engine::Color c) const {
  if (engine::Image* bg = SlotBackground(i)) bg->color = c;
}

void TeamDetail::SetSlotText(int i, const std::string& s) const {
  if (i >= 0 && i < SlotCount() && teamNameTxt[i].txt) teamNameTxt[i].txt->text = s;
}

void TeamDetail::SetSlotEnabled(int i, bool on, const std::string& whyNot) const {
  engine::Button* b = SlotButton(i);
  if (!b) return;
  b->interactable = on;
  // Slots are reused from one fill to the next, so the old listener goes first. Otherwise a
  // refused tap would also give the reason left by an earlier player or an earlier fill.
  b->onRefused.RemoveAllListeners();
  if (!on && !whyNot.empty()) b->onRefused.AddListener([whyNot] { Toast::Say(whyNot); });
}

// The size check matters when a sheet has more slots than the team has players: the routines index
// playerDetails with whatever passes here.
bool TeamDetail::SlotPickable(int i) const {
  engine::Button* b = SlotButton(i);
  return b && b->interactable && i < static_cast<int>(playerDetails.size());
}

// Counts a slot only if it and all its parents are active, so a sheet on a hidden page yields an
// empty list even when its buttons are enabled.
std::vector<int> TeamDetail::ShownPickableSlots() const {
  std::vector<int> out;
  for (int i = 0; i < SlotCount(); ++i)
    if (SlotPickable(i) && SlotNode(i)->activeInHierarchy()) out.push_back(i);
  return out;
}

void TeamDetail::SetDetail(const std::string& country) {
  Fill(country, true);
}

// Rebuilds the sheet from the save. The out and bowled marks and the chosen colour apply outside
// the menu only, so the menu lists everyone as available. mayClearBowled allows the single refill
// at the end, which passes false to stop the recursion there.
void TeamDetail::Fill(const std::string& country, bool mayClearBowled) {
  currentCountry = country;
  GameSave* save = GameSave::instance.get();
  if (!save) return;
  playerDetails = save->GetPlayerDetailOfCountry(country);
  const bool bowlerSheet = detailOf == "Bowler";
  const bool menu = MenuLink::MenuRunning();
  const std::string first = GameData::GetFirstStricker();
  const std::string second = GameData::GetSecondStricker();

  for (int i = 0; i < static_cast<int>(playerDetails.size()); ++i) {
    const PlayerDetail& p = playerDetails[i];
    // Pure batsmen are hidden on the bowling sheet, not squeezed out, so the remaining slots keep
    // the same index as their players.
    if (bowlerSheet && p.playerType == playerType::batsman) {
      if (engine::Node* slot = SlotNode(i)) slot->SetActive(false);
      continue;
    }
    if (i >= SlotCount() || !teamNameTxt[i].txt) continue;
    TextAndImage& t = teamNameTxt[i];
    // Colour, label and button are reset before any mark is applied, so nothing from the previous
    // fill remains on a player who is available now.
    SetSlotColor(i, kAvailable);
    t.txt->text = p.playerName;
    SetSlotEnabled(i, true);
    if (!bowlerSheet && !menu) {
      for (const OutPlayer& o : save->outPlayer)
        if (o.playerName == p.playerName && o.country == country) {
          SetSlotColor(i, kOut);
          t.txt->text = p.playerName + " (OUT)";
          SetSlotEnabled(i, false, p.playerName + " is out");
        }
    }
    if (bowlerSheet && !menu) {
      for (const OutPlayer& o : save->bowledPlayer)
        if (o.playerName == p.playerName && o.country == country) {
          SetSlotColor(i, kBowled);
          t.txt->text = p.playerName + " (*)";
          SetSlotEnabled(i, false, BowledHisOver(p.playerName));
        }
    }
    // An earlier fill may have hidden this slot for a pure batsman, so it has to be switched on
    // again.
    SlotNode(i)->SetActive(true);
    t.id = i;
    if (t.styleTxt) t.styleTxt->text = GetStyle(p.handType);
    if (t.skillValue) t.skillValue->fillAmount = p.battingDetail.skillPercentage;
    if (p.isCaptain) t.txt->text = p.playerName + "(C)";
    if (t.img) {
      switch (p.playerType) {
        case playerType::bowler:
          t.img->sprite = save->bowlerSymbol_TM;
          break;
        case playerType::batsman:
          t.img->sprite = save->batsmanSymbol_TM;
          break;
        case playerType::both:
          t.img->sprite = save->both_TM;
          break;
        case playerType::keeper:
          t.img->sprite = save->keeper_TM;
          break;
      }
    }
    if (!bowlerSheet && !menu && (p.playerName == first || p.playerName == second))
      SetSlotColor(i, kChosen);
  }

  // In longer matches every bowler gets to bowl again once all have had an over. One refill
  // only: a side with nobody but pure batsmen (or a page not shown) would otherwise never end.
  if (bowlerSheet && GameData::GetCurrentOvers() >= 5 && mayClearBowled &&
      ShownPickableSlots().empty()) {
    save->ResetBowlerOutData();
    Fill(country, false);
  }
}

void TeamDetail::OnClick(int id) {
  if (picking_) return;  // the computer's pick is in flight: the sheet is its until done
  ChooseBatsman(id);
}

void TeamDetail::OnClickBowler(int id) {
  if (picking_) return;
  ChooseBowler(id);
}

// With action "Out" only the first striker's place can change: a tap fills it when empty, a second
// tap on the same player empties it, and the batsman still in is refused with a message. Otherwise
// the first place fills, then the second, and once both are full a tap can only take back one of
// the two.
void TeamDetail::ChooseBatsman(int id) {
  if (id < 0 || id >= static_cast<int>(playerDetails.size())) return;
  if (SquadSceneRunning()) {
    const std::string p = playerDetails[id].playerName;
    const std::string first = GameData::GetFirstStricker();
    const std::string second = GameData::GetSecondStricker();
    if (OtherPages::action == "Out") {
      if (p == second) {
        engine::LogError("Test ");
        Toast::Say(p + " is batting already: choose the new batsman");
      } else if (first.empty()) {
        GameData::SetFirstStricker(p);
        SetSlotColor(id, kChosen);
      } else if (first == p) {
        GameData::SetFirstStricker("");
        SetSlotColor(id, kAvailable);
      }
      return;
    }
    if (first.empty()) {
      // The second place can be full while the first is empty, after the first choice was taken
      // back. This stops one player from holding both places.
      if (p != second) {
        GameData::SetFirstStricker(p);
        SetSlotColor(id, kChosen);
      }
    } else if (second.empty()) {
      if (p != first) {
        GameData::SetSecondStricker(p);
        SetSlotColor(id, kChosen);
      }
    } else {
      if (p == first) {
        GameData::SetFirstStricker("");
      } else if (p == second) {
        GameData::SetSecondStricker("");
      } else {
        // Both places are taken and this player holds neither, so the tap is ignored; one of the
        // chosen two must be released first.
        return;
      }
      SetSlotColor(id, kAvailable);
    }
    return;
  }
  if (MenuLink::MenuRunning()) {
    if (MenuLink::onClickTeamDetail) MenuLink::onClickTeamDetail(id);
    if (MenuLink::showPlayer) MenuLink::showPlayer(playerDetails[id].playerType, currentCountry);
  }
}

// The choice replaces the earlier one without a toggle. Every slot is repainted first so that the
// previous bowler loses the chosen colour, and those who have bowled get their mark and refusal
// back before the new choice is coloured.
void TeamDetail::ChooseBowler(int id) {
  if (id < 0 || id >= static_cast<int>(playerDetails.size())) return;
  if (SquadSceneRunning()) {
    GameSave* save = GameSave::instance.get();
    const int n = std::min(SlotCount(), static_cast<int>(playerDetails.size()));
    for (int i = 0; i < n; ++i) {
      SetSlotColor(i, kAvailable);
      if (!save) continue;
      for (const OutPlayer& o : save->bowledPlayer)
        if (o.playerName == playerDetails[i].playerName && o.country == currentCountry) {
          SetSlotColor(i, kBowled);
          SetSlotText(i, playerDetails[i].playerName + " (*)");
          SetSlotEnabled(i, false, BowledHisOver(playerDetails[i].playerName));
        }
    }
    GameData::SetCurrentBowler(playerDetails[id].playerName);
    SetSlotColor(id, kChosen);
    return;
  }
  if (MenuLink::MenuRunning()) {
    if (MenuLink::onClickTeamDetail) MenuLink::onClickTeamDetail(id);
    if (MenuLink::showPlayer) MenuLink::showPlayer(playerDetails[id].playerType, currentCountry);
  }
}

// One pick at a time: AUTO SELECT pressed again while it runs does nothing.
void TeamDetail::SelectYourSelfBatsMan() {
  if (!picking_) StartRoutine(SelectingBatsMan());
}

void TeamDetail::SelectYourSelfBowler() {
  if (!picking_) StartRoutine(SelectBowlerSelf());
}

// Waits, draws one of the shown and enabled bowlers, shows the choice for a moment and then tells
// the page. The page is told even when nobody could be picked.
engine::Routine TeamDetail::SelectBowlerSelf() {
  picking_ = true;
  co_await engine::WaitSeconds(timings::kComputerPickStep);
  std::vector<int> candidates = ShownPickableSlots();
  if (candidates.empty()) {
    // A short match can run out of bowlers who have not bowled: start the round again, as
    // longer matches do, rather than pick from nobody.
    if (GameSave* save = GameSave::instance.get()) save->ResetBowlerOutData();
    Fill(currentCountry, false);
    candidates = ShownPickableSlots();
  }
  // The draw is made even from an empty list; r is used as an index only after the empty check
  // below.
  int r = engine::Random::Range(0, static_cast<int>(candidates.size()));
  co_await engine::WaitSeconds(timings::kComputerPickStep);
  if (!candidates.empty()) ChooseBowler(candidates[r]);
  co_await engine::WaitSeconds(timings::kComputerBowlerShown);
  // Cleared before the page is told, so the sheet already accepts taps and new picks while
  // OnSelectBowler runs.
  picking_ = false;
  if (OtherPages* pages = OtherPages::intance.get()) pages->OnSelectBowler();
}

// Picks one or two batsmen, depending on how many places are empty. The current second striker is
// left out of the candidates, because drawing him would either be refused or take him off again.
engine::Routine TeamDetail::SelectingBatsMan() {
  picking_ = true;
  co_await engine::WaitSeconds(timings::kComputerPickStep);
  const std::string second = GameData::GetSecondStricker();
  std::vector<int> candidates;
  for (int i = 0; i < SlotCount(); ++i)
    if (SlotPickable(i) && playerDetails[i].playerName != second) candidates.push_back(i);
  int r = engine::Random::Range(0, static_cast<int>(candidates.size()));
  co_await engine::WaitSeconds(timings::kComputerPickStep);
  if (!candidates.empty()) {
    ChooseBatsman(candidates[r]);
    // The first pick leaves the list so that the second draw cannot land on him: with eleven
    // candidates, the second draw is among the other ten.
    candidates.erase(candidates.begin() + r);
  }
  co_await engine::WaitSeconds(timings::kComputerPickStep);
  // Asked again after the first pick. When a batsman is replaced, the second place is normally
  // still held, and one pick is enough.
  if (GameData::GetSecondStricker().empty()) {
    r = engine::Random::Range(0, static_cast<int>(candidates.size()));
    if (!candidates.empty()) ChooseBatsman(candidates[r]);
    co_await engine::WaitSeconds(timings::kComputerPickStep);
  }
  picking_ = false;
  if (OtherPages* pages = OtherPages::intance.get()) pages->OnSelectBatsman();
}

// Any style other than leftHand reads as "Right Hand".
std::string TeamDetail::GetStyle(playingStyle playStyle) {
  return playStyle == playingStyle::leftHand ? "Left Hand" : "Right Hand";
}

void TeamDetail::DisableAllPrefabs() {
  if (MenuLink::disableAllPrefabs) MenuLink::disableAllPrefabs();
}
