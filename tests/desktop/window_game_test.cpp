// The real game binary in a window: started, looked at, clicked and closed as a player would.
// The ctest entry runs these under Xvfb and names the binary in CRICKET_BINARY.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include <sqlite3.h>

#include "frontend/desktop/desktop_app.h"
#include "match_state/game_data.h"
#include "match_state/match_resume.h"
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

// What the store of a running or killed game holds under `key` (the game's writes are committed
// one by one, so a reader beside it sees each as it lands); `fallback` when it is not there.
std::string StoreValue(const std::string& file, std::string_view key, const std::string& fallback = "") {
  sqlite3* db = nullptr;
  std::string value = fallback;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return value;
}

// The counts of the first innings a resumed match must come back to.
struct Innings {
  std::string balls, runs, wickets;
  bool operator==(const Innings&) const = default;
};
Innings FirstInnings(const std::string& file) {
  return {StoreValue(file, GameData::TotalBallKey(1)), StoreValue(file, GameData::TotalScoreKey(1)),
          StoreValue(file, GameData::TotalWicketKey(1))};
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

// A window killed in the middle of an over (a crash, a killed process) loses nothing of the
// match: started again, the title page offers CONTINUE, and a click on it goes back to the
// delivery in progress with the counts the killed window had in its store.
TEST_F(WindowGame, KilledInTheMiddleOfAnOverTheNextStartContinuesWithTheScore) {
  const engine::UiRect resume = ContinueRect();
  ASSERT_GT(resume.size.x, 0) << "no " << kContinueButton << " on the title page with a match kept";
  const std::string store = dir_ + "/prefs.db";
  Innings kept;
  {
    // The autopilot bowls for the player (seed 7 bowls first) until the third ball is prepared.
    ChildProcess first(Command({"--autopilot", "--seed", "7", "--overs", "2"}), dir_, log_);
    ASSERT_TRUE(first.started());
    auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    int status;
    while (std::stoi(StoreValue(store, GameData::TotalBallKey(1), "0")) < 3 &&
           std::chrono::steady_clock::now() < end && !first.Ended(status))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(PlayedHeadless()) << "the game found no display and played headless";
    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(30), 128 + SIGKILL);
    ASSERT_EQ(StoreValue(store, MatchResume::kInProgress), "1") << ReadFile(log_);
    ASSERT_EQ(StoreValue(store, MatchResume::kScene), "Game");
    kept = FirstInnings(store);
    ASSERT_EQ(kept.balls, "3") << "the third ball was not reached:\n" << ReadFile(log_);
    if (StoreValue(store, MatchResume::kDeliveryPrepared) == "1") {
      // Killed with the third ball prepared or in the air: it is bowled again from the counts
      // its preparation left ("ball,balls,runs,wickets,...").
      std::stringstream counts(StoreValue(store, MatchResume::kCounts));
      std::string ball;
      std::getline(counts, ball, ',');
      std::getline(counts, kept.balls, ',');
      std::getline(counts, kept.runs, ',');
      std::getline(counts, kept.wickets, ',');
    } else {
      kept.balls = "4";  // the third was booked: the fourth is prepared on CONTINUE
    }
  }

  ChildProcess again(Command({}), dir_, log_);
  ASSERT_TRUE(again.started());
  std::string window = FindWindow(again, 60);
  ASSERT_FALSE(window.empty()) << "no window titled Cricket appeared";
  RunTool({"xdotool", "windowfocus", "--sync", window});
  const std::string title = ScreenshotAtGameTime(4.5, 120);
  ASSERT_FALSE(title.empty()) << "no picture of the title page:\n" << ReadFile(log_);
  const engine::Vec2 c = resume.center();
  RunTool({"xdotool", "mousemove", "--window", window, std::to_string(static_cast<int>(c.x)),
           std::to_string(static_cast<int>(720 - c.y)), "click", "1"});
  ASSERT_FALSE(ScreenshotAtGameTime(0, 60).empty());
  // The match scene's loading and the bowler's view (the field in view, the force bar waiting).
  const std::string match = ScreenshotAtGameTime(lastShotTime_ + 4, 120);
  ASSERT_FALSE(match.empty()) << "no picture after CONTINUE:\n" << ReadFile(log_);
  const PngImage before = PngImage::Load(title), after = PngImage::Load(match);
  EXPECT_GT(MeanDifference(before, after, resume), 20) << "CONTINUE still there: " << match;
  // The bowler's view: grass beside the pitch, where the title page has none.
  long green = 0, pixels = 0;
  for (int y = 150; y < 420; y += 4)
    for (int x = 150; x < 400; x += 4, ++pixels) {
      const Rgb p = after.At(x, y);
      if (p.g > p.r + 10 && p.g > p.b + 10) ++green;
    }
  EXPECT_GT(green, pixels / 3) << "no field in the middle of " << match;

  again.Signal(SIGTERM);
  EXPECT_EQ(again.Wait(30), 0);
  // The delivery in progress is prepared again over the same counts: nothing bowled twice or lost.
  EXPECT_EQ(FirstInnings(store), kept);
  EXPECT_EQ(StoreValue(store, MatchResume::kInProgress), "1");
  if (const char* keep = std::getenv("CRICKET_PICTURES_DIR"))
    std::filesystem::copy_file(match, std::string(keep) + "/continue_after_kill.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace frontend::desktop
