/*
 * Turns the command line into an Options value or one line of error text. ParseOptions walks the
 * arguments and looks each one up in the table from Specs, whose entries check a value, mostly
 * through the small parsers above it, and store it. A parser answers with a bool, an entry with
 * the tail of an error sentence or an empty string, and ParseOptions puts the option's name and
 * value in front. The walk ends at the first error, so later arguments are not looked at. The help
 * in UsageText is written by hand beside the table.
 */
#include "frontend/session/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "match_state/daily_challenge.h"

namespace frontend {
namespace {

// Accepts plain decimal digits only and the whole string must be used: "12x" stops at the x and
// fails, though `out` may already hold 12, so callers read it only after true. A number above the
// 64-bit range fails through `ec`.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// `lo` and `hi` must not be negative, since they are compared as unsigned values. `out` is written
// only on success.
bool ParseIntIn(const std::string& s, int lo, int hi, int& out) {
  std::uint64_t v;
  // The range is tested on the 64-bit value before it is narrowed: 4294967298 would become 2 as a
  // 32-bit int, but here it is still far above `hi` and is refused.
  if (!ParseU64(s, v) || v < static_cast<std::uint64_t>(lo) || v > static_cast<std::uint64_t>(hi)) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDouble(const std::string& s, double lo, double hi, double& out) {
  // strtod skips leading blanks, so " 1" has to be refused here. An empty string needs the test
  // too: strtod would return 0 with `end` at the string's end, and it would pass for a number.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end test refuses trailing text such as "5s", and isfinite refuses "nan", "inf" and
  // overflow such as "1e400". The limits themselves are allowed, and `out` keeps its old value on
  // failure, which is why entries may pass a field of Options directly.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Splits at the first lower-case x: "1280x720" gives "1280" and "720", while "640x480x2" fails
// because "480x2" is not a number. The width is stored before the height is checked, so after
// false `w` may have changed.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string::npos && ParseIntIn(s.substr(0, x), 320, 16384, w) &&
         ParseIntIn(s.substr(x + 1), 200, 16384, h);
}

std::string Lower(std::string s) {
  // tolower is defined only for unsigned char values and EOF, so the lambda takes its character as
  // unsigned char; a plain negative char must not reach it.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// One option: its name, whether it takes a value, and how to apply it (returning the error
// text after "option NAME: '<value>' ", or "" when fine).
struct OptionSpec {
  const char* name;
  bool takesValue;
  std::function<std::string(Options&, const std::string&)> apply;
};

// The table is built at the first call and returned by reference. ParseOptions relies on this when
// it takes begin() and end() from separate calls: both have to belong to the same vector.
const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", false, [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--headless", false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--seed", true,
       [](Options& o, const std::string& v) {
         std::uint64_t s;
         if (!ParseU64(v, s)) return std::string("is not a whole number from 0 to 18446744073709551615");
         o.seed = s;
         return std::string();
       }},
      {"--prefs", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a path");
         o.prefsPath = v;
         return std::string();
       }},
      {"--ad-unit", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not an ad unit id");
         o.adUnitId = v;
         return std::string();
       }},
      {"--overs", true,
       [](Options& o, const std::string& v) {
         int n;
         // The range check turns the text into a number and the list then picks the allowed
         // lengths: 3 lies within 2 to 50 but is refused by the second half.
         if (!ParseIntIn(v, 2, 50, n) || (n != 2 && n != 5 && n != 10 && n != 20 && n != 50))
           return std::string("is not one of 2, 5, 10, 20, 50");
         o.overs = n;
         return std::string();
       }},
      {"--difficulty", true,
       [](Options& o, const std::string& v) {
         std::string l = Lower(v);
         if (l == "easy") o.difficulty = 1;
         else if (l == "medium") o.difficulty = 2;
         else if (l == "hard") o.difficulty = 3;
         else return std::string("is not one of easy, medium, hard");
         return std::string();
       }},
      {"--team", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a team name");
         o.team = v;
         return std::string();
       }},
      {"--opponent", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a team name");
         o.opponent = v;
         return std::string();
       }},
      {"--stadium", true,
       [](Options& o, const std::string& v) {
         int n;
         if (!ParseIntIn(v, 1, 3, n)) return std::string("is not one of 1, 2, 3");
         o.stadium = n;
         return std::string();
       }},
      {"--match-type", true,
       [](Options& o, const std::string& v) {
         int n;
         if (!ParseIntIn(v, 1, 3, n)) return std::string("is not one of 1, 2, 3");
         o.matchType = n;
         return std::string();
       }},
      {"--matches", true,
       [](Options& o, const std::string& v) {
         int n;
         if (!ParseIntIn(v, 1, 100000, n)) return std::string("is not a number of matches from 1 to 100000");
         o.matches = n;
         return std::string();
       }},
      {"--challenge", true,
       [](Options& o, const std::string& v) {
         // DayNumber serves only as the test here; the date is kept as the text that was typed.
         if (!daily_challenge::DayNumber(v)) return std::string("is not a date YYYY-MM-DD");
         o.challenge = v;
         return std::string();
       }},
      {"--skill", true,
       [](Options& o, const std::string& v) {
         if (!ParseDouble(v, 0, 1, o.skill)) return std::string("is not a number from 0 to 1");
         return std::string();
       }},
      {"--bowl-plan", true,
       [](Options& o, const std::string& v) {
         // Filled locally and copied at the end, so o.bowlPlan is set only when all three numbers
         // are good.
         BowlPlan plan;
         // With no first comma `b` takes npos from `a`, so testing `b` alone covers both missing
         // commas. For "0.86,10.5,0" a is 4 and b is 9: the middle part starts at 5 and is 9 - 4 -
         // 1 = 4 characters long. A fourth number would stay in the last part, as in "0,2", and
         // fail there.
         const size_t a = v.find(','), b = a == std::string::npos ? a : v.find(',', a + 1);
         if (b == std::string::npos || !ParseDouble(v.substr(0, a), 0, 1, plan.bar) ||
             !ParseDouble(v.substr(a + 1, b - a - 1), 6, 11.5, plan.length) ||
             !ParseDouble(v.substr(b + 1), -1.6, 1.6, plan.line))
           return std::string("is not BAR,LENGTH,LINE (0 to 1, 6 to 11.5, -1.6 to 1.6)");
         o.bowlPlan = plan;
         return std::string();
       }},
      {"--pilot-home", true,
       [](Options& o, const std::string& v) {
         int n;
         if (!ParseIntIn(v, 1, 100000, n)) return std::string("is not a number of deliveries");
         o.pilotHomeAt = n;
         return std::string();
       }},
      {"--pilot-restart", true,
       [](Options& o, const std::string& v) {
         int n;
         if (!ParseIntIn(v, 1, 100000, n)) return std::string("is not a number of deliveries");
         o.pilotRestartAt = n;
         return std::string();
       }},
      {"--trace", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a file name");
         o.tracePath = v;
         return std::string();
       }},
      {"--replay", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a match id or a file name");
         o.replay = v;
         return std::string();
       }},
      {"--export-replay", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a match id");
         o.exportReplayId = v;
         return std::string();
       }},
      {"--stats", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a file name");
         o.statsPath = v;
         return std::string();
       }},
      {"--reach", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a file name");
         o.reachPath = v;
         return std::string();
       }},
      {"--audio-out", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a file name");
         o.audioOutPath = v;
         return std::string();
       }},
      {"--tournament", false, [](Options& o, const std::string&) { o.tournament = true; return std::string(); }},
      {"--quiet", false, [](Options& o, const std::string&) { o.quiet = true; return std::string(); }},
      {"--verbose", false, [](Options& o, const std::string&) { o.verbose = true; return std::string(); }},
      {"--window", true,
       [](Options& o, const std::string& v) {
         if (!ParseSize(v, o.windowWidth, o.windowHeight))
           return std::string("is not a size WxH from 320x200 to 16384x16384");
         return std::string();
       }},
      {"--fullscreen", false, [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }},
      {"--mute", false, [](Options& o, const std::string&) { o.mute = true; return std::string(); }},
      {"--autopilot", false, [](Options& o, const std::string&) { o.autopilot = true; return std::string(); }},
      {"--screenshot", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("is not a file name");
         o.screenshotPath = v;
         return std::string();
       }},
      {"--at", true,
       [](Options& o, const std::string& v) {
         if (!ParseDouble(v, 0, 1e6, o.screenshotAt)) return std::string("is not a number of seconds from 0");
         return std::string();
       }},
      {"--screenshot-when", true,
       [](Options& o, const std::string& v) {
         Moment m;
         std::string why;
         // ParseMoment words `why` as the tail of the error sentence, so it is passed on
         // unchanged.
         if (!ParseMoment(v, m, why)) return why;
         o.screenshotWhen = m;
         return std::string();
       }},
  };
  return specs;
}

}  // namespace

