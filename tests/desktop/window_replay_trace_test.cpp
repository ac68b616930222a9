// A match the autopilot plays in a real window, its gestures sent as the window's own mouse
// events (SDL's event queue, then the window's input as a player's mouse goes), with a HOME and
// a RESTART on the way: WATCHed again in the window and replayed headless in the same game, each
// replay's trace is the window match's stretch of the window's trace, byte for byte. A table of
// seeds and difficulties, each a match with no balls and wickets among its deliveries.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recorder.h"
#include "frontend/session/replay_session.h"
#include "frontend/session/state_probe.h"
#include "match_state/match_records.h"
#include "tests/support/match_stretches.h"

namespace frontend::desktop {
namespace {

std::string TempFile(const std::string& stem) {
  return ::testing::TempDir() + "cricket_" + stem + "_" + std::to_string(getpid());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The autopilot's input as a mouse on the window: after each step its next frame becomes the
// motion, button and Escape events a player's mouse and keyboard would put in SDL's queue, and
// the window's frame loop hands them to the game by its own input path in the next frame.
class PilotAsMouse {
 public:
  explicit PilotAsMouse(engine::InputSource& pilot) : pilot_(pilot) {}

  void AfterStep() {
    engine::InputFrame f;
    pilot_.Poll(f);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Drawable pixels with y up, as the window's points with y down.
    const int x = static_cast<int>(std::lround(f.pointerPosition.x * ww / dw));
    const int y = static_cast<int>(std::lround((dh - f.pointerPosition.y) * wh / dh));
    const Uint32 id = SDL_GetWindowID(window);
    if (x != x_ || y != y_) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = f.pointerHeld ? SDL_BUTTON_LMASK : 0;
      SDL_PushEvent(&e);
      x_ = x;
      y_ = y;
    }
    auto button = [&](Uint32 type) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    };
    if (f.pointerDown) button(SDL_MOUSEBUTTONDOWN);
    if (f.pointerUp) button(SDL_MOUSEBUTTONUP);
    if (f.backPressed) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.windowID = id;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
    }
  }

 private:
  engine::InputSource& pilot_;
  int x_ = -1, y_ = -1;
};

// A RESTART loads the match scene again straight from the match scene.
bool GameSceneLoadedTwiceRunning(const std::string& trace) {
  std::string previous;
  for (const std::string& line : test_support::TraceLines(trace)) {
    if (line.find("\"event\":\"scene\"") == std::string::npos) continue;
    const bool game = line.find("\"scene\":\"Game\"") != std::string::npos;
    if (game && previous.find("\"scene\":\"Game\"") != std::string::npos) return true;
    previous = line;
  }
  return false;
}

int MenuLoads(const std::string& trace) {
  int n = 0;
  for (const std::string& line : test_support::TraceLines(trace))
    n += line.find("\"event\":\"scene\"") != std::string::npos &&
         line.find("\"scene\":\"Menu\"") != std::string::npos;
  return n;
}

struct Case {
  std::uint64_t seed;
  const char* difficulty;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "seed " << c.seed << " " << c.difficulty; }

const Case kCases[] = {{10, "easy"}, {10, "medium"}, {10, "hard"},
                       {11, "easy"}, {11, "medium"}, {11, "hard"}};

// The table as a whole has no balls and wickets to replay (any one match may have neither).
class WindowReplayTrace : public ::testing::TestWithParam<Case> {
 public:
  static void TearDownTestSuite() {
    if (played_ != std::size(kCases)) return;  // a filter ran part of the table
    EXPECT_NE(matches_.find("\"noBall\":true"), std::string::npos) << "no no ball in the table";
    EXPECT_TRUE(matches_.find("\"wicket\":\"bowled\"") != std::string::npos ||
                matches_.find("\"wicket\":\"caught\"") != std::string::npos)
        << "no wicket in the table";
  }

 protected:
  static void Played(const std::string& match) {
    ++played_;
    matches_ += match;
  }

 private:
  static inline size_t played_ = 0;
  static inline std::string matches_;
};

