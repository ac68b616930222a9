#pragma once
// Runs the headless game in a test: a fresh engine and memory store, the game's scenes, and
// the trace read back as parsed lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "frontend/session/options.h"

namespace headless_test {

// One trace line, its fields as raw JSON text (strings without their quotes).
struct TraceEvent {
  std::map<std::string, std::string> f;
  const std::string& operator[](const std::string& k) const;
  int Int(const std::string& k) const;
  bool Bool(const std::string& k) const;
  bool Has(const std::string& k) const { return f.count(k) != 0; }
};

std::vector<TraceEvent> ReadTrace(const std::string& path);
std::string ReadFile(const std::string& path);
std::string TempPath(const std::string& stem);

struct RunOutcome {
  int status = -1;
  std::vector<TraceEvent> trace;
  std::string traceText;
};

// Runs `Run` as `cricket --headless` would with `args`, on a fresh engine and memory store
// (or the store `keepStore` left open: several runs in a row on one store). `setup` runs after
// the scenes are registered, before the run (e.g. to start from a later scene).
RunOutcome RunHeadless(const std::vector<std::string>& args,
                       const std::function<void(engine::Engine&)>& setup = {},
                       bool freshStore = true,
                       const std::function<void(engine::Engine&)>& registerScenes = {});

// What the menu leaves behind once the toss is decided, for runs that start at the squad scene.
struct SquadStart {
  std::string team = "India", opponent = "Australia";
  int overs = 2, difficulty = 1, stadium = 1, matchType = 1;
  std::string youChoose = "Bat";
};
void EnterSquadScene(engine::Engine& engine, const SquadStart& s);

// The game's build list: "Loader", "Menu", "GameStart", "Game".
void RegisterGameScenes(engine::Engine& engine);

}  // namespace headless_test