// Takes the text apart from its right end, cutting each suffix off `rest` before the next is
// sought. "OnHit@Fielder:2+1.5" gives after 1.5, then occurrence 2, then where "Fielder", and
// leaves the name "OnHit". Suffixes that are left out keep Moment's defaults: first occurrence, no
// delay, anywhere. `out` is written only on success and `why` only on failure.
bool ParseMoment(const std::string& text, Moment& out, std::string& why) {
  Moment m;
  std::string rest = text;
  // All that follows the first '+' must be one number, so "Toss+2:3" fails on "2:3": the count has
  // to stand before the seconds. An exponent's own sign does no harm, as "Toss+1e+2" leaves
  // "1e+2", which is 100.
  if (size_t plus = rest.find('+'); plus != std::string::npos) {
    if (!ParseDouble(rest.substr(plus + 1), 0, 1e6, m.after)) {
      why = "has no number of seconds from 0 after '+'";
      return false;
    }
    rest.resize(plus);
  }
  // The count starts at 1 because MomentWatch raises its counter before comparing it; a 0 would
  // match no occurrence.
  if (size_t colon = rest.find(':'); colon != std::string::npos) {
    if (!ParseIntIn(rest.substr(colon + 1), 1, 1000000, m.occurrence)) {
      why = "has no count from 1 after ':'";
      return false;
    }
    rest.resize(colon);
  }
  // A word is one or more letters, digits or underscores. The emptiness test is needed because
  // all_of is true for an empty range, which would let "@Menu" through with no name.
  auto word = [](const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  };
  if (size_t at = rest.find('@'); at != std::string::npos) {
    m.where = rest.substr(at + 1);
    rest.resize(at);
    if (!word(m.where)) {
      why = "has no page or figure after '@'";
      return false;
    }
  }
  // By now the suffixes are gone, so a blank, a dash or another stray sign in the name is caught
  // here. The word is not compared with the known names; MomentWatch later matches it exactly,
  // upper and lower case included.
  if (!word(rest)) {
    why = "is not a moment NAME[@WHERE][:N][+SECONDS] (a clip event, a page or a delivery word)";
    return false;
  }
  m.name = rest;
  out = m;
  return true;
}

