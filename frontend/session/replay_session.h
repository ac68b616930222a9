#pragma once
// Watching a match again inside the running game, for the window and the browser: takes the
// replay a page asked for (WATCH on the records page, HIGHLIGHTS on the result page) between
// frames, plays it in the match scene's own cameras at 1x, 2x or 4x, skips to the next wicket
// or boundary without drawing, and when it ends (or the player leaves it) puts the game back:
// to the records page after WATCH, to the very result page after HIGHLIGHTS (the match played
// up to it again, unseen, on a copy of the store). The player's store is never written.
//
// While it plays, its controls are on the screen (content::ReplayBar): REPLAY and what plays,
// 1x 2x 4x, SKIP and BACK, tapped with the device's own pointer, which the replay polls itself
// (SetDevice) so that no tap reaches the match. The match's logic runs on the screen it was
// recorded on; between the front end's steps the screen is the device's again, so the picture,
// the bar and the taps on it are laid out for the screen in the player's hands.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/replay_bar.h"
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
  // The device's pointer and back key (the window's, the page's): polled by the replay, for its
  // bar, while one plays, and by the game otherwise. Unset: the bar takes no taps.
  void SetDevice(engine::InputSource* device) { device_ = device; }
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
  // The game time the run-up of the next wicket or boundary begins at, where SKIP goes.
  std::optional<double> nextRunUp() const;
  // What the window's title says while a replay plays ("" otherwise).
  std::string Caption() const;
  // What the bar says plays: "MATCH", "HIGHLIGHT 2 OF 5" ("" otherwise).
  std::string Playing() const;
  // The bar on the screen while a replay plays, else null.
  const content::ReplayBar* bar() const { return bar_.get(); }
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
  // The replay's own steps of this front-end step: the speed's, the next highlight, the end.
  void Advance();
  // The device's taps on the bar, and the bar brought up to date.
  void TakeDevice();
  // Back to the device's screen after the replay's steps ran on the recorded one.
  void OnDeviceScreen();

  // The recording's frames as the game takes them, noting the device's screen before the first
  // step puts the recorded one in its place.
  class RecordedInput : public engine::InputSource {
   public:
    explicit RecordedInput(ReplaySession& session) : session_(session) {}
    void Poll(engine::InputFrame& frame) override;

   private:
    ReplaySession& session_;
  };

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
  engine::InputSource* device_ = nullptr;
  RecordedInput recordedInput_{*this};
  std::unique_ptr<content::ReplayBar> bar_;
  std::function<void()> barAsked_;  // what a tap on the bar asked for, done after the tap
  int deviceWidth_ = 0, deviceHeight_ = 0;
  bool onRecordedScreen_ = false;
};

}  // namespace frontend::session
