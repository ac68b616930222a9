// The real game binary in a window: started, looked at, clicked and closed as a player would.
// The ctest entry runs these under Xvfb and names the binary in CRICKET_BINARY.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "frontend/desktop/desktop_app.h"
#include "tests/desktop/child_process.h"
#include "tests/desktop/menu_layout.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

bool WaitForFile(const std::string& path, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Exists(path)) {
      // Let the writer finish the file.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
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

  std::string binary_, dir_, log_;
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

  // The loader's 3 s and the title page's entrance, with room for a slow sanitizer build.
  std::this_thread::sleep_for(std::chrono::seconds(9));
  RunTool({"xdotool", "key", "F12"});
  ASSERT_TRUE(WaitForFile(dir_ + "/screenshot-1.png", 30));
  std::string x = std::to_string(static_cast<int>(layout.play.x));
  std::string y = std::to_string(static_cast<int>(720 - layout.play.y));  // X counts from the top
  RunTool({"xdotool", "mousemove", "--window", window, x, y, "click", "1"});
  std::this_thread::sleep_for(std::chrono::seconds(4));
  RunTool({"xdotool", "key", "F12"});
  ASSERT_TRUE(WaitForFile(dir_ + "/screenshot-2.png", 30));
  ExpectMatchPageOpened(layout, PngImage::Load(dir_ + "/screenshot-1.png"),
                        PngImage::Load(dir_ + "/screenshot-2.png"));

  // The window manager's close button and a desktop's log-out both arrive as a quit request.
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(30), 0);
}

}  // namespace
}  // namespace frontend::desktop
