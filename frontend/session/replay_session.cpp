/*
 * Drives a replay from inside the front end's own loop. Begin saves the clock, input source and
 * screen size, then makes recordedInput_ the engine's input, so the front end's ordinary step
 * already plays one recorded frame. AfterStep, called after that step, picks up a waiting request
 * or, during a replay, restores the device's screen, handles taps on the bar and runs the extra
 * steps that speed needs. End undoes Begin and chooses where the game goes next. A non-null
 * player_ marks a replay as running; a tap, a key or the recording's end can clear it, so it is
 * tested again after each such call.
 */
#include "frontend/session/replay_session.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/ui/ui_event_system.h"
#include "match_state/replay_request.h"
#include "presentation/toast.h"

namespace frontend::session {

ReplaySession::ReplaySession(engine::Engine& engine, ReplayRecorder* recorder)
    : engine_(engine), recorder_(recorder) {}

ReplaySession::~ReplaySession() {
  if (player_) player_->Stop();
}

void ReplaySession::AfterStep() {
  // The line is kept and tried again after each step until Toast::Say returns true.
  if (!pendingLine_.empty() && !player_ && Toast::Say(pendingLine_)) pendingLine_.clear();
  if (!player_ && ReplayRequest::kind == ReplayRequest::Kind::Share) {
    const long long id = ReplayRequest::matchId;
    // Cleared before the work starts, so a request that fails is reported once and not taken up
    // again on the next step.
    ReplayRequest::Clear();
    std::string error;
    std::optional<std::string> text = ExportRecording(std::to_string(id), error);
    if (!text)
      Toast::Say("Cannot share it: " + error);
    else if (share)
      Toast::Say(share(*text));
    else
      Toast::Say("cricket --export-replay " + std::to_string(id) + " FILE writes its link");
    return;
  }
  if (!player_ && ReplayRequest::Pending()) {
    const ReplayRequest::Kind kind = ReplayRequest::kind;
    const long long id = ReplayRequest::matchId;
    ReplayRequest::Clear();
    std::string error;
    std::optional<MatchRecording> r;
    // Id 0 with Highlights means the match just played, which the recorder still holds; any other
    // request is loaded by its id. SoFar sets no error, hence the fallback text below.
    if (kind == ReplayRequest::Kind::Highlights && id == 0 && recorder_)
      r = recorder_->SoFar();
    else
      r = LoadRecording(std::to_string(id), error);
    if (!r) {
      message_ = error.empty() ? "this match has no replay" : error;
      engine::LogError("replay: " + message_);
      Toast::Say("Cannot play it: " + message_);
      return;
    }
    message_.clear();
    // The match just played comes back to its result page; a recorded one to the records.
    Begin(std::move(*r), kind == ReplayRequest::Kind::Highlights, id == 0);
    return;
  }
  if (!player_) return;
  OnDeviceScreen();
  TakeDevice();
  // BACK may have ended the replay inside TakeDevice, and Advance may end it too, which also
  // destroys bar_.
  if (player_) Advance();
  if (!player_) return;
  OnDeviceScreen();
  bar_->Show(Playing(), speed_);
}

void ReplaySession::Advance() {
  // Counts from 1 because the front end has already made one step: at 4x this adds three, at 1x
  // none.
  for (int i = 1; i < speed_ && player_ && !player_->done(); ++i) Step();
  if (!player_) return;
  if (highlights_) {
    // Begin leaves showing_ empty, so the first pass goes straight to the first highlight. One
    // released at game time 100 stays on until the time passes 105.
    if (!showing_ || engine_.time() > showing_->released + kHighlightAfter) {
      showing_ = player_->NextHighlight();
      if (!showing_) {
        End();
        return;
      }
      player_->SkipToNextHighlight(afterFrame);
    }
  }
  if (player_->done()) {
    if (!highlights_) message_ = player_->Verdict();
    if (!message_.empty()) engine::LogError("replay: " + message_);
    End();
  }
}

void ReplaySession::TakeDevice() {
  if (!device_ || !bar_) return;
  engine::InputFrame frame;
  device_->Poll(frame);
  if (frame.backPressed) {
    Exit();
    return;
  }
  auto* ui = engine_.FindSystem<engine::UiEventSystem>();
  if (!ui) return;
  // The bar's buttons only say what they want: SKIP steps the match and BACK takes down the
  // bar, its canvas and the event system under the very click, so both wait till it is over.
  barAsked_ = nullptr;
  ui->FeedOverlay(frame);
  // Moved into a local first, so the action runs from its own copy and barAsked_ is left free.
  if (auto asked = std::move(barAsked_)) asked();
}

void ReplaySession::OnDeviceScreen() {
  if (!onRecordedScreen_) return;
  onRecordedScreen_ = false;
  if (deviceWidth_ > 0 && deviceHeight_ > 0) engine_.SetScreenSize(deviceWidth_, deviceHeight_);
}

// The device's size is noted again on the first poll after each return to its screen, so a window
// resized between front-end steps is restored at its new size.
void ReplaySession::RecordedInput::Poll(engine::InputFrame& frame) {
  ReplaySession& s = session_;
  if (!s.onRecordedScreen_) {
    s.deviceWidth_ = s.engine_.screenWidth();
    s.deviceHeight_ = s.engine_.screenHeight();
    s.onRecordedScreen_ = true;
  }
  if (s.player_) s.player_->Poll(frame);
}

void ReplaySession::PlayThenTitle(MatchRecording recording) {
  toTitle_ = true;
  Begin(std::move(recording), false, false);
}

void ReplaySession::PlayAndQuit(MatchRecording recording) {
  quitWhenDone_ = true;
  Begin(std::move(recording), false, false);
}

void ReplaySession::Step() {
  engine_.Step(ReplayPlayer::kFrameSeconds);
  if (afterFrame) afterFrame();
}

void ReplaySession::Begin(MatchRecording recording, bool highlights, bool resume) {
  returnClock_ = engine_.clock();
  previousInput_ = engine_.input_source();
  if (recorder_) recorder_->SetPaused(true);
  highlights_ = highlights;
  showing_.reset();
  speed_ = 1;
  // Copied here because the recording is moved into the player below; End needs its own to rebuild
  // the result page.
  if (resume) resumeFrom_ = recording;
  if (onPlaying) onPlaying(true);
  // Taken before Start, with the flag set by hand after it, because RecordedInput::Poll has not
  // run yet and OnDeviceScreen below needs both.
  deviceWidth_ = engine_.screenWidth();
  deviceHeight_ = engine_.screenHeight();
  player_ = std::make_unique<ReplayPlayer>(engine_, std::move(recording));
  player_->Start();
  onRecordedScreen_ = true;
  engine_.SetInputSource(&recordedInput_);
  content::ReplayBar::Actions actions;
  actions.speed = [this](int speed) { barAsked_ = [this, speed] { SetSpeed(speed); }; };
  actions.skip = [this] { barAsked_ = [this] { Skip(); }; };
  actions.back = [this] { barAsked_ = [this] { Exit(); }; };
  bar_ = std::make_unique<content::ReplayBar>(engine_, std::move(actions));
  OnDeviceScreen();
  bar_->Show(Playing(), speed_);
}

// Needs a live player_. The screen is restored while onRecordedScreen_ still tells that it was
// changed, and the bar goes before any scene is loaded.
void ReplaySession::End() {
  OnDeviceScreen();
  bar_.reset();
  player_->Stop();
  player_.reset();
  if (quitWhenDone_) {
    engine_.Quit();
    if (onPlaying) onPlaying(false);
    return;
  }
  if (resumeFrom_) {
    // Back to the result page as it stood: the match played up to it once more, unseen, on a
    // copy of the store (the store itself already holds all of it).
    ReplayPlayer back(engine_, std::move(*resumeFrom_));
    // Moving out of an optional leaves it engaged, so without this reset the next replay's End
    // would take this branch as well.
    resumeFrom_.reset();
    back.Start();
    engine_.SetInputSource(&back);
    while (!back.done() && !engine_.quitRequested()) engine_.Step(ReplayPlayer::kFrameSeconds);
    back.Stop();
    // Set directly: `back` was polled without RecordedInput, so onRecordedScreen_ is false and
    // OnDeviceScreen would do nothing.
    if (deviceWidth_ > 0 && deviceHeight_ > 0) engine_.SetScreenSize(deviceWidth_, deviceHeight_);
  } else {
    engine_.ResetTo(returnClock_);
    // Set before the Menu scene loads, so the page can read it as it starts. toTitle_ then drops
    // back to false and serves one replay only.
    ReplayRequest::backToRecords = !toTitle_;
    toTitle_ = false;
    engine_.LoadSceneNow(engine_.scenes().IndexOf("Menu"));
    // A replay that came to another result says so on the page it comes back to.
    if (!message_.empty()) Toast::Say("Replay stopped: " + message_);
  }
  // After the resume branch the engine's source is still `back`, a local of that block, so no step
  // may come between the block and this line.
  engine_.SetInputSource(previousInput_);
  if (recorder_) recorder_->SetPaused(false);
  if (onPlaying) onPlaying(false);
}

// A digit key gives its own value, '4' - '0' being 4. False, for an unknown key or with no replay
// running, leaves the key to the caller.
bool ReplaySession::Key(char key) {
  if (!player_) return false;
  if (key == '1' || key == '2' || key == '4')
    SetSpeed(key - '0');
  else if (key == 's' || key == 'S')
    Skip();
  else if (key == 27)
    Exit();
  else
    return false;
  return true;
}

// Any value other than 2 or 4 becomes 1, so a speed of 3 plays at 1x.
void ReplaySession::SetSpeed(int speed) { speed_ = speed == 2 || speed == 4 ? speed : 1; }

void ReplaySession::Skip() {
  if (!player_) return;
  // Read before the skip, while the player still counts this highlight as the next one.
  const std::optional<Highlight> next = player_->NextHighlight();
  player_->SkipToNextHighlight(afterFrame);
  // Among the highlights, the one skipped to is on show now: the next step must not take its
  // run-up, already begun, for one shown and skip past it too.
  if (highlights_ && next) showing_ = next;
}

// Empty when nothing plays or no highlight is left.
std::optional<double> ReplaySession::nextRunUp() const {
  if (!player_) return std::nullopt;
  const std::optional<Highlight> next = player_->NextHighlight();
  if (!next) return std::nullopt;
  return next->released - ReplayPlayer::kHighlightLead;
}

void ReplaySession::Exit() {
  if (player_) End();
}

// Finds the shown highlight by value and counts from one: a match at index 1 among five gives
// "HIGHLIGHT 2 OF 5". With none on show, or none equal, it is plain "HIGHLIGHTS".
std::string ReplaySession::Playing() const {
  if (!player_) return "";
  const MatchRecording& r = player_->recording();
  if (!highlights_) return "MATCH";
  const auto& all = r.highlights;
  size_t n = 0;
  while (showing_ && n < all.size() && !(all[n] == *showing_)) ++n;
  if (!showing_ || n == all.size()) return "HIGHLIGHTS";
  return "HIGHLIGHT " + std::to_string(n + 1) + " OF " + std::to_string(all.size());
}

std::string ReplaySession::Caption() const {
  if (!player_) return "";
  const MatchRecording& r = player_->recording();
  return std::string(highlights_ ? "HIGHLIGHTS" : "REPLAY") + " " + std::to_string(speed_) + "x  " +
         r.team + " v " + r.opponent + "  (1 2 4: speed, S: skip, Esc: back)";
}

}  // namespace frontend::session
