#pragma once
// Watching a match again inside the running game, for the window and the browser: takes the
// replay a page asked for (WATCH on the records page, HIGHLIGHTS on the result page) between
// frames, plays it in the match scene's own cameras at 1x, 2x or 4x, skips to the next wicket
// or boundary without drawing, and when it ends (or the player leaves it) puts the game back:
// to the records page after WATCH, to the very result page after HIGHLIGHTS (the match played
// up to it again, unseen, on a copy of the store). The player's store is never written.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recorder.h"

namespace frontend::session {

class ReplaySession {
 public:
  // Seconds of a highlight shown after its release: the ball's flight, the shot and the signal.
  static constexpr double kHighlightAfter = 5.0;

  ReplaySession(engine::Engine& engine, ReplayRecorder* recorder);
  ~ReplaySession();

  // Plays `recording` now (`cricket --replay`), and quits the game when it ends.
  void PlayAndQuit(MatchRecording recording);
  // Plays `recording` now (a shared link opened), then the title page.
  void PlayThenTitle(MatchRecording recording);
  // Says `line` at the foot of the next page that can (a link that could not be played).
  void SayWhenShown(std::string line) { pendingLine_ = std::move(line); }
  // After each logic step of the front end.
  void AfterStep();
  bool playing() const { return player_ != nullptr; }
  // The front end's keys while a replay plays: '1', '2', '4' the speed, 's' SKIP, 27 (Escape)
  // back to where the replay was asked for. True when the key was the replay's.
  bool Key(char key);
  void SetSpeed(int speed);
  int speed() const { return speed_; }
  void Skip();
  void Exit();
  // What the window's title says while a replay plays ("" otherwise).
  std::string Caption() const;
  // The last replay's word when it could not be played or came to another result ("" if none).
  const std::string& message() const { return message_; }

  // Runs after every frame the session steps itself (2x, 4x, SKIP): the trace.
  std::function<void()> afterFrame;
  // SHARE: hands a recording's text to the device (a link in the browser); returns the line to
  // say. Unset: the line tells how to write the link's text on the command line.
  std::function<std::string(const std::string& text)> share;
  // Told when a replay starts (true) and ends (false).
  std::function<void(bool)> onPlaying;

 private:
  void Begin(MatchRecording recording, bool highlights, bool resume);
  void End();
  void Step();

  engine::Engine& engine_;
  ReplayRecorder* recorder_;
  std::unique_ptr<ReplayPlayer> player_;
  bool highlights_ = false;
  std::optional<Highlight> showing_;  // the highlight on screen
  int speed_ = 1;
  engine::Engine::Clock returnClock_;
  engine::InputSource* previousInput_ = nullptr;
  std::optional<MatchRecording> resumeFrom_;  // highlights: the match so far, played back to after
  std::string message_;
  bool quitWhenDone_ = false;
  bool toTitle_ = false;
  std::string pendingLine_;
};

}  // namespace frontend::session
