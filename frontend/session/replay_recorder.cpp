/*
 * Cuts the running game into recordings at scene loads and stores those that hold a match played
 * to its result. Begin takes a snapshot of the clock, the random state, the session values and the
 * whole store; OnInput adds a step when the input or the screen changes; Cut closes the recording,
 * and Complete trims it and fills in the result from the match record. The hooks into the engine
 * and the watch on the store's keys last as long as the object.
 */
#include "frontend/session/replay_recorder.h"

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "match_state/match_replay_store.h"
#include "menu/tournament_page.h"
#include "squad/other_pages.h"

namespace frontend::session {
ReplayRecorder::ReplayRecorder(engine::Engine& engine, std::uint64_t seed)
    : engine_(engine), seed_(seed) {
  previousLoading_ = engine_.scenes().onSceneLoading;
  // The handler found here still runs, before this one, and the destructor puts it back.
  engine_.scenes().onSceneLoading = [this](int index) {
    if (previousLoading_) previousLoading_(index);
    OnSceneLoading(index);
  };
  engine_.onInput = [this](const engine::InputFrame& frame) { OnInput(frame); };
  previousRead_ = engine::Prefs::Watch(&read_);
}

ReplayRecorder::~ReplayRecorder() {
  engine_.scenes().onSceneLoading = previousLoading_;
  engine_.onInput = nullptr;
  engine::Prefs::Watch(previousRead_);
}

void ReplayRecorder::Finish() { Cut(); }

void ReplayRecorder::OnSceneLoading(int index) {
  if (paused_) return;
  const std::string& name = engine_.scenes().NameOf(index);
  // A recording that already began at this scene, as BeginAt makes one, must not be cut again when
  // the scene really loads; the comparison with startScene sees to that.
  const bool tournamentMatch = name == "GameStart" && current_ && current_->startScene != index &&
                               OtherPages::action == "VS" &&
                               engine::Prefs::HasKey(TournamentPage::kPendingFixture);
  if (name == "GameStart" && current_ && DailyChallengeStore::Playing()) challenge_ = true;
  if (name != "Loader" && name != "Menu" && !tournamentMatch) return;
  Cut();
  Begin(index);
}

void ReplayRecorder::Begin(int index) {
  MatchRecording r;
  r.seed = seed_;
  r.startScene = index;
  r.clock = engine_.clock();
  const engine::Random::State random = engine::Random::GetState();
  r.randomState = random.state;
  r.randomInc = random.inc;
  r.session = SessionValues::Take();
  r.session.todayOverride = r.session.today;  // a replay plays on the day the match was played
  r.store = engine::Prefs::Backend().Entries();
  read_.Clear();
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  newestAtStart_ = latest ? latest->id : 0;
  openAtStart_ = 0;
  challenge_ = false;
  // A match kept to continue goes on in this recording from the records it has so far.
  if (latest && !latest->finished && MatchResume::HasMatch()) {
    // The id is noted before the record is moved away. Played needs it, since a continued match
    // gets no id above newestAtStart_.
    openAtStart_ = latest->id;
    r.openMatch = std::move(latest);
  }
  current_ = std::move(r);
  baseFrame_ = engine_.frameCount();
  last_ = current_->clock.input;
  width_ = height_ = 0;
}

void ReplayRecorder::OnInput(const engine::InputFrame& frame) {
  if (paused_ || !current_) return;
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  // Only changes are stored: a pointer held still for 30 frames adds one step, not 30. The first
  // step is written whatever the input is, as it carries the screen size.
  if (!current_->steps.empty() && SameInput(frame, last_) && w == width_ && h == height_) return;
  current_->steps.push_back({engine_.frameCount() - baseFrame_, frame, w, h});
  last_ = frame;
  width_ = w;
  height_ = h;
}

void ReplayRecorder::Cut() {
  if (!current_) return;
  MatchRecording r = std::move(*current_);
  // The recording is over from here on, whichever of the returns below is taken; while paused it
  // is simply dropped.
  current_.reset();
  if (paused_) return;
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  if (!latest || !Played(*latest) || r.steps.empty()) return;
  // A challenge played to its result (one left by HOME is still in progress as the menu loads)
  // is kept as the last one, its result the store's.
  if (challenge_ && !latest->finished && !DailyChallengeStore::Playing()) {
    Complete(r, *latest);
    r.challenge = true;
    r.outcome = OutcomeInStore();
    MatchReplayStore::Save(MatchReplayStore::kDailyChallenge, ToText(r));
    return;
  }
  if (!latest->finished) return;
  Complete(r, *latest);
  if (MatchReplayStore::Save(latest->id, ToText(r))) lastKept_ = latest->id;
}

void ReplayRecorder::KeepOnlyRead(MatchRecording& r) const {
  // Begin copies the whole store because nobody knows yet which keys the match will read. Trimming
  // waits until the recording is completed, when readFirst holds them.
  std::erase_if(r.store, [&](const auto& entry) { return !read_.readFirst.contains(entry.first); });
}

void ReplayRecorder::Complete(MatchRecording& r, const MatchRecord& match) const {
  KeepOnlyRead(r);
  r.frames = engine_.frameCount() - baseFrame_;
  r.outcome = {match.firstTotal, match.firstWickets, match.secondTotal, match.secondWickets,
               match.youWin};
  r.highlights.clear();
  for (const DeliveryFact& d : match.deliveries) {
    // The wicket is tested first, so a ball that has both a wicket and four runs is marked once,
    // as 'W'.
    if (d.wicket != "none")
      r.highlights.push_back({d.released, 'W'});
    else if (d.runs == 4 || d.runs == 6)
      r.highlights.push_back({d.released, d.runs == 4 ? '4' : '6'});
  }
  r.team = match.team;
  r.opponent = match.opponent;
  r.overs = match.overs;
}

std::optional<MatchRecording> ReplayRecorder::SoFar() const {
  if (!current_ || current_->steps.empty()) return std::nullopt;
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  if (!latest || !Played(*latest)) return std::nullopt;
  // Works on a copy, so trimming the store and setting the frames leave the running recording as
  // it was.
  MatchRecording r = *current_;
  Complete(r, *latest);
  return r;
}

}  // namespace frontend::session