// Nothing here is derived from Specs or Options: a new option, a changed range or a changed
// default (such as skill 0.7 or the 1280x720 window) has to be edited here as well.
std::string UsageText() {
  return "usage: cricket [options]\n"
         "  --help             show this text\n"
         "  --seed N           seed of the random generator (default: from the clock, printed)\n"
         "  --prefs PATH       preferences file (default: the player's store; headless: a fresh\n"
         "                     memory store, so a simulation never touches your progress)\n"
         "  --ad-unit ID       ad unit of the rewarded video (default: the test unit)\n"
         "headless play (the autopilot plays your side; what is not given it picks from the seed):\n"
         "  --headless         play with no window\n"
         "  --overs N          2, 5, 10, 20 or 50\n"
         "  --difficulty D     easy, medium or hard\n"
         "  --team NAME        your team (a roster country, any case)\n"
         "  --opponent NAME    the computer's team\n"
         "  --stadium N        1, 2 or 3\n"
         "  --match-type N     1, 2 or 3 (3: test match whites)\n"
         "  --matches N        play N matches in a row on one store\n"
         "  --tournament       play a whole tournament of the ten teams (--team, --overs\n"
         "                     2/5/10/20, --difficulty); with --prefs FILE it is kept there\n"
         "                     and a run resumes it at its next match\n"
         "  --challenge DATE   the daily challenge of DATE (YYYY-MM-DD): headless, played by the\n"
         "                     autopilot (seed: the day's, unless --seed); in a window or the\n"
         "                     browser, its page opens first\n"
         "  --skill X          how well the autopilot times and aims, 0 to 1 (default 0.7)\n"
         "  --bowl-plan B,L,X  the autopilot bowls one delivery every ball: the force bar stopped\n"
         "                     at B, the aiming mark at length L (z 6 to 11.5) and line X (x from\n"
         "                     the stumps, -1.6 to 1.6)\n"
         "  --pilot-home N     the autopilot leaves by HOME after N deliveries of its first\n"
         "                     match (and plays the next)\n"
         "  --pilot-restart N  the autopilot chooses RESTART after N deliveries of a match, once\n"
         "  --trace FILE       write one JSON object per event to FILE\n"
         "  --stats FILE       write the run's balance figures to FILE (see tools/balance)\n"
         "  --reach FILE       write how many deliveries reached the batsman to FILE (see\n"
         "                     tools/dead_balls)\n"
         "  --audio-out FILE   write the sound the game plays to FILE (48 kHz stereo float WAV)\n"
         "                     and the moments' times to FILE.marks (see tools/sound/measure)\n"
         "  --replay ID|FILE   play a recorded match again (its id on the records page, or a\n"
         "                     file from --export-replay); with --headless and --trace FILE the\n"
         "                     replay writes the match's trace; it reads the player's store\n"
         "                     unless --prefs names another, and plays on a copy of it\n"
         "  --export-replay ID FILE\n"
         "                     write the recording of match ID as text to FILE (a share link's\n"
         "                     part after '#')\n"
         "  --quiet            no commentary\n"
         "  --verbose          write every line of the game's log to stderr\n"
         "desktop window:\n"
         "  --window WxH       window size in pixels (default 1280x720)\n"
         "  --fullscreen       start in fullscreen (F11 toggles)\n"
         "  --mute             no sound\n"
         "  --autopilot        the autopilot plays your side in the window (with --trace FILE:\n"
         "                     writes the trace and closes after the planned matches)\n"
         "  --screenshot FILE  write a PNG of the frame at --at SECONDS of game time, then quit\n"
         "  --at SECONDS       game time of the screenshot (default 0)\n"
         "  --screenshot-when NAME[@WHERE][:N][+SECONDS]\n"
         "                     instead of --at: the frame SECONDS of game time after the Nth\n"
         "                     time NAME happens: a clip event (OnThrowBall the release, OnHit\n"
         "                     the bat's contact, ThrowBall a throw, Catch, OnSixHalfWay ...), a\n"
         "                     page shown (Title, TeamSelection, Toss, Preview, TeamSheet,\n"
         "                     ForceBar, Bowling, Batting, Loading, Result) or a delivery\n"
         "                     ending (delivery, over, wicket, noball, four, six); @WHERE counts\n"
         "                     it only on that page or for figures named so (@Fielder)\n";
}

