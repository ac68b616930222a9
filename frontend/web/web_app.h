#pragma once
// The game in a browser page: a WebGL 2 canvas filling the page, touch and mouse as the pointer,
// the browser's back action as the back key, Web Audio fed by the engine's mixer, and the store
// on IndexedDB (see pre.js). The browser calls Frame once per display frame; the game's logic
// takes fixed steps of 1/60 s (render::FixedStepClock) and the last state is drawn.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "frontend/render/fixed_step_clock.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/render/frame_stats.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/options.h"
#include "frontend/session/state_probe.h"
#include "frontend/session/replay_recorder.h"
#include "frontend/session/replay_session.h"
#include "frontend/web/web_input.h"

namespace frontend::web {

class WebApp {
 public:
  // The store is open and the seed (in `options`) given to the game's generator.
  explicit WebApp(const Options& options);
  ~WebApp();
  engine::Engine& engine() { return engine_; }
  // The autopilot plays the player's side from the start, at the game's own pace
  // (`?autopilot=1`, as `--autopilot` on the desktop). Before Start.
  void UseAutopilot(std::unique_ptr<session::Autopilot> pilot) {
    pilot_ = std::move(pilot);
    pilot_on_ = true;
  }

  // Creates the WebGL 2 context and the renderer and starts listening; false when the browser
  // has no WebGL 2 (the page then says so).
  bool Start(std::string& error);
  void Frame();

  // From the page.
  // The back action ends a replay on screen, else it is the game's back key.
  void BackPressed() {
    if (watching_ && watching_->playing())
      watching_->Exit();
    else
      input_.Back();
  }
  void SetHidden(bool hidden);
  // Hands the player's side to the autopilot (for the browser test's long stretches), stepping
  // as many frames as fit in a display frame while it plays; off hands it back to the fingers.
  // `until` hands it back by itself at the first step where it holds: "bowl" (the player's force
  // bar starts), "bat" (the bowler runs in at the player's batsman), "match" (a result has been
  // claimed); several may be joined with '|'; empty: never. With `touches` its gestures are
  // dispatched as touches on the canvas and reach the game through the page's input as a
  // finger's do (the browser test of a replay's trace), not handed to the engine.
  void SetAutopilot(bool on, const std::string& until = "", bool touches = false);
  // Steps as many frames as fit in a display frame (the browser test's replays), or the game's
  // own pace again.
  void SetFast(bool on);
  // The read-only state of the game for the browser test, as one JSON object.
  std::string TestState();
  // Every text on the screen now, for the browser test to read what a player reads.
  std::string TestTexts();
  std::string FrameSummary() const { return stats_.Summary(); }

 private:
  session::DeviceFacts Device() const;
  void Resize();
  void Step();
  bool HandBackDue() const;
  void TouchAsPilot();

  Options options_;
  engine::Engine engine_;
  std::unique_ptr<session::Autopilot> pilot_;
  bool pilot_on_ = false;
  bool pilot_touches_ = false;
  engine::Vec2 pilot_touched_;  // where its last touch was sent
  bool fast_ = false;  // the test's autopilot: unpaced steps
  std::string until_;
  int until_matches_ = 0;  // matches completed when the autopilot took over
  int until_deliveries_ = 0;  // and deliveries of the match booked
  std::unique_ptr<session::MatchRecorder> recorder_;
  // Every match the page plays is kept as a replay; WATCH, HIGHLIGHTS, SHARE and a shared link
  // play them here.
  std::unique_ptr<session::ReplayRecorder> replays_;
  std::unique_ptr<session::ReplaySession> watching_;
  bool watchingNow_ = false;
  std::FILE* trace_ = nullptr;
  WebInput input_;
  std::unique_ptr<render::FrameRenderer> renderer_;  // made once the GL context exists
  render::FixedStepClock clock_;
  render::FrameStats stats_;
  render::RenderStats render_stats_;
  int context_ = 0;
  double css_w_ = 0, css_h_ = 0;
  int buf_w_ = 0, buf_h_ = 0;
  double last_ = -1;  // seconds of the last frame
  bool hidden_ = false, portrait_ = false, quit_ = false;
};

}  // namespace frontend::web
