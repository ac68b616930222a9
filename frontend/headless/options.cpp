#include "frontend/headless/options.h"

#include <charconv>

namespace frontend {
namespace {

bool ParseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string UsageText() {
  return "usage: cricket [options]\n"
         "  --help            show this text\n"
         "  --headless        play with no window: the autopilot plays your side\n"
         "  --seed N          seed of the random generator (0 to 2^64-1; default: from the clock)\n"
         "  --prefs PATH      preferences file (default: the player's store; headless: a fresh\n"
         "                    memory store that is thrown away)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (v.empty()) {
        r.error = "option --prefs: the path is empty";
        return r;
      }
      r.options.prefsPath = v;
    } else {
      r.error = "unknown option " + a + " (see --help)";
      return r;
    }
  }
  return r;
}

}  // namespace frontend
