/*
 * Turns the running game into text that a test outside it can read, and tells the autopilot's
 * driver when to stop. The state is gathered afresh on each call from the game's static data, from
 * controllers reached through instance pointers, and from the engine's component lists; no value
 * is kept here between calls. Controllers come and go with their scenes, so a null pointer leaves
 * out a group of keys or gives a neutral value such as 0, -1 or an empty string. The hand-back
 * test compares the recorder's counts with counts the caller took when the autopilot's stretch
 * began.
 */
#include "frontend/session/state_probe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "frontend/session/json_line.h"
#include "match/batsman_controller.h"
#include "match/delivery_replay.h"
#include "match/delivery_track.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "menu/challenge_page.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"
#include "presentation/toast.h"
#include "squad/other_pages.h"

namespace frontend::session {
namespace {

// FNV-1a over every key and value of the store, in its order.
std::string StoreDigest() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& bytes) {
    // Bytes go in unsigned: a plain char above 127 may be negative, and its sign extension would
    // flip the high bits of the hash as well.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    // A closing byte after each string keeps the borders between strings in the digest: without it
    // key "ab" with value "c" would hash like key "a" with value "bc". 0xff does not occur in
    // UTF-8 text.
    h = (h ^ 0xff) * 1099511628211ull;
  };
  for (const auto& [key, value] : engine::Prefs::Backend().Entries()) {
    mix(key);
    // The type letter keeps the integer 5 ("i5") apart from the string "5" ("s5"), so a value that
    // changes only its type still changes the digest.
    mix(std::holds_alternative<int>(value) ? "i" + std::to_string(std::get<int>(value)) : "s" + std::get<std::string>(value));
  }
  // Given as text because a JSON reader that holds numbers as doubles would round a 64-bit value
  // above 2^53, and two different digests could then look equal.
  return std::to_string(h);
}

}  // namespace

