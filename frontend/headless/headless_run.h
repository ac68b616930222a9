#pragma once
// `cricket --headless`: whole matches with no window. The game starts at the loader scene as
// the desktop game does; the autopilot plays the player's side through the pointer, the
// computer plays its own, and the recorder writes the commentary and the trace.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/options.h"

namespace frontend::headless {

// Seconds of one headless frame: a fixed 60 frames a second.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The most game time one match may take: 4 minutes a legal over of both innings plus 10
// minutes. Past it the run stops with an error; a sound game never gets near it.
double MatchTimeBound(int overs);

// Plays `options.matches` matches on the engine, whose scenes are registered and whose prefs
// store is open; loads the first scene unless one is loaded already. The seed has already been
// given to the game's random generator. Returns the exit status: 0, 2 for a bad team name or
// trace file, 3 when a match overran its bound or the game quit before the end.
int Run(engine::Engine& engine, const frontend::Options& options, std::uint64_t seed);

// `--headless --replay ID|FILE`: plays the recorded match again on a copy of the store, with
// the trace and the commentary of a run. 0 when it came to the recorded result, 2 for a
// recording that cannot be read, 4 when this build played it to another result.
int RunReplay(engine::Engine& engine, const frontend::Options& options);

}  // namespace frontend::headless
