#pragma once
// Keeps every match as a replay. A recording begins as the loader or the menu begins to load
// (where each match starts: the first of a run at the loader, every later one at the menu it
// came back to) and ends at the next such load; if a match was finished in between, its
// recording is kept in the store under the match's id (MatchReplayStore). A match left by HOME
// leaves nothing; the next one starts its own recording at the menu HOME opened. A tournament's
// match begins again as the squad scene loads from the toss: what the menu did before it (the
// tournament's pages, the other sides' matches) is the tournament's, held in tables a replay
// has not got, and the store as the toss left it is all the match needs.
//
// A match continued from the title page (the game was closed in the middle of it) is recorded
// from the menu it was continued from, with the records of it so far, and kept when it finishes.
//
// It takes the input the engine hands the game each frame, so the player's taps, the autopilot's
// gestures and the back key are recorded alike.

#include <cstdint>
#include <optional>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "frontend/session/replay_recording.h"
#include "match_state/match_record.h"

namespace frontend::session {

class ReplayRecorder {
 public:
  // Hooks into the engine's scene loads and input; unhooks when it goes.
  ReplayRecorder(engine::Engine& engine, std::uint64_t seed);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Stops recording (a replay is playing: it must not record itself) or starts again.
  void SetPaused(bool paused) { paused_ = paused; }
  // The run ends: a match finished since the last start is kept as it stands.
  void Finish();
  // Scene `index` is about to be loaded from outside any scene (a tournament's match played
  // aside starts at the squad scene): a recording begins here, as at the menu's load.
  void BeginAt(int index) {
    Cut();
    Begin(index);
  }

  // The match being played, as recorded up to this frame, with its wickets and boundaries so
  // far (for its highlights while its result is still on screen); none when nothing is recorded.
  std::optional<MatchRecording> SoFar() const;
  // The id the last kept recording was stored under; 0 before one.
  long long lastKept() const { return lastKept_; }
  const std::optional<MatchRecording>& current() const { return current_; }

 private:
  void OnSceneLoading(int index);
  void OnInput(const engine::InputFrame& frame);
  void Cut();
  // Fills in the frames so far and what the records hold of the match.
  void Complete(MatchRecording& r, const MatchRecord& match) const;
  // The newest record is a match this recording played: begun in it, or continued in it.
  bool Played(const MatchRecord& latest) const {
    return latest.id > newestAtStart_ || (openAtStart_ && latest.id == openAtStart_);
  }
  void Begin(int index);

  engine::Engine& engine_;
  std::uint64_t seed_;
  bool paused_ = false;
  std::optional<MatchRecording> current_;
  long long baseFrame_ = 0;
  long long newestAtStart_ = 0;
  long long openAtStart_ = 0;
  bool challenge_ = false;     // a daily challenge's match began in this recording  // the match kept to continue when the recording began, if any
  engine::InputFrame last_;
  int width_ = 0, height_ = 0;
  long long lastKept_ = 0;
  std::function<void(int)> previousLoading_;
  // The store's keys the match has read since its recording began before it wrote them: the
  // recording keeps the values of these alone (the store holds every player's figures of every
  // side ever met, which a match reads only of its own sides, and writes most of before it does).
  engine::Prefs::KeyWatch read_;
  engine::Prefs::KeyWatch* previousRead_ = nullptr;
  void KeepOnlyRead(MatchRecording& r) const;
};

}  // namespace frontend::session