// Applies the arguments from left to right into one Options, so a repeated option replaces its
// earlier value. On an error the options applied before it remain in the result; `options` is
// meant for use only when `error` is empty.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  bool at = false, when = false;  // a picture is taken at a second or at a moment, not both
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string name = a, value;
    bool inlineValue = false;
    // Only arguments that start with "--" are split, and at the first '=', so "--prefs=a=b" gives
    // the value "a=b". "--trace=" counts as a given but empty value, which the option's own check
    // then refuses. inlineValue keeps that case apart from a value still to be fetched.
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    if (name == "-h") name = "--help";
    // The name must match in full; shortened forms are not found. A bare word such as a file name
    // also ends up here and is reported as an unknown option.
    auto spec = std::find_if(Specs().begin(), Specs().end(), [&](const OptionSpec& s) { return name == s.name; });
    if (spec == Specs().end()) {
      r.error = "unknown option " + a + " (see --help)";
      return r;
    }
    // The next argument becomes the value whatever it looks like, and ++i keeps the loop from
    // reading it again as an option. So "--seed -1" is answered by the seed's own check, not as an
    // unknown option "-1".
    if (spec->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = "option " + name + " needs a value";
        return r;
      }
      value = args[++i];
    } else if (!spec->takesValue && inlineValue) {
      // A switch is turned on by its presence alone, so "--mute=1" is refused, and so is
      // "--mute=0", which cannot be used to turn it off.
      r.error = "option " + name + " takes no value";
      return r;
    }
    // The entry's text completes the sentence: "--stadium 4" gives "option --stadium: '4' is not
    // one of 1, 2, 3".
    if (std::string why = spec->apply(r.options, value); !why.empty()) {
      r.error = "option " + name + ": '" + value + "' " + why;
      return r;
    }
    // A table entry receives a single value, so the second one, the file name, is fetched here
    // after the id was accepted. It is the following argument in both spellings: "--export-replay
    // 7 out.txt" and "--export-replay=7 out.txt".
    if (name == "--export-replay") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = "option --export-replay needs a match id and a file name";
        return r;
      }
      r.options.exportReplayPath = args[++i];
    }
    // Remembers that the option was given, since the stored value cannot tell: screenshotAt is 0
    // both by default and after "--at 0".
    at = at || name == "--at";
    when = when || name == "--screenshot-when";
  }
  // Tested after the loop, so the order of the two options does not matter, and an error in a
  // single option is reported ahead of this one.
  if (at && when) r.error = "options --at and --screenshot-when cannot be given together";
  return r;
}

}  // namespace frontend
