/*
 * Plays a recorded match on a copy of its store held in memory, and reads recordings from the
 * store or a file. Start sets aside the running game's store and session values, puts the recorded
 * ones in their place and loads the first scene. Poll then gives each frame its recorded input,
 * and done compares the frames played with the recording's length. Verdict reads the result from
 * the store in use, so it has to be asked before Stop brings the player's store back.
 */
#include "frontend/session/replay_player.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/random.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "match_state/match_records.h"
#include "match_state/match_replay_store.h"

namespace frontend::session {

ReplayPlayer::ReplayPlayer(engine::Engine& engine, MatchRecording recording)
    : engine_(engine), recording_(std::move(recording)) {}

// A player dropped in the middle of a replay still gives the store and the session values back.
ReplayPlayer::~ReplayPlayer() { Stop(); }

void ReplayPlayer::Start() {
  playersValues_ = SessionValues::Take();
  auto copy = engine::MakeMemoryPrefs();
  for (const auto& [key, value] : recording_.store) {
    if (const int* i = std::get_if<int>(&value))
      copy->SetInt(key, *i);
    else
      copy->SetString(key, std::get<std::string>(value));
  }
  // The nodes of what was playing go before the store does: their last words reach the store
  // they belong to.
  engine_.ResetTo(recording_.clock);
  // Exchange hands back the store that was in use; it is owned here until Stop returns it.
  playersStore_ = engine::Prefs::Exchange(std::move(copy));
  started_ = true;
  // A continued match's records so far, in the copy's own records.
  if (recording_.openMatch) MatchRecords::Reopen(*recording_.openMatch);
  engine::Random::SetState({recording_.randomState, recording_.randomInc});
  recording_.session.Put();
  // Recorded steps count frames from the recording's start, so the base is read only after ResetTo
  // has put the clock back.
  base_ = engine_.frameCount();
  next_ = 0;
  last_ = recording_.clock.input;
  // The scene loads before the first Poll, so the recorded screen size has to be set here for it
  // to load at that shape.
  if (!recording_.steps.empty()) {
    width_ = recording_.steps.front().screenWidth;
    height_ = recording_.steps.front().screenHeight;
    engine_.SetScreenSize(width_, height_);
  }
  engine_.LoadSceneNow(recording_.startScene);
}

void ReplayPlayer::Poll(engine::InputFrame& frame) {
  const long long f = engine_.frameCount() - base_;
  // Steps exist only where something changed, so the last one reached holds until the next. With
  // steps at frames 0, 10 and 13, frame 12 still gets the input of the step at 10.
  while (next_ < recording_.steps.size() && recording_.steps[next_].frame <= f) {
    const InputStep& s = recording_.steps[next_++];
    last_ = s.input;
    width_ = s.screenWidth;
    height_ = s.screenHeight;
  }
  // The match's own screen, whatever the window is now: the pointer's places and the cameras'
  // shape are the recorded ones.
  if (width_ > 0) engine_.SetScreenSize(width_, height_);
  frame = last_;
}

long long ReplayPlayer::framesPlayed() const { return engine_.frameCount() - base_; }

bool ReplayPlayer::done() const { return started_ && framesPlayed() >= recording_.frames; }

std::string ReplayPlayer::Verdict() const {
  std::optional<MatchRecord> m = MatchRecords::Latest();
  const MatchOutcome& want = recording_.outcome;
  auto score = [](int total, int wickets) {
    return std::to_string(total) + "/" + std::to_string(wickets);
  };
  const std::string recorded = score(want.firstTotal, want.firstWickets) + " and " +
                               score(want.secondTotal, want.secondWickets);
  if (recording_.challenge) {
    const MatchOutcome got = OutcomeInStore();
    if (got == want) return "";
    return "the replay came to " + score(got.firstTotal, got.firstWickets) + " and " +
           score(got.secondTotal, got.secondWickets) + ", the recording to " + recorded +
           ": this build plays the challenge differently";
  }
  if (!m || !m->finished)
    return "the replay did not reach the recorded result (" + recorded +
           "): this build plays the match differently";
  const MatchOutcome got{m->firstTotal, m->firstWickets, m->secondTotal, m->secondWickets, m->youWin};
  if (got == want) return "";
  return "the replay came to " + score(got.firstTotal, got.firstWickets) + " and " +
         score(got.secondTotal, got.secondWickets) + ", the recording to " + recorded +
         ": this build plays the match differently";
}

std::optional<Highlight> ReplayPlayer::NextHighlight() const {
  // A ball released at 40.0 s has its run-up begin at 37.5 s, so at 37.4 it is still the next one
  // and at 37.5 it no longer is. The 1e-9 keeps rounding from offering again the highlight a skip
  // has just stopped at.
  for (const Highlight& h : recording_.highlights)
    if (h.released - kHighlightLead > engine_.time() + 1e-9) return h;
  return std::nullopt;
}

long long ReplayPlayer::SkipToNextHighlight(const std::function<void()>& afterFrame) {
  const std::optional<Highlight> next = NextHighlight();
  long long stepped = 0;
  while (!done() && !engine_.quitRequested() &&
         (!next || engine_.time() < next->released - kHighlightLead)) {
    engine_.Step(kFrameSeconds);
    if (afterFrame) afterFrame();
    ++stepped;
  }
  return stepped;
}

void ReplayPlayer::Stop() {
  if (!started_) return;
  started_ = false;
  // A source that has taken over the input since is left in place.
  if (engine_.input_source() == this) engine_.SetInputSource(nullptr);
  engine::Prefs::Use(std::move(playersStore_));
  playersValues_.Put();
}

std::optional<MatchRecording> LoadRecording(const std::string& idOrFile, std::string& error) {
  long long id = 0;
  const char* end = idOrFile.data() + idOrFile.size();
  // A name that parses to its last character as a number is a match id, and anything else is a
  // path. A file called 123 therefore has to be given as ./123.
  if (!idOrFile.empty() && std::from_chars(idOrFile.data(), end, id).ptr == end) {
    std::optional<std::string> text = MatchReplayStore::Load(id);
    if (!text) {
      error = "match " + idOrFile + " has no replay in this store";
      return std::nullopt;
    }
    return FromText(*text, error);
  }
  std::ifstream in(idOrFile, std::ios::binary);
  if (!in) {
    error = "cannot read '" + idOrFile + "'";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return FromText(s, error);
}

std::optional<std::string> ExportRecording(const std::string& matchId, std::string& error) {
  long long id = 0;
  const char* end = matchId.data() + matchId.size();
  if (matchId.empty() || std::from_chars(matchId.data(), end, id).ptr != end) {
    error = "'" + matchId + "' is not a match id";
    return std::nullopt;
  }
  std::optional<std::string> text = MatchReplayStore::Load(id);
  if (!text) {
    error = "match " + matchId + " has no replay in this store";
    return std::nullopt;
  }
  // Decoded only to prove it can be read; the caller gets the stored text unchanged.
  if (!FromText(*text, error)) return std::nullopt;
  return text;
}

}  // namespace frontend::session