// Keys are added in a fixed order, but the match, replay, challenge and squad groups appear only
// while their controller exists, so a reader must expect them to be absent. The buttons are
// collected apart and joined on at the end.
std::string StateProbe(engine::Engine& engine, const MatchRecorder& recorder,
                       const DeviceFacts& device) {
  JsonLine s;
  s.Add("scene", engine.scenes().activeSceneName());
  s.Add("frame", engine.frameCount());
  s.AddSeconds("t", engine.time());
  s.Add("coins", GameData::GetCoins());
  s.Add("overs", GameData::GetCurrentOvers());
  s.Add("difficulty", GameData::GetCurrentDifficulty());
  s.Add("team", GameData::GetYourCurrentTeam());
  s.Add("opponent", GameData::GetOppCurrentTeam());
  s.Add("inning", GameData::currentInning);
  s.Add("action", OtherPages::action);
  s.Add("page", Menu::instance ? Menu::instance->currentPage : std::string());
  s.Add("squad", OtherPages::intance.get() != nullptr);
  // The tournament the menu's page holds: its matches played (-1: none shown).
  int tournamentPlayed = -1;
  if (Menu::instance && Menu::instance->tournament && Menu::instance->tournament->tournament) {
    tournamentPlayed = 0;
    // `played` counts as 1 or 0, so a tournament just begun gives 0, which stays distinct from the
    // -1 of no tournament.
    for (const TournamentFixture& f : Menu::instance->tournament->tournament->fixtures)
      tournamentPlayed += f.played;
  }
  s.Add("tournamentPlayed", tournamentPlayed);
  s.Add("deliveries", static_cast<int>(recorder.deliveries().size()));
  s.Add("matches", recorder.matchesCompleted());
  s.Add("store", StoreDigest());
  s.Add("records", static_cast<int>(MatchRecords::Recent(1000).size()));
  s.Add("replaySpeed", device.replaySpeed);
  s.AddSeconds("replayNextRunUp", device.replayNextRunUp);
  s.Add("autopilot", device.autopilot);
  s.Add("portrait", device.portrait);
  s.Add("bufferWidth", device.bufferWidth);
  s.Add("bufferHeight", device.bufferHeight);
  // The page's one-line message while it shows.
  const Toast* toast = Toast::instance.get();
  s.Add("toast", toast && toast->lineTxt && toast->lineTxt->node()->activeInHierarchy()
                     ? toast->lineTxt->text
                     : std::string());
  if (GameManager* gm = GameManager::instance.get()) {
    s.Add("bowling", gm->isBowling);
    s.Add("forceBar", gm->startForceBar);
    // The fill in thousandths, cut to a whole number: a fill of 0.4567 reads 456.
    s.Add("barMilli", gm->forceBar_Fill ? static_cast<int>(gm->forceBar_Fill->fillAmount * 1000) : 0);
    s.Add("throwing", gm->startThrow);
    s.Add("swipeHint", gm->swipeToHitPage && gm->swipeToHitPage->activeInHierarchy());
    s.Add("needleRunning", !gm->stopSwipeTimingNeedle);
    int needle = 0;
    // The needle is worked out here from the ball's distance to the batsman's stump and the
    // distance between the two stumps. All three objects are needed; with one missing the needle
    // reads 0.
    if (gm->ball && gm->bowlerSideStump && gm->batsmanSideStump) {
      const engine::Vec3 stump = gm->batsmanSideStump->position();
      needle = static_cast<int>(match_rules::NeedleFor(
          engine::Vec3::Distance(gm->ball->node()->position(), stump),
          engine::Vec3::Distance(gm->bowlerSideStump->position(), stump)));
    }
    s.Add("needle", needle);
    // The timing column's band as it is drawn, in needle units (both 0 while none shows).
    const bool band = gm->swipeFeedback && gm->swipeFeedback->band &&
                      gm->swipeFeedback->band->node()->activeInHierarchy();
    s.Add("bandLow", band ? static_cast<int>(gm->swipeFeedback->window().x) : 0);
    s.Add("bandHigh", band ? static_cast<int>(gm->swipeFeedback->window().y) : 0);
    s.Add("deliveriesEnded", gm->deliveriesEnded);
    s.Add("paused", gm->pausePage && gm->pausePage->activeInHierarchy());
    s.Add("homeQuestion", gm->homeConfirm && gm->homeConfirm->activeInHierarchy());
    s.Add("shot", gm->batsmanController ? gm->batsmanController->currentShot : std::string());
    std::string hints;
    // The names of the visible hints, joined with '|' in the order of this list, so the same hints
    // give the same string.
    for (engine::Node* hint : {gm->tapToStopHand, gm->moveTargetHand, gm->moveBatsmanHand, gm->swipeToHitPage})
      if (hint && hint->activeInHierarchy()) hints += (hints.empty() ? "" : "|") + hint->name;
    s.Add("hints", hints);
    // The last ball's replay: what it shows against what was recorded.
    if (const DeliveryReplay* r = gm->deliveryReplay; r && r->track()) {
      const DeliveryTrack& t = *r->track();
      const DeliveryReplay::View v = r->view();
      s.Add("replay", v == DeliveryReplay::View::None       ? "none"
                      : v == DeliveryReplay::View::SideOn   ? "sideOn"
                      : v == DeliveryReplay::View::Still    ? "still"
                                                            : "behindBowler");
      // activeSelf reads the mark's own switch and ignores whether its parents are shown.
      s.Add("replayPitched", t.bounce.has_value() && r->pitchMark && r->pitchMark->activeSelf());
      // The two places are written whenever a bounce and a mark exist, even with the mark switched
      // off, so their presence does not mean that the mark is showing; "replayPitched" tells that.
      if (t.bounce && r->pitchMark) {
        s.AddSeconds("replayBounceX", t.bounce->position.x).AddSeconds("replayBounceZ", t.bounce->position.z);
        s.AddSeconds("replayMarkX", r->pitchMark->position().x).AddSeconds("replayMarkZ", r->pitchMark->position().z);
      }
      s.Add("replayHitStumps", t.hitStumps);
      s.Add("replayWicket", t.wicket);
      s.Add("replayStumps", r->stumpsWords());
      s.Add("replayTiming", r->timingWords());
      s.Add("replayShot", t.shot);
      s.AddSeconds("replayShotAt", t.shotAt).AddSeconds("replayContactAt", t.contactAt);
      // The depth halfway through the zone: edges at 8 and 10 give 9. The track may have no time
      // for that depth, and then -1 is written.
      const std::optional<double> middle = t.FirstTimeAtDepth((t.zoneFromZ + t.zoneToZ) / 2);
      s.AddSeconds("replayMiddleAt", middle ? *middle : -1);
    }
  }
  // The daily challenge: the one being played, the situation its page states, and the store's
  // counts of the innings in play to check it against.
  s.Add("challenge", DailyChallengeStore::Playing().value_or(""));
  // The stated figures are written only while the challenge page is the current one, so figures
  // from a page already left are not compared with the store.
  if (Menu* menu = Menu::instance.get(); menu && menu->challenge && menu->currentPage == "Challenge") {
    const daily_challenge::Situation& c = menu->challenge->situation;
    s.Add("statedTarget", c.target())
        .Add("statedScore", c.score)
        .Add("statedWickets", c.wicketsDown)
        .Add("statedBalls", c.ballsBowled())
        .Add("statedYouBat", c.youBat);
  }
  // One run more than the total to beat: 120 gives 121, and a total of 0 gives 1.
  s.Add("target", GameData::GetTotalScore(1) + 1);
  s.Add("score", GameData::GetTotalScore());
  s.Add("wickets", GameData::GetTotalWicket());
  s.Add("balls", GameData::GetTotalBall());
  // The ball of the over being prepared: past the over's last (7) while the next over is set.
  s.Add("ball", GameData::GetCurrentBall());
  if (OtherPages* op = OtherPages::intance.get()) {
    const std::string mine = GameData::GetYourCurrentTeam();
    // A sheet counts only when the side it is for is the player's. One that is open for the
    // computer's side leaves "sheet" empty, so a test does not try to choose there.
    const bool batsmen = op->batsmanSelection && op->batsmanSelection->activeInHierarchy() &&
                         GameData::GetCurrentInningCountry() == mine;
    const bool bowler = op->bowlerSelection && op->bowlerSelection->activeInHierarchy() &&
                        GameData::GetOtherInningCountry() == mine;
    s.Add("sheet", batsmen ? "batsmen" : bowler ? "bowler" : "");
    s.Add("reward", op->rewardPanel && op->rewardPanel->activeInHierarchy());
  }
  // Every button a tap would reach now, at its place in CSS pixels of the page (origin top left);
  // one shown but not taking taps (a bowler who has bowled his over) is marked "refused": a tap
  // on it only says why.
  std::string buttons;
  auto* ui = engine.FindSystem<engine::UiEventSystem>();
  // CSS pixels per buffer pixel: a page 800 wide over a buffer 1200 wide gives 2/3, so buffer x
  // 600 becomes 400. The lower bound of 1 avoids dividing by the zero size that DeviceFacts starts
  // with.
  const double sx = device.cssWidth / std::max(1, device.bufferWidth);
  const double sy = device.cssHeight / std::max(1, device.bufferHeight);
  for (engine::Button* b : engine.FindComponents<engine::Button>()) {
    const bool refused = !b->interactable && !b->IsDestroying() && b->node() &&
                         b->node()->activeInHierarchy();
    if (!b->IsClickable() && !refused) continue;
    // Reach is judged at the centre alone, where a test would tap: a button covered there is left
    // out even if its edge is visible.
    const engine::Vec2 c = engine::ScreenCenterOf(*b->node());
    // A replay's bar takes the taps where it stands.
    const engine::Button* over = ui ? ui->OverlayButtonAt(c) : nullptr;
    // An overlay button at this point decides alone; the ordinary hit test is asked only when
    // there is none. Without an event system neither test runs, and covered buttons are listed
    // too.
    if (ui && (over ? over != b : ui->ButtonAt(c) != b)) continue;
    const engine::UiRect r = engine::ScreenRectOf(*b->node());
    const engine::Node* parent = b->node()->parent();
    JsonLine j;
    j.Add("name", b->node()->name);
    j.Add("parent", parent ? parent->name : std::string());
    j.Add("x", static_cast<int>(std::lround(c.x * sx)));
    // Buffer y grows upwards and page y downwards, hence the flip before scaling: y 150 in a
    // buffer 600 high, at 2/3, gives (600 - 150) * 2/3 = 300.
    j.Add("y", static_cast<int>(std::lround((device.bufferHeight - c.y) * sy)));
    j.Add("w", static_cast<int>(std::lround(r.size.x * sx)));
    j.Add("h", static_cast<int>(std::lround(r.size.y * sy)));
    if (refused) j.Add("refused", true);
    if (!buttons.empty()) buttons += ',';
    buttons += j.str();
  }
  std::string out = s.str();
  // Takes off the object's closing brace so that the button array can be appended as raw JSON;
  // this relies on str() ending in '}'. The brace is put back at the end of the next line.
  out.pop_back();
  return out + ",\"buttons\":[" + buttons + "]}";
}

