#pragma once
// The command line of `cricket`. Every option is validated; a bad one is reported in one line
// naming it and what it allows, and the program exits with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

// A moment of a run named by what happens in it rather than by the second it comes at:
// the `occurrence`th time `name` happens (a clip's event, a page, a kind of delivery; see
// frontend/session/moment_watch.h) on the page `where` or to a figure whose name starts with
// it (empty: anywhere), and `after` seconds of game time past it.
struct Moment {
  std::string name;
  std::string where;
  int occurrence = 1;
  double after = 0;
};

// "NAME[@WHERE][:N][+SECONDS]" (N from 1, SECONDS from 0): false, with `why` set, when it is
// not one.
bool ParseMoment(const std::string& text, Moment& out, std::string& why);

// A fixed bowling plan for the autopilot: the same delivery every ball (tools/balance's plan
// table). `bar`: where it stops the force bar, 0 to 1 (0.885 and above a no ball); `length`: the
// aiming mark's z, 6 (a good length) to 11.5 (his feet); `line`: the mark's x from the stumps'.
struct BowlPlan {
  double bar = 0.86, length = 10.5, line = 0;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::string> prefsPath;  // none: headless uses a fresh memory store
  std::optional<std::uint64_t> seed;     // none: from the clock
  std::optional<std::string> adUnitId;   // none: the test ad unit

  // Match set-up for the autopilot; what is not given it chooses at random from the seed.
  std::optional<int> overs;       // 2, 5, 10, 20 or 50
  std::optional<int> difficulty;  // 1 easy, 2 medium, 3 hard
  std::optional<std::string> team;
  std::optional<std::string> opponent;
  std::optional<int> stadium;    // 1 to 3
  std::optional<int> matchType;  // 1 to 3 (3: the whites of a test match)
  int matches = 1;
  bool tournament = false;  // headless: a whole tournament of the ten teams
  std::optional<std::string> challenge;  // the daily challenge of this date, "YYYY-MM-DD"
  double skill = 0.7;  // how well the autopilot times and aims, 0 to 1
  std::optional<BowlPlan> bowlPlan;  // none: it bowls by its skill
  int pilotHomeAt = 0, pilotRestartAt = 0;  // the autopilot's detours (Autopilot::SetDetours)
  std::optional<std::string> tracePath;
  std::optional<std::string> statsPath;  // the run's balance figures (tools/balance)
  std::optional<std::string> reachPath;  // how many deliveries got to the batsman (tools/dead_balls)
  std::optional<std::string> audioOutPath;  // headless: the sound the game plays, as a WAV file
  bool quiet = false;
  bool verbose = false;  // every log line of the game to stderr

  // Desktop window.
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;
  std::optional<std::string> screenshotPath;  // write a PNG of the frame at `screenshotAt`, then quit
  double screenshotAt = 0;                    // seconds of game time
  std::optional<Moment> screenshotWhen;       // instead of `screenshotAt`: at a named moment
  bool autopilot = false;                     // the autopilot plays your side in the window

  // Replays: a recorded match played again (its id in the store, or a file of its text), and
  // a recorded match written out as text.
  std::optional<std::string> replay;
  std::optional<std::string> exportReplayId, exportReplayPath;
};

struct ParseResult {
  Options options;
  std::string error;  // one line naming the option, empty when the command line is fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace frontend
