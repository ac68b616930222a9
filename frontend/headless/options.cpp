/*
 * Turns the words of the command line into Options. ParseOptions goes from left to right, takes
 * the following word for an option that needs a value and has the strict parsers above it check
 * numbers and sizes. It stops at the first bad word with a message in `error`, and the options
 * read up to then stay set, so a caller must look at `error` first. An option given twice keeps
 * its last value.
 */
#include "frontend/headless/options.h"

#include <charconv>
#include <cstdlib>

namespace frontend {
namespace {

// The whole string must be digits: from_chars stops at the first other character, so "12x" leaves
// p short of the end, and a number over 64 bits comes back as an error.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is no number.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a, b;
  if (!ParseU64(s.substr(0, x), a) || !ParseU64(s.substr(x + 1), b)) return false;
  // The range is checked on the 64-bit values, before the casts could cut them. w and h are
  // written only on success.
  if (a < 320 || b < 200 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// strtod must use up the whole string, so "5s" is refused. The comparisons also turn away "nan",
// which fails both, and "inf".
bool ParseSeconds(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && out >= 0 && out < 1e6;
}

}  // namespace

// The defaults named here repeat those in Options and must change along with them.
std::string UsageText() {
  return "usage: cricket [options]\n"
         "  --help            show this text\n"
         "  --headless        play with no window: the autopilot plays your side\n"
         "  --seed N          seed of the random generator (0 to 2^64-1; default: from the clock)\n"
         "  --prefs PATH      preferences file (default: the player's store; headless: a fresh\n"
         "                    memory store that is thrown away)\n"
         "desktop window:\n"
         "  --window WxH      window size in pixels (default 1280x720)\n"
         "  --fullscreen      start in fullscreen (F11 toggles)\n"
         "  --mute            no sound\n"
         "  --autopilot       the autopilot plays your side in the window\n"
         "  --screenshot FILE write a PNG of the frame at --at SECONDS of game time, then quit\n"
         "  --at SECONDS      game time of the screenshot (default 0)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like: in "--seed --mute" the value is "--mute", which
    // then fails as a number. Moving i on keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t seed;
      if (!ParseU64(v, seed)) {
        r.error = "option --seed: '" + v + "' is not a whole number from 0 to 18446744073709551615";
        return r;
      }
      r.options.seed = seed;
    } else if (a == "--prefs") {
      if (!value(v)) return r;
      // An empty argument, such as "" in a shell, does count as a value, so it has to be refused
      // here.
      if (v.empty()) {
        r.error = "option --prefs: the path is empty";
        return r;
      }
      r.options.prefsPath = v;
    } else if (a == "--window") {
      if (!value(v)) return r;
      if (!ParseSize(v, r.options.windowWidth, r.options.windowHeight)) {
        r.error = "option --window: '" + v + "' is not a size WxH from 320x200 to 16384x16384";
        return r;
      }
    } else if (a == "--fullscreen") {
      r.options.fullscreen = true;
    } else if (a == "--mute") {
      r.options.mute = true;
    } else if (a == "--autopilot") {
      r.options.autopilot = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "option --screenshot: the path is empty";
        return r;
      }
      r.options.screenshotPath = v;
    } else if (a == "--at") {
      if (!value(v)) return r;
      if (!ParseSeconds(v, r.options.screenshotAt)) {
        r.error = "option --at: '" + v + "' is not a number of seconds from 0";
        return r;
      }
    } else {
      r.error = "unknown option " + a + " (see --help)";
      return r;
    }
  }
  return r;
}

}  // namespace frontend
