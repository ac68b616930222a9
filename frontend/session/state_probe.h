#pragma once
// What a test driving the game from outside (the browser test) may read of it, read-only: the
// scene, the store, the controllers' public state and every button a tap would reach now. The
// device adds its own facts; the game's fields are read here, so a front end stays a device.

#include <string>

#include "engine/core/engine.h"
#include "frontend/session/match_recorder.h"

namespace frontend::session {

// The device's own part of the probe: who is playing, how the page is held, and the drawing
// buffer against the page's CSS size (to place the buttons in CSS pixels).
struct DeviceFacts {
  bool autopilot = false, portrait = false;
  int bufferWidth = 0, bufferHeight = 0;
  double cssWidth = 0, cssHeight = 0;
  // A replay on screen: its speed (0 when none plays) and the game time the run-up of its next
  // wicket or boundary begins at (-1: none left).
  int replaySpeed = 0;
  double replayNextRunUp = -1;
};

// The state as one JSON object; the buttons at their places in CSS pixels of the page, origin
// top left (a replay's bar's among them, and none of the game's that the bar covers); "store" a
// digest of every value in the store and "records" the matches recorded, to tell that nothing
// of them changed.
std::string StateProbe(engine::Engine& engine, const MatchRecorder& recorder,
                       const DeviceFacts& device);

// Every text the screen shows now (active, with a size, on the screen), as a JSON array of
// {"name", "parent", "text"}: the lines a player reads (a refused tap's line, a question, the
// chase, the result's margin).
std::string ShownTexts(engine::Engine& engine, const DeviceFacts& device);

// Whether the autopilot should hand the player's side back now: `until` joins with '|' the
// moments that end its stretch, "bowl" (the player's force bar starts), "bat" (the bowler runs
// in at the player's batsman), "delivery" (a delivery has been booked since `deliveriesBefore`,
// or the match has ended), "match" (a result has been claimed since `matchesBefore`).
bool HandBackDue(const std::string& until, int matchesBefore, int deliveriesBefore,
                 const MatchRecorder& recorder);

}  // namespace frontend::session