// Filters the engine's text components from the cheapest test to the dearest, and measures a
// rectangle only for those that are enabled, not empty and active.
std::string ShownTexts(engine::Engine& engine, const DeviceFacts& device) {
  std::string texts;
  for (engine::Text* t : engine.FindComponents<engine::Text>()) {
    if (!t->enabled || t->text.empty() || !t->node()->activeInHierarchy()) continue;
    const engine::UiRect r = engine::ScreenRectOf(*t->node());
    const engine::Vec2 c = engine::ScreenCenterOf(*t->node());
    // Shrunk to nothing (a closed pop-up) or slid off the screen (a page tweened away).
    if (r.size.x < 1 || r.size.y < 1) continue;
    // The centre decides, in buffer pixels: a line hanging half over the edge still counts as
    // shown.
    if (c.x < 0 || c.y < 0 || c.x > device.bufferWidth || c.y > device.bufferHeight) continue;
    const engine::Node* parent = t->node()->parent();
    JsonLine j;
    j.Add("name", t->node()->name);
    j.Add("parent", parent ? parent->name : std::string());
    j.Add("text", t->text);
    if (!texts.empty()) texts += ',';
    texts += j.str();
  }
  return "[" + texts + "]";
}

// The match and delivery words need only the recorder, so they are tested before the game manager,
// which may be null between scenes. Several words act as alternatives: the first that holds ends
// the stretch.
bool HandBackDue(const std::string& until, int matchesBefore, int deliveriesBefore,
                 const MatchRecorder& recorder) {
  auto wants = [&until](const char* word) {
    // Bars around both strings make this a whole-word search: "bowl|delivery" becomes
    // "|bowl|delivery|", in which "|bat|" is not found. An empty `until` matches no word.
    return ("|" + until + "|").find(std::string("|") + word + "|") != std::string::npos;
  };
  if (wants("match") && recorder.matchesCompleted() > matchesBefore) return true;
  if (wants("delivery") && (static_cast<int>(recorder.deliveries().size()) > deliveriesBefore ||
                            recorder.matchesCompleted() > matchesBefore))
    return true;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return false;
  // isBowling splits the two cases, so the force bar matters only while the player bowls and the
  // throw only while he bats.
  return (wants("bowl") && gm->isBowling && gm->startForceBar) ||
         (wants("bat") && !gm->isBowling && gm->startThrow);
}

}  // namespace frontend::session