frontend::Options OptionsOf(std::vector<std::string> args) {
  frontend::ParseResult parsed = frontend::ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

// Steps the window, one step a frame and nothing drawn, until `done`; then one picture.
int RunWindowUntil(engine::Engine& e, const std::function<void()>& afterStep,
                   const std::function<bool()>& done) {
  frontend::Options o;
  o.mute = true;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshotPath = TempFile("replay_trace") + ".png";
  const int status = Run(e, o, nullptr, afterStep, [&]() -> std::optional<double> {
    if (done()) return e.time();
    return std::nullopt;
  });
  std::remove(o.screenshotPath->c_str());
  return status;
}

TEST_P(WindowReplayTrace, EachReplayIsTheWindowMatchByteForByte) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  const Case c = GetParam();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  content::ResetSessionState();
  engine::Random::InitState(c.seed);
  engine::Engine e;
  content::RegisterScenes(e);

  // The match: the first left by HOME after two deliveries, the second restarted after three.
  const frontend::Options play =
      OptionsOf({"--autopilot", "--overs", "2", "--seed", std::to_string(c.seed), "--difficulty",
                 c.difficulty, "--pilot-home", "2", "--pilot-restart", "3"});
  std::string error;
  std::unique_ptr<session::Autopilot> pilot = session::MakeAutopilot(e, play, c.seed, error);
  ASSERT_TRUE(pilot) << error;
  PilotAsMouse mouse(*pilot);
  const std::string playedPath = TempFile("window_played");
  std::FILE* playedFile = std::fopen(playedPath.c_str(), "w");
  ASSERT_NE(playedFile, nullptr);
  session::ReplayRecorder replays(e, c.seed);
  {
    session::MatchRecorder recorder(e, c.seed, playedFile);
    e.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    e.LoadSceneNow(0);
    const double bound = headless::MatchTimeBound(2) * 2;
    EXPECT_EQ(RunWindowUntil(e, [&] {
                recorder.AfterFrame();
                mouse.AfterStep();
              }, [&] { return recorder.matchesCompleted() >= 1 || e.time() > bound; }),
              0);
    ASSERT_EQ(recorder.matchesCompleted(), 1)
        << "the window match did not finish by " << bound << " s; the game stands at "
        << session::StateProbe(e, recorder, {});
    recorder.Finish();
    e.scenes().onSceneLoaded = nullptr;
  }
  replays.Finish();
  std::fclose(playedFile);
  const std::string played = ReadAll(playedPath);
  std::remove(playedPath.c_str());
  const std::vector<std::string> stretches = test_support::MatchStretches(played);
  ASSERT_EQ(stretches.size(), 1u) << played;
  const std::string& match = stretches[0];
  EXPECT_GT(match.size(), 5000u);
  // The detours were taken: the menu came from the loader, after HOME and after the result; the
  // match scene loaded again from itself.
  EXPECT_EQ(MenuLoads(played), 3) << "no HOME";
  EXPECT_TRUE(GameSceneLoadedTwiceRunning(match)) << "no RESTART";
  Played(match);
  ASSERT_NE(replays.lastKept(), 0);
  const std::string id = std::to_string(replays.lastKept());

  // The replay in the window, as `cricket --replay ID` plays it: the recording is the input of
  // the window's own frame loop (its frames stepped, not drawn).
  {
    std::optional<session::MatchRecording> recording = session::LoadRecording(id, error);
    ASSERT_TRUE(recording) << error;
    const std::string path = TempFile("window_replayed");
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    session::MatchRecorder recorder(e, recording->seed, file);
    e.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    session::ReplaySession watching(e, &replays);
    watching.afterFrame = [&] { recorder.AfterFrame(); };
    watching.PlayAndQuit(std::move(*recording));
    bool ended = false;
    RunWindowUntil(e, [&] {
      watching.AfterStep();
      recorder.AfterFrame();
      ended = ended || !watching.playing();
    }, [&] { return ended; });
    EXPECT_EQ(watching.message(), "");
    recorder.Finish();
    e.scenes().onSceneLoaded = nullptr;
    std::fclose(file);
    EXPECT_EQ(ReadAll(path), match);
    std::remove(path.c_str());
  }

  // The same recording headless, in the game that has played it twice now.
  const std::string path = TempFile("headless_replayed");
  testing::internal::CaptureStdout();
  EXPECT_EQ(headless::RunReplay(e, OptionsOf({"--headless", "--replay", id, "--trace", path, "--quiet"})), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadAll(path), match);
  std::remove(path.c_str());
  engine::RenderSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(SeedsAndDifficulties, WindowReplayTrace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return "seed" + std::to_string(i.param.seed) + "_" + i.param.difficulty;
                         });

}  // namespace
}  // namespace frontend::desktop
