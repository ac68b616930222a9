#pragma once
// Plays a recorded match again: sets the game back to the state it stood in as the match
// began (the clock, the random generator, the values kept between scenes, the store's values,
// with every node and system of what was played before gone), loads the match's first scene
// and hands the game the recorded input frame by frame. It plays on a copy of the store in
// memory: the player's coins, settings and records are put back untouched when it stops.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/replay_recording.h"

namespace frontend::session {

class ReplayPlayer : public engine::InputSource {
 public:
  ReplayPlayer(engine::Engine& engine, MatchRecording recording);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Outside a frame: the game starts again from the recording's start, this as its input.
  void Start();
  void Poll(engine::InputFrame& frame) override;
  // Every recorded frame has been played.
  bool done() const;
  long long framesPlayed() const;
  // After the last frame: empty when the match came to the recorded result, else one line
  // saying how it differs.
  std::string Verdict() const;
  // One logic frame of the replay (the fixed 1/60 s every front end steps).
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // Seconds of a highlight shown before its release: the run-up.
  static constexpr double kHighlightLead = 2.5;
  // The next wicket, four or six whose run-up has not begun yet; none after the last.
  std::optional<Highlight> NextHighlight() const;
  // Steps the game without drawing to the run-up of the next wicket, four or six (or to the
  // recording's end); `afterFrame` runs after each frame. The frames stepped.
  long long SkipToNextHighlight(const std::function<void()>& afterFrame = {});
  // The player's store and the game's values come back as they were before Start.
  void Stop();

  const MatchRecording& recording() const { return recording_; }

 private:
  engine::Engine& engine_;
  MatchRecording recording_;
  long long base_ = 0;
  size_t next_ = 0;
  engine::InputFrame last_;
  int width_ = 0, height_ = 0;
  bool started_ = false;
  std::unique_ptr<engine::PrefsBackend> playersStore_;
  SessionValues playersValues_;
};

// The recording kept for match `matchId` in the store in use, or from the text in file `path`:
// none with `error` set (one line) when it is missing, damaged or of another version.
std::optional<MatchRecording> LoadRecording(const std::string& idOrFile, std::string& error);

// The text of match `matchId`'s recording, checked to be readable; none with `error` set.
std::optional<std::string> ExportRecording(const std::string& matchId, std::string& error);

}  // namespace frontend::session
