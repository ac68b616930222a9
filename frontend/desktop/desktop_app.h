#pragma once
// The game in a window. The app creates the Engine, registers the scenes, opens the prefs and
// loads the first scene, then hands the loop to Run.

#include <functional>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "frontend/session/options.h"

namespace frontend::desktop {

// Whether a window can be opened here (a display server is reachable).
bool DisplayAvailable();

// Opens the window and runs the game until the window is closed or the game quits: each frame
// polls the window's events into the engine's input (or lets `autopilot` play, when given),
// takes the logic steps of 1/60 s that the real time since the last frame calls for (see
// render::FixedStepClock), calling `afterStep` after each, draws the 3D view and the UI, and
// shows it. With `options.screenshotPath` it takes exactly one step per frame, as headless play
// does, writes a PNG of the first frame at or after the game time `shotDue` gives (none: not
// known yet) or, without it, `options.screenshotAt`, and stops there: the picture of a seeded
// run is the same every time. With `shotDue` the frames before the picture are stepped without
// being drawn, so a late moment comes in seconds (CRICKET_FRAME_STATS draws them all). Returns the process exit status: 0 after a normal end, 1 when the
// window or the screenshot failed or the game ended before the picture was due.
//
// Keys: F11 toggles full screen, F12 writes "screenshot-N.png" into the working directory,
// Escape is the back key. `onKey` first sees the keys 1, 2, 4, S and Escape (as '1', '2', '4',
// 's', 27) and takes those it answers true for (a replay's speed, skip and exit). `onDevice` is
// handed the window's own pointer and back key before the first frame, for whoever polls them
// while the game's input is another's (a replay's bar).
int Run(engine::Engine& engine, const frontend::Options& options, engine::InputSource* autopilot,
        const std::function<void()>& afterStep = {},
        const std::function<std::optional<double>()>& shotDue = {},
        const std::function<bool(char)>& onKey = {},
        const std::function<void(engine::InputSource*)>& onDevice = {});

}  // namespace frontend::desktop
