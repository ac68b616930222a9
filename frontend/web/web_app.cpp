#include "frontend/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "frontend/session/state_probe.h"
#include "frontend/web/web_audio.h"

namespace frontend::web {
namespace {

using render::FixedStepClock;

constexpr const char* kCanvas = "#canvas";
// The drawing buffer follows the canvas's CSS size times the device's pixel ratio, but a 3×
// phone screen would draw nine times the pixels of its CSS size: at most 1.5 pixels a CSS pixel
// and 1920 pixels across keep the UI sharp and the frame affordable.
constexpr double kMaxPixelRatio = 1.5;
constexpr int kMaxBufferWidth = 1920;
// While the autopilot plays for the browser test, frames are stepped for this long per display
// frame, as headless play does.
constexpr double kFastBudgetMs = 12;
constexpr const char* kTracePath = "/trace.jsonl";

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

WebApp::WebApp(const Options& options) : options_(options) {}

WebApp::~WebApp() {
  watching_.reset();
  replays_.reset();
  engine_.SetInputSource(nullptr);
  if (trace_) std::fclose(trace_);
}

bool WebApp::Start(std::string& error) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  a.alpha = EM_FALSE;
  a.depth = EM_TRUE;
  a.stencil = EM_FALSE;
  a.antialias = EM_TRUE;  // smooth edges; a phone's tiled GPU resolves the samples almost for free
  a.premultipliedAlpha = EM_FALSE;
  a.preserveDrawingBuffer = EM_FALSE;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &a);
  if (context_ <= 0) {
    error = "this browser has no WebGL 2";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  Resize();
  renderer_ = std::make_unique<render::FrameRenderer>();
  if (!renderer_->Init()) {
    error = "the renderer could not start";
    return false;
  }
  input_.Listen();
  if (!options_.mute) WebAudio::Attach(engine_);

  // The trace of the page's matches, read by the browser test and the figures.
  trace_ = std::fopen(kTracePath, "w");
  // A shared link's match (the page wrote it to a file) is played at once, then the title page;
  // its trace carries the recording's seed.
  std::optional<session::MatchRecording> shared;
  std::string sharedError;
  if (options_.replay) shared = session::LoadRecording(*options_.replay, sharedError);
  recorder_ = std::make_unique<session::MatchRecorder>(
      engine_, shared ? shared->seed : options_.seed.value_or(0), trace_);
  // The trace is of the matches played: what a replay loads is not part of it.
  // A shared link's replay is the page's match and is traced as one.
  engine_.scenes().onSceneLoaded = [this](int index) {
    if (!watchingNow_ || options_.replay) recorder_->OnSceneLoaded(index);
  };
  engine_.SetInputSource(pilot_on_ ? static_cast<engine::InputSource*>(pilot_.get()) : &input_);
  replays_ = std::make_unique<session::ReplayRecorder>(engine_, options_.seed.value_or(0));
  watching_ = std::make_unique<session::ReplaySession>(engine_, replays_.get());
  watching_->SetDevice(&input_);
  // A shared link's replay is the page's match: the frames it steps itself are traced too.
  watching_->afterFrame = [this] {
    if (options_.replay) recorder_->AfterFrame();
  };
  watching_->onPlaying = [this](bool on) {
    watchingNow_ = on;
    input_.Reset();
  };
  // SHARE: the page packs the text into a link and hands it to the share sheet or the clipboard.
  watching_->share = [](const std::string& text) {
    const int how = EM_ASM_INT(
        { return Module.cricketPage && Module.cricketPage.shareReplay ? Module.cricketPage.shareReplay(UTF8ToString($0)) : 2; },
        text.c_str());
    return std::string(how == 0 ? "Sharing the link to this match"
                       : how == 1 ? "The link to this match is copied"
                                  : "This browser cannot share the link");
  };
  engine_.LoadSceneNow(0);
  if (shared)
    watching_->PlayThenTitle(std::move(*shared));
  else if (options_.replay)
    watching_->SayWhenShown("This replay link cannot be played: " + sharedError);
  return true;
}

// Called every frame, so a resized window or a turned phone needs no event. An 844 × 390 canvas at
// ratio 3 is held to 1.5 and gets 1266 × 585; 1600 × 900 at ratio 2 comes to 2400 × 1350 and is
// then cut to 1920 × 1080.
void WebApp::Resize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  if (w < 1 || h < 1) w = h = 1;
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  int bw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  int bh = std::max(1, static_cast<int>(std::lround(h * ratio)));
  if (bw > kMaxBufferWidth) {
    bh = std::max(1, static_cast<int>(std::lround(bh * static_cast<double>(kMaxBufferWidth) / bw)));
    bw = kMaxBufferWidth;
  }
  // Assigning a canvas's size resets its drawing buffer even if the value is the same, so this
  // happens only on a change.
  if (bw != buf_w_ || bh != buf_h_) {
    emscripten_set_canvas_element_size(kCanvas, bw, bh);
    buf_w_ = bw;
    buf_h_ = bh;
  }
  css_w_ = w;
  css_h_ = h;
  input_.SetSizes(w, h, bw, bh);
  engine_.SetScreenSize(bw, bh);
  // Held upright the page shows "turn your phone" over the game, which waits.
  const bool portrait = h > w;
  // Reached on a turn, not every frame. After the reset, a finger held through the turn is no
  // longer followed and has to touch again.
  if (portrait != portrait_) {
    if (portrait) input_.Reset();
    EM_ASM({ if (Module.cricketPage) Module.cricketPage.setPortrait($0); }, portrait);
  }
  portrait_ = portrait;
}

