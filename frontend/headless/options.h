#pragma once
// The command line of `cricket`. Every option is validated; a bad one is reported in one line
// naming it and what it allows, and the program exits with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::string> prefsPath;  // none: headless uses a fresh memory store
  std::optional<std::uint64_t> seed;     // none: from the clock
  double runSeconds = 0;                 // 0: until the game quits (or the frontend's own end)

  // Desktop window.
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;
  std::optional<std::string> screenshotPath;  // write a PNG of the frame at `screenshotAt`, then quit
  double screenshotAt = 0;                    // seconds of game time
  bool autopilot = false;                     // the autopilot plays your side in the window
};

struct ParseResult {
  Options options;
  std::string error;  // one line naming the option, empty when the command line is fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace frontend
