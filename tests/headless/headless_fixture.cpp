/*
 * Plays a headless run inside the test process and turns its trace file into lines a test can
 * query by field. RunHeadless parses the arguments, resets the session state, store and random
 * generator, then builds an engine, registers scenes and hands over to the front end's Run. The
 * resets go through static calls rather than the engine, so they must come first or one test's
 * state would reach the next. EnterSquadScene is the shortcut past the menu, for use as a setup
 * step.
 */
#include "tests/headless/headless_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/scenes/build_list.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "match_state/game_data.h"
#include "squad/other_pages.h"

namespace headless_test {

// An absent key gives a shared empty string, so it looks the same as an empty value; Has tells the
// two apart.
const std::string& TraceEvent::operator[](const std::string& k) const {
  static const std::string kNone;
  auto it = f.find(k);
  return it == f.end() ? kNone : it->second;
}

// Text that does not start with a number, or an absent field, reads as 0.
int TraceEvent::Int(const std::string& k) const {
  return std::atoi((*this)[k].c_str());
}
bool TraceEvent::Bool(const std::string& k) const {
  return (*this)[k] == "true";
}

namespace {

// Just enough JSON for the trace's flat objects of strings, numbers and booleans.
TraceEvent ParseLine(const std::string& s) {
  TraceEvent e;
  size_t i = 0;
  // Expects i on the opening quote and leaves it just past the closing one. A backslash is dropped
  // and the next character kept, so an escaped quote does not end the string.
  auto readString = [&](std::string& out) {
    ++i;  // opening quote
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\' && i + 1 < s.size()) ++i;
      out += s[i++];
    }
    ++i;
  };
  // {"runs":4,"noBall":false} gives runs as "4" and noBall as "false"; braces and commas between
  // fields are skipped.
  while (i < s.size()) {
    if (s[i] != '"') {
      ++i;
      continue;
    }
    std::string key, value;
    readString(key);
    while (i < s.size() && s[i] != ':') ++i;
    ++i;
    if (i < s.size() && s[i] == '"') {
      readString(value);
    } else {
      while (i < s.size() && s[i] != ',' && s[i] != '}') value += s[i++];
    }
    e.f[key] = value;
  }
  return e;
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<TraceEvent> ReadTrace(const std::string& path) {
  std::vector<TraceEvent> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(ParseLine(line));
  return out;
}

std::string TempPath(const std::string& stem) {
  const char* dir = std::getenv("TMPDIR");
  // The process id keeps test processes running side by side from sharing a file.
  return std::string(dir ? dir : "/tmp") + "/cricket_" + stem + "_" + std::to_string(::getpid()) +
         ".jsonl";
}

void RegisterGameScenes(engine::Engine& e) {
  content::RegisterScenes(e);
}

void EnterSquadScene(engine::Engine& engine, const SquadStart& s) {
  GameData::SetYourCurrentTeam(s.team);
  GameData::SetOppCurrentTeam(s.opponent);
  GameData::SetCurrentOvers(s.overs);
  GameData::SetCurrentDifficulty(s.difficulty);
  GameData::SetCurrentStadium(s.stadium);
  GameData::SetMatch(s.matchType);
  GameData::YouChoose(s.youChoose);
  GameData::currentInning = 1;
  OtherPages::action = "VS";
  // Loaded last, once the choices are all written; index 2 is "GameStart" in the build list.
  engine.LoadSceneNow(2);
}

RunOutcome RunHeadless(const std::vector<std::string>& args,
                       const std::function<void(engine::Engine&)>& setup, bool freshStore,
                       const std::function<void(engine::Engine&)>& registerScenes) {
  std::vector<std::string> full = {"--headless"};
  full.insert(full.end(), args.begin(), args.end());
  frontend::ParseResult parsed = frontend::ParseOptions(full);
  RunOutcome out;
  if (!parsed.error.empty()) {
    // The test fails here and the status stays -1, as nothing was run.
    ADD_FAILURE() << parsed.error;
    return out;
  }
  const std::string trace = parsed.options.tracePath.value_or("");
  const std::uint64_t seed = parsed.options.seed.value_or(1);
  content::ResetSessionState();
  if (freshStore) engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(seed);
  {
    // The block destroys the engine before the trace is read back.
    engine::Engine eng;
    if (registerScenes)
      registerScenes(eng);
    else
      RegisterGameScenes(eng);
    if (setup) setup(eng);
    out.status = frontend::headless::Run(eng, parsed.options, seed);
  }
  if (!trace.empty()) {
    // Raw text serves byte comparisons, parsed lines serve field checks.
    out.traceText = ReadFile(trace);
    out.trace = ReadTrace(trace);
  }
  return out;
}

}  // namespace headless_test
