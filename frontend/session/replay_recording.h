#pragma once
// A match kept as what it needs to be played again exactly: the state the game stood in as the
// match's first scene began to load (the clock, the random generator, the store's values and
// the few values the game keeps between scenes), then the player's inputs, each on the frame it
// fell on, and the result the match came to, which a replay must reach again.
//
// Written as bytes (Encode) or as text that can travel in a link (ToText: the bytes, deflated
// where the build has zlib, in base64url behind a versioned prefix). Decoding checks every
// length and range: a damaged, truncated or foreign recording is refused with a reason.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/scene_statics.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_backend.h"
#include "match_state/match_record.h"

namespace frontend::session {

// The values the game keeps between scenes, outside the store and the nodes (the list is
// content/scenes/scene_statics.h), and the day it took for today.
struct SessionValues {
  std::vector<content::StaticValue> values = content::FreshStaticValues();
  std::string today;          // the day the game took for today (a replay plays on that day)
  std::string todayOverride;  // what Put gives the game for today: the player's own setting
                              // when it is theirs, the recorded day in a replay

  static SessionValues Take();  // as the game holds them now
  void Put() const;             // back into the game
};

// One frame whose input differs from the frame before it.
struct InputStep {
  std::int64_t frame = 0;  // frames since the recording began (the first frame after its load is 1)
  engine::InputFrame input;
  int screenWidth = 0, screenHeight = 0;  // the screen the frame was played on
};

struct MatchOutcome {
  int firstTotal = 0, firstWickets = 0, secondTotal = 0, secondWickets = 0;
  bool youWin = false;
  bool operator==(const MatchOutcome&) const = default;
};

// A delivery worth seeing again: a wicket, a four or a six, by the game time of its release.
struct Highlight {
  double released = 0;
  char kind = 'W';  // 'W' a wicket, '4', '6'
  bool operator==(const Highlight&) const = default;
};

struct MatchRecording {
  // 2: the inputs packed tighter (frames as steps on, places off their course, one byte of
  // flags), the values between scenes by their list, the match a continued recording goes on.
  // A recording of version 1 is still read.
  static constexpr int kVersion = 2;

  std::uint64_t seed = 0;  // the run's seed, for the trace
  int startScene = 0;      // the scene whose load began the match
  engine::Engine::Clock clock;
  std::uint64_t randomState = 0, randomInc = 0;
  SessionValues session;
  std::vector<std::pair<std::string, engine::PrefsValue>> store;
  // The match the records held open as the recording began (one continued from the title page
  // after the game was closed): its line and deliveries so far, for the replay's records.
  std::optional<MatchRecord> openMatch;
  std::vector<InputStep> steps;
  std::int64_t frames = 0;  // how many frames the recording lasts
  MatchOutcome outcome;
  std::vector<Highlight> highlights;  // in the order they came
  std::string team, opponent;  // shown by a replay's caption
  int overs = 0;
  // A daily challenge: no match of the records, so its result is the store's as it ended.
  bool challenge = false;
};

std::string Encode(const MatchRecording& r);
// Empty `error` on success; otherwise one line saying what is wrong.
std::optional<MatchRecording> Decode(const std::string& bytes, std::string& error);

// "CRR2." + base64url of the bytes ("CRR2z." when deflated); "CRR1." and "CRR1z." (version 1,
// as older stores and links hold them) are read too.
std::string ToText(const MatchRecording& r);
std::optional<MatchRecording> FromText(const std::string& text, std::string& error);

// Bit for bit the same input (a replay must see exactly what the match saw).
bool SameInput(const engine::InputFrame& a, const engine::InputFrame& b);

// The result the store holds of the match just played: both innings, and whether the player's
// side won (equal totals go to the player, as the result page has it).
MatchOutcome OutcomeInStore();

}  // namespace frontend::session
