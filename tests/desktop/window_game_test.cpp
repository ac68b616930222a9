// The real game binary in a window: started, looked at, clicked and closed as a player would.
// The ctest entry runs these under Xvfb and names the binary in CRICKET_BINARY.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>

#include "frontend/desktop/desktop_app.h"
#include "tests/desktop/child_process.h"
#include "tests/desktop/menu_layout.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

// The game time the game printed for its screenshot `name` ("screenshot NAME at T s"), once the
// line is there: it is printed after the file is written.
std::optional<double> ShotTime(const std::string& log, const std::string& name) {
  const std::string text = ReadFile(log);
  const std::string head = "screenshot " + name + " at ";
  const size_t at = text.find(head);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(text.c_str() + at + head.size(), nullptr);
}

class WindowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("CRICKET_BINARY");
    if (!bin || !*bin) GTEST_SKIP() << "CRICKET_BINARY is not set (the ctest entry sets it)";
    ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
    binary_ = bin;
    char tmpl[] = "/tmp/cricket_window_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    log_ = dir_ + "/game.log";
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) {
      std::string cmd = "rm -rf '" + dir_ + "'";
      (void)std::system(cmd.c_str());
    } else if (!dir_.empty()) {
      std::printf("game log and pictures kept in %s\n%s\n", dir_.c_str(), ReadFile(log_).c_str());
    }
  }
  std::vector<std::string> Command(std::vector<std::string> extra) const {
    std::vector<std::string> argv{binary_, "--window", "1280x720", "--mute", "--prefs", dir_ + "/prefs.db"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  // The game plays a headless match instead when it finds no display, and prints its line.
  bool PlayedHeadless() const { return ReadFile(log_).find("No display here") != std::string::npos; }
  // The id of the game's window once it shows, or "" when the game ended first or took too long.
  std::string FindWindow(ChildProcess& game, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status;
    while (std::chrono::steady_clock::now() < end && !game.Ended(status)) {
      std::string id = RunTool({"xdotool", "search", "--name", "^Cricket$"}, 5);
      if (!id.empty()) return id.substr(0, id.find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return "";
  }

  // Presses the screenshot key until a picture shows the game at `gameTime` seconds or later
  // (the game prints each picture's game time); returns its file, or "" after `seconds` of
  // waiting. Each press waits for its own picture before the next.
  std::string ScreenshotAtGameTime(double gameTime, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      const std::string name = "screenshot-" + std::to_string(++shots_) + ".png";
      RunTool({"xdotool", "key", "F12"});
      std::optional<double> t;
      while (!(t = ShotTime(log_, name)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (t && *t >= gameTime) {
        lastShotTime_ = *t;
        return dir_ + "/" + name;
      }
    }
    return "";
  }

  std::string binary_, dir_, log_;
  int shots_ = 0;
  double lastShotTime_ = 0;
};

TEST_F(WindowGame, TimedScreenshotShowsAPictureAndQuitsWithStatusZero) {
  std::string shot = dir_ + "/opening.png";
  ChildProcess game(Command({"--screenshot", shot, "--at", "1"}), dir_, log_);
  ASSERT_TRUE(game.started());
  int status = game.Wait(90);
  ASSERT_FALSE(PlayedHeadless()) << "the game found no display and played headless:\n" << ReadFile(log_);
  EXPECT_EQ(status, 0) << ReadFile(log_);
  PngImage img = PngImage::Load(shot);
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  EXPECT_GT(img.DistinctColours(), 8) << "a flat picture";
}

// As a player would: wait for the title page, click Play where the layout puts it, see the match
// page come in, and close the window.
TEST_F(WindowGame, ClickingPlayOpensTheMatchPageAndClosingTheWindowQuitsCleanly) {
  Layout layout = MenuLayout();
  ASSERT_GT(layout.playRect.size.x, 0) << "no " << kPlayButton << " in the menu scene";
  ChildProcess game(Command({}), dir_, log_);
  ASSERT_TRUE(game.started());
  std::string window = FindWindow(game, 60);
  ASSERT_FALSE(PlayedHeadless()) << "the game found no display and played headless:\n" << ReadFile(log_);
  ASSERT_FALSE(window.empty()) << "no window titled Cricket appeared";
  RunTool({"xdotool", "windowfocus", "--sync", window});

  // The loader's 3 s and the title page's entrance (under a second), in the game's own time.
  const std::string title = ScreenshotAtGameTime(4.5, 120);
  ASSERT_FALSE(title.empty()) << "no picture of the title page:\n" << ReadFile(log_);
  std::string x = std::to_string(static_cast<int>(layout.play.x));
  std::string y = std::to_string(static_cast<int>(720 - layout.play.y));  // X counts from the top
  RunTool({"xdotool", "mousemove", "--window", window, x, y, "click", "1"});
  // The first picture after the click is at or after it; the match page is in a second later
  // (its slide takes 0.37 s).
  ASSERT_FALSE(ScreenshotAtGameTime(0, 60).empty());
  const std::string match = ScreenshotAtGameTime(lastShotTime_ + 1, 60);
  ASSERT_FALSE(match.empty()) << "no picture of the match page:\n" << ReadFile(log_);
  ExpectMatchPageOpened(layout, PngImage::Load(title), PngImage::Load(match));

  // The window manager's close button and a desktop's log-out both arrive as a quit request.
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(30), 0);
}

}  // namespace
}  // namespace frontend::desktop
