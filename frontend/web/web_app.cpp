#include "frontend/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "frontend/headless/headless_run.h"
#include "frontend/headless/json_line.h"
#include "frontend/web/web_audio.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "squad/other_pages.h"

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
  a.antialias = EM_FALSE;  // as the desktop window: the same picture, and cheaper on a phone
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
  recorder_ = std::make_unique<headless::MatchRecorder>(engine_, options_.seed.value_or(0), trace_,
                                                       nullptr, true);
  engine_.scenes().onSceneLoaded = [this](int index) { recorder_->OnSceneLoaded(index); };
  engine_.SetInputSource(pilot_on_ ? static_cast<engine::InputSource*>(pilot_.get()) : &input_);
  engine_.LoadSceneNow(0);
  return true;
}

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

void WebApp::SetAutopilot(bool on, const std::string& until) {
  if (!pilot_) {
    std::string error;
    pilot_ = headless::MakeAutopilot(engine_, options_, options_.seed.value_or(0), error);
    if (!pilot_) return;
  }
  pilot_on_ = on;
  fast_ = on;
  until_ = on ? until : "";
  until_matches_ = recorder_->matchesCompleted();
  input_.Reset();
  engine_.SetInputSource(on ? static_cast<engine::InputSource*>(pilot_.get()) : &input_);
}

void WebApp::Step() {
  engine_.Step(static_cast<float>(FixedStepClock::kStepSeconds));
  recorder_->AfterFrame();
  if (trace_) std::fflush(trace_);
  if (fast_ && HandBackDue()) SetAutopilot(false);
}

bool WebApp::HandBackDue() const {
  auto wants = [this](const char* word) {
    return ("|" + until_ + "|").find(std::string("|") + word + "|") != std::string::npos;
  };
  if (wants("match") && recorder_->matchesCompleted() > until_matches_) return true;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return false;
  return (wants("bowl") && gm->isBowling && gm->startForceBar) ||
         (wants("bat") && !gm->isBowling && gm->startThrow);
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
  stats_.AddFrame(drawn - start, stepped - start, drawn - stepped, render_stats_.drawCalls);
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

std::string WebApp::TestState() {
  using headless::JsonLine;
  JsonLine s;
  s.Add("scene", engine_.scenes().activeSceneName());
  s.Add("frame", engine_.frameCount());
  s.AddSeconds("t", engine_.time());
  s.Add("coins", GameData::GetCoins());
  s.Add("overs", GameData::GetCurrentOvers());
  s.Add("difficulty", GameData::GetCurrentDifficulty());
  s.Add("team", GameData::GetYourCurrentTeam());
  s.Add("opponent", GameData::GetOppCurrentTeam());
  s.Add("inning", GameData::currentInning);
  s.Add("action", OtherPages::action);
  s.Add("page", Menu::instance ? Menu::instance->currentPage : std::string());
  s.Add("squad", OtherPages::intance.get() != nullptr);
  s.Add("deliveries", static_cast<int>(recorder_->deliveries().size()));
  s.Add("matches", recorder_->matchesCompleted());
  s.Add("autopilot", pilot_on_);
  s.Add("portrait", portrait_);
  s.Add("bufferWidth", buf_w_);
  s.Add("bufferHeight", buf_h_);
  if (GameManager* gm = GameManager::instance.get()) {
    s.Add("bowling", gm->isBowling);
    s.Add("forceBar", gm->startForceBar);
    s.Add("barMilli", gm->forceBar_Fill ? static_cast<int>(gm->forceBar_Fill->fillAmount * 1000) : 0);
    s.Add("throwing", gm->startThrow);
    s.Add("swipeHint", gm->swipeToHitPage && gm->swipeToHitPage->activeInHierarchy());
    s.Add("needleRunning", !gm->stopSwipeTimingNeedle);
    int needle = 0;
    if (gm->ball && gm->bowlerSideStump && gm->batsmanSideStump) {
      const engine::Vec3 stump = gm->batsmanSideStump->position();
      needle = static_cast<int>(match_rules::NeedleFor(
          engine::Vec3::Distance(gm->ball->node()->position(), stump),
          engine::Vec3::Distance(gm->bowlerSideStump->position(), stump)));
    }
    s.Add("needle", needle);
    s.Add("deliveriesEnded", gm->deliveriesEnded);
    std::string hints;
    for (engine::Node* hint : {gm->tapToStopHand, gm->moveTargetHand, gm->moveBatsmanHand, gm->swipeToHitPage})
      if (hint && hint->activeInHierarchy()) hints += (hints.empty() ? "" : "|") + hint->name;
    s.Add("hints", hints);
  }
  if (OtherPages* op = OtherPages::intance.get()) {
    const std::string mine = GameData::GetYourCurrentTeam();
    const bool batsmen = op->batsmanSelection && op->batsmanSelection->activeInHierarchy() &&
                         GameData::GetCurrentInningCountry() == mine;
    const bool bowler = op->bowlerSelection && op->bowlerSelection->activeInHierarchy() &&
                        GameData::GetOtherInningCountry() == mine;
    s.Add("sheet", batsmen ? "batsmen" : bowler ? "bowler" : "");
    s.Add("reward", op->rewardPanel && op->rewardPanel->activeInHierarchy());
  }
  // Every button a tap would reach now, at its place in CSS pixels of the page (origin top left).
  std::string buttons;
  auto* ui = engine_.FindSystem<engine::UiEventSystem>();
  const double sx = css_w_ / std::max(1, buf_w_), sy = css_h_ / std::max(1, buf_h_);
  for (engine::Button* b : engine_.FindComponents<engine::Button>()) {
    if (!b->IsClickable()) continue;
    const engine::Vec2 c = engine::ScreenCenterOf(*b->node());
    if (ui && ui->ButtonAt(c) != b) continue;
    const engine::UiRect r = engine::ScreenRectOf(*b->node());
    const engine::Node* parent = b->node()->parent();
    JsonLine j;
    j.Add("name", b->node()->name);
    j.Add("parent", parent ? parent->name : std::string());
    j.Add("x", static_cast<int>(std::lround(c.x * sx)));
    j.Add("y", static_cast<int>(std::lround((buf_h_ - c.y) * sy)));
    j.Add("w", static_cast<int>(std::lround(r.size.x * sx)));
    j.Add("h", static_cast<int>(std::lround(r.size.y * sy)));
    if (!buttons.empty()) buttons += ',';
    buttons += j.str();
  }
  std::string out = s.str();
  out.pop_back();
  return out + ",\"buttons\":[" + buttons + "]}";
}

}  // namespace frontend::web