void WebApp::SetHidden(bool hidden) {
  if (hidden) input_.Reset();
  // Back from the background: the game goes on from where it stood, owing no time.
  if (!hidden && hidden_) last_ = -1;
  hidden_ = hidden;
}

void WebApp::SetAutopilot(bool on, const std::string& until, bool touches) {
  if (!pilot_) {
    std::string error;
    pilot_ = session::MakeAutopilot(engine_, options_, options_.seed.value_or(0), error);
    if (!pilot_) return;
  }
  pilot_on_ = on;
  pilot_touches_ = on && touches;
  fast_ = on;
  until_ = on ? until : "";
  until_matches_ = recorder_->matchesCompleted();
  until_deliveries_ = static_cast<int>(recorder_->deliveries().size());
  input_.Reset();
  engine_.SetInputSource(on && !pilot_touches_ ? static_cast<engine::InputSource*>(pilot_.get()) : &input_);
}

void WebApp::TouchAsPilot() {
  engine::InputFrame f;
  pilot_->Poll(f);
  // The drawing buffer's pixel (y up) as the canvas's CSS pixel (y down): WebInput maps it back.
  const engine::Vec2 p = f.pointerPosition;
  const double x = p.x * css_w_ / buf_w_, y = (buf_h_ - p.y) * css_h_ / buf_h_;
  auto touch = [&](int kind) {
    EM_ASM({ Module.cricketPage.pilotTouch($0, $1, $2); }, kind, x, y);
    pilot_touched_ = p;
  };
  if (f.pointerDown)
    touch(0);
  else if (f.pointerHeld && (p.x != pilot_touched_.x || p.y != pilot_touched_.y))
    touch(1);
  if (f.pointerUp) touch(2);
  if (f.backPressed) EM_ASM({ Module.cricketPage.pilotBack(); });
}

void WebApp::SetFast(bool on) { fast_ = on; }

void WebApp::Step() {
  // The autopilot looks at what the last step left, as it does when the engine polls it.
  if (pilot_on_ && pilot_touches_ && !watchingNow_) TouchAsPilot();
  engine_.Step(static_cast<float>(FixedStepClock::kStepSeconds));
  // The frame just stepped is traced before a replay steps frames of its own (2x, 4x, SKIP).
  const bool traced = !watchingNow_ || options_.replay;
  if (traced) recorder_->AfterFrame();
  watching_->AfterStep();
  if (!traced) return;
  if (trace_) std::fflush(trace_);
  if (fast_ && HandBackDue()) SetAutopilot(false);
}

bool WebApp::HandBackDue() const {
  return session::HandBackDue(until_, until_matches_, until_deliveries_, *recorder_);
}

void WebApp::Frame() {
  if (quit_) return;
  const double start = NowSeconds();
  Resize();
  const bool first = stats_.frames() == 0;
  const double real = last_ < 0 ? FixedStepClock::kStepSeconds : start - last_;
  last_ = start;
  if (first) {
    Step();
  } else if (hidden_ || portrait_) {
    // Waiting: no game time passes and none is owed afterwards.
  } else if (fast_) {
    // The browser test's fast stretch: as many steps as fit in the budget.
    while (fast_ && !engine_.quitRequested() && (NowSeconds() - start) * 1000 < kFastBudgetMs) Step();
  } else {
    for (int n = clock_.Advance(real); n > 0 && !engine_.quitRequested(); --n) Step();
  }
  const double stepped = NowSeconds();
  renderer_->Draw(engine_, buf_w_, buf_h_, engine_.unscaledTime(), render_stats_);
  const double drawn = NowSeconds();
  stats_.AddFrame(drawn - start, stepped - start, drawn - stepped, render_stats_.drawCalls,
                 render_stats_.drawScale);
  if (first) {
    stats_.FirstFrameDrawn(NowSeconds());  // performance.now(): since the navigation began
    EM_ASM({ if (Module.cricketPage) Module.cricketPage.firstFrame(); });
  }
  if (engine_.quitRequested()) {
    // The player chose to leave on the exit page.
    quit_ = true;
    engine_.SetInputSource(nullptr);
    WebAudio::Detach();
    EM_ASM({ if (Module.cricketPage) Module.cricketPage.leave(); });
    emscripten_cancel_main_loop();
  }
}

session::DeviceFacts WebApp::Device() const {
  session::DeviceFacts device;
  device.autopilot = pilot_on_;
  device.portrait = portrait_;
  device.bufferWidth = buf_w_;
  device.bufferHeight = buf_h_;
  device.cssWidth = css_w_;
  device.cssHeight = css_h_;
  if (watching_ && watching_->playing()) {
    device.replaySpeed = watching_->speed();
    device.replayNextRunUp = watching_->nextRunUp().value_or(-1);
  }
  return device;
}

std::string WebApp::TestState() { return session::StateProbe(engine_, *recorder_, Device()); }

std::string WebApp::TestTexts() { return session::ShownTexts(engine_, Device()); }

}  // namespace frontend::web
