#include "match/delivery_recorder.h"

#include <cmath>

#include "engine/core/node.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_records.h"

namespace {

// The fielding side's players who stand in the field: everyone but the bowler and the first
// keeper, in roster order, one for each fielder of the scene in turn.
std::string FielderName(int index, const std::string& fielding, const std::string& bowler) {
  GameSave* save = GameSave::instance.get();
  if (!save || index < 0) return "";
  std::vector<std::string> names;
  bool keeperSeen = false;
  for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(fielding)) {
    if (p.playerName == bowler) continue;
    if (p.playerType == playerType::keeper && !keeperSeen) {
      keeperSeen = true;
      continue;
    }
    names.push_back(p.playerName);
  }
  if (names.empty()) return "";
  return names[static_cast<size_t>(index) % names.size()];
}

}  // namespace

ShotPoint DeliveryRecorder::ShotPointOf(const GameManager& gm, engine::Vec3 p) {
  if (!gm.batsmanSideStump || !gm.bowlerSideStump) return {p.x, p.z};
  const engine::Vec3 from = gm.batsmanSideStump->position();
  const engine::Vec3 to = gm.bowlerSideStump->position();
  float fx = to.x - from.x, fz = to.z - from.z;
  const float length = std::sqrt(fx * fx + fz * fz);
  if (length < 1e-6f) return {p.x - from.x, p.z - from.z};
  fx /= length;
  fz /= length;
  // Right of a batsman facing along f with y up: (f.z, -f.x).
  const float dx = p.x - from.x, dz = p.z - from.z;
  return {dx * fz - dz * fx, dx * fx + dz * fz};
}

void DeliveryRecorder::Watch(const GameManager& gm) {
  if (gm.releaseTime() < 0) return;
  if (!watch_) {
    Watched w;
    DeliveryFact& f = w.fact;
    f.inning = GameData::currentInning;
    f.batting = GameData::GetCurrentInningCountry();
    f.bowling = GameData::GetOtherInningCountry();
    f.bowler = GameData::GetCurrentBowler();
    f.striker = GameData::GetFirstStricker();
    f.nonStriker = GameData::GetSecondStricker();
    f.over = GameData::GetOversOf(f.batting);
    f.ball = GameData::GetCurrentBall();
    f.noBall = gm.wasNoBall;
    f.totalBalls = GameData::GetTotalBall();
    f.released = gm.releaseTime();
    w.cellIndex = GameData::GetBallsOf(f.bowler, f.bowling);
    w.totalBefore = GameData::GetTotalScore(f.inning);
    w.wicketsBefore = GameData::GetTotalWicket();
    watch_ = w;
  }
  Watched& w = *watch_;
  w.fact.hit = w.fact.hit || gm.isBatsManHit;
  if (!gm.ball || !w.fact.hit) return;
  const engine::Vec3 at = gm.ball->node()->position();
  if (GameManager::IsCatching && w.fact.fielder.empty()) {
    for (size_t i = 0; i < gm.filders.size(); ++i)
      if (gm.filders[i] && gm.filders[i]->isInCatchingState)
        w.fact.fielder = FielderName(static_cast<int>(i), w.fact.bowling, w.fact.bowler);
    if (!w.fact.shot) w.fact.shot = ShotPointOf(gm, at);
  }
  // The first place the ball is known to have got to: past the rope, or where it was taken.
  const float fromCentre =
      gm.centerPoint ? engine::Vec3::Distance(gm.centerPoint->position(), at) : 0;
  if (!w.fact.shot && (fromCentre >= gm.boundarySize || gm.isScoreTrigger))
    w.fact.shot = ShotPointOf(gm, at);
}

void DeliveryRecorder::Record(bool restarted) {
  if (!watch_) return;
  Watched w = std::move(*watch_);
  watch_.reset();
  DeliveryFact& f = w.fact;
  f.total = GameData::GetTotalScore(f.inning);
  f.wickets = GameData::GetTotalWicket();
  f.runs = f.total - w.totalBefore;
  if (f.wickets > w.wicketsBefore) {
    f.wicket = !f.fielder.empty() || GameManager::IsCatching ? "caught" : "bowled";
  } else {
    f.fielder.clear();  // a catch off a no ball is not out
  }
  GameSave* save = GameSave::instance.get();
  const bool hasCell =
      save && w.cellIndex >= 0 && w.cellIndex < static_cast<int>(save->currentScoreData.size());
  if (hasCell && save->currentScoreData[static_cast<size_t>(w.cellIndex)].val)
    f.cell = *save->currentScoreData[static_cast<size_t>(w.cellIndex)].val;
  // A restart counts the delivery it leaves (a no ball whose signal was under way included) as
  // a ball bowled with the runs booked so far: the next load goes on from the ball after it.
  // Its record and its cell of the over history say so too.
  if (restarted && f.wicket == "none") {
    f.noBall = false;
    if (f.cell.empty() || f.cell == "NB") {
      f.cell = std::to_string(f.runs);
      if (hasCell) save->currentScoreData[static_cast<size_t>(w.cellIndex)].val = f.cell;
    }
  }
  MatchRecords::AddDelivery(f);
}
