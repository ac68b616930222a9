#include "frontend/session/match_recorder.h"

#include <algorithm>
#include <map>

#include "engine/prefs/prefs.h"
#include "frontend/session/json_line.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "squad/other_pages.h"

namespace frontend::session {
MatchRecorder::MatchRecorder(engine::Engine& engine, std::uint64_t seed, std::FILE* trace,
                             MatchListener* listener)
    : engine_(engine), seed_(seed), trace_(trace), listener_(listener) {
  FollowNextMatch();
}

void MatchRecorder::Trace(const std::string& line) {
  if (!trace_) return;
  std::fputs(line.c_str(), trace_);
  std::fputc('\n', trace_);
}

void MatchRecorder::OnSceneLoaded(int index) {
  // Leaving the match scene records the delivery still in play.
  TakeNewDeliveries();
  const std::string& scene = engine_.scenes().NameOf(index);
  const std::string action = OtherPages::action;
  const int inning = GameData::currentInning;
  JsonLine line;
  line.Add("event", "scene")
      .Add("frame", engine_.frameCount())
      .AddSeconds("t", engine_.time())
      .Add("scene", scene)
      .Add("action", action)
      .Add("inning", inning);
  // What the store counts as the match scene loads, for the records to be checked against (a
  // restart goes on from these).
  if (scene == "Game")
    line.Add("storeBall", GameData::GetCurrentBall())
        .Add("storeBalls", GameData::GetTotalBall())
        .Add("storeWickets", GameData::GetTotalWicket())
        .Add("storeNoBalls", GameData::GetNoBallsOf(GameData::GetCurrentBowler(),
                                                    GameData::GetOtherInningCountry()));
  const std::string sceneLine = line.str();
  // The match line comes first: the toss that set the match was decided before this load.
  if (!(scene == "GameStart" && action == "VS")) Trace(sceneLine);

  if (scene == "GameStart" && !matchStarted_ && DailyChallengeStore::Playing()) {
    // A daily challenge: the match is set by the day, as the store stands at its first over.
    matchStarted_ = true;
    resultShown_ = false;
    matchDeliveries_.clear();
    // The challenge's record is the newest open one, opened by its PLAY in the menu (in a
    // replay, in the replay's own records, whatever the player's store held when this began).
    const std::optional<MatchRecord> open = MatchRecords::Latest();
    matchId_ = open && !open->finished ? open->id : 0;
    taken_ = 0;
    pending_ = MatchResult{};
    pending_.team = GameData::GetYourCurrentTeam();
    pending_.opponent = GameData::GetOppCurrentTeam();
    pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
    pending_.overs = GameData::GetCurrentOvers();
    Trace(JsonLine()
              .Add("event", "challenge")
              .Add("date", *DailyChallengeStore::Playing())
              .Add("seed", seed_)
              .Add("overs", pending_.overs)
              .Add("difficulty", GameData::GetCurrentDifficulty())
              .Add("team", pending_.team)
              .Add("opponent", pending_.opponent)
              .Add("stadium", GameData::GetCurrentStadium())
              .Add("youChoose", pending_.youChoose == "Bat" ? "Bat" : "Bowl")
              .Add("target", GameData::GetTotalScore(1) + 1)
              .Add("score", GameData::GetTotalScore(2))
              .Add("wickets", engine::Prefs::GetInt(GameData::TotalWicketKey(2)))
              .Add("balls", engine::Prefs::GetInt(GameData::TotalBallKey(2)))
              .str());
    if (listener_) listener_->OnMatchSet(pending_);
  }
  if ((scene == "Game" || scene == "GameStart") && !matchStarted_) FollowContinuedMatch();
  if (scene == "GameStart") {
    if (action == "VS") {
      // The toss has been decided in the menu: the match is set.
      matchStarted_ = true;
      resultShown_ = false;
      matchDeliveries_.clear();
      // The squad scene's start is about to open the match in the records.
      FollowNextMatch();
      pending_ = MatchResult{};
      pending_.team = GameData::GetYourCurrentTeam();
      pending_.opponent = GameData::GetOppCurrentTeam();
      pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
      pending_.overs = GameData::GetCurrentOvers();
      Trace(JsonLine()
                .Add("event", "match")
                .Add("seed", seed_)
                .Add("overs", pending_.overs)
                .Add("difficulty", GameData::GetCurrentDifficulty())
                .Add("team", pending_.team)
                .Add("opponent", pending_.opponent)
                .Add("stadium", GameData::GetCurrentStadium())
                .Add("matchType", GameData::GetMatch())
                .Add("youChoose", pending_.youChoose == "Bat" ? "Bat" : "Bowl")
                .str());
      Trace(sceneLine);
      if (listener_) listener_->OnMatchSet(pending_);
    } else if (action == "Over" || action == "InningComplete" || action == "GameComplete") {
      if (listener_ && !matchDeliveries_.empty() && matchDeliveries_.back().inning == inning)
        listener_->OnOverEnd(matchDeliveries_, inning, matchDeliveries_.back().over);
      if (listener_ && action != "Over") {
        std::optional<MatchRecord> match = MatchRecords::Latest();
        if (match && match->id != matchId_) match.reset();
        listener_->OnInningsEnd(inning, match ? &*match : nullptr);
      }
      if (action == "GameComplete") {
        resultShown_ = true;
        if (pending_.team.empty()) {
          pending_.team = GameData::GetYourCurrentTeam();
          pending_.opponent = GameData::GetOppCurrentTeam();
          pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
          pending_.overs = GameData::GetCurrentOvers();
        }
        pending_.first = GameData::GetTotalScore(1);
        pending_.second = GameData::GetTotalScore(2);
        pending_.coinsBefore = GameData::GetCoins();
      }
    }
  } else if (resultShown_ && index == 1) {
    // Back in the menu: the result was claimed.
    resultShown_ = false;
    matchStarted_ = false;
    MatchResult r = pending_;
    r.coinsAfter = GameData::GetCoins();
    r.doubled = r.doubled && r.reward > 0 && r.coinsAfter - r.coinsBefore == 2 * r.reward;
    Trace(JsonLine()
              .Add("event", "result")
              .Add("first", r.first)
              .Add("second", r.second)
              .Add("youWin", r.youWin)
              .Add("reward", r.reward)
              .Add("doubled", r.doubled)
              .Add("coinsBefore", r.coinsBefore)
              .Add("coinsAfter", r.coinsAfter)
              .str());
    if (listener_) listener_->OnResult(r);
    results_.push_back(r);
    if (onMatchEnd) onMatchEnd(r);
  }
}

void MatchRecorder::AfterFrame() {
  if (resultShown_) {
    if (OtherPages* op = OtherPages::intance.get()) {
      pending_.youWin = op->youWin;
      pending_.reward = op->expectedPrice;
      if (op->rewardType == "Claim2X") pending_.doubled = true;
    }
  }
  TakeNewDeliveries();
}

void MatchRecorder::FollowNextMatch() {
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  olderThan_ = latest ? latest->id : 0;
  matchId_ = 0;
  taken_ = 0;
}

// A match continued from the title page was opened before this run began: followed from the
// delivery it goes on from, the deliveries before it written by the run that played them.
void MatchRecorder::FollowContinuedMatch() {
  if (!MatchResume::HasMatch()) return;
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  if (!latest || latest->finished) return;
  matchStarted_ = true;
  resultShown_ = false;
  matchDeliveries_.clear();
  pending_ = MatchResult{};
  matchId_ = latest->id;
  taken_ = latest->deliveries.size();
}

void MatchRecorder::Finish() {
  TakeNewDeliveries();
}

void MatchRecorder::TakeNewDeliveries() {
  if (MatchRecords::revision() == seenRevision_) return;
  seenRevision_ = MatchRecords::revision();
  std::optional<MatchRecord> match = MatchRecords::Latest();
  if (!match) return;
  // The match followed is one opened from now on: never an older one the store holds.
  if (matchId_ == 0 && !match->finished && match->id > olderThan_) matchId_ = match->id;
  if (match->id != matchId_) return;
  for (; taken_ < match->deliveries.size(); ++taken_) {
    DeliveryRecord d;
    static_cast<DeliveryFact&>(d) = match->deliveries[taken_];
    d.frame = engine_.frameCount();
    d.t = engine_.time();
    WriteDelivery(d);
    matchDeliveries_.push_back(d);
  }
}

void MatchRecorder::WriteDelivery(const DeliveryRecord& d) {
  Trace(JsonLine()
            .Add("event", "delivery")
            .Add("frame", d.frame)
            .AddSeconds("t", d.t)
            .Add("inning", d.inning)
            .Add("batting", d.batting)
            .Add("bowling", d.bowling)
            .Add("bowler", d.bowler)
            .Add("striker", d.striker)
            .Add("nonStriker", d.nonStriker)
            .Add("over", d.over)
            .Add("ball", d.ball)
            .Add("runs", d.runs)
            .Add("cell", d.cell)
            .Add("wicket", d.wicket)
            .Add("noBall", d.noBall)
            .Add("hit", d.hit)
            .Add("total", d.total)
            .Add("wickets", d.wickets)
            .Add("totalBalls", d.totalBalls)
            .AddSeconds("released", d.released)
            .str());
  if (listener_) listener_->OnDelivery(d);
}

}  // namespace frontend::session
