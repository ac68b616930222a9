#pragma once
// The game's delays and timings, in seconds of game time: its delayed calls, routine waits and
// page animations. Game time stands still at time scale 0, so each of them waits out a pause or a
// help hint. They sit in the lowest game folder, where every game folder may include them.
// One line each: what waits, and why that long.

namespace timings {

constexpr float kNextFrame = 0.0f;  // a delayed call of 0 s runs in the next frame, never this one

// ---- the match controller's delivery cycle ----
constexpr float kNoBallSignal = 2.0f;  // the umpire signals a no ball before it is bowled again
constexpr float kOverCheck = 0.5f;     // a delivery's preparation to the over and chase check
constexpr float kBowledSignal = 2.0f;  // the broken stumps are seen before the umpire's signal
constexpr float kCaughtSignal = 0.2f;  // a catch is signalled at once: the ball is in the air
constexpr float kSixReturnTimeout = 10.0f;  // the next ball starts if the six's return never lands
constexpr float kHomeLoading = 0.5f;        // the home button: the loading page comes up
constexpr float kHomeLoadingShown = 3.0f;   // and stays this long before the menu loads

// ---- scoring ----
constexpr float kBoundaryThrow = 1.0f;  // a ball past the automatic-return distance is thrown back
constexpr float kReturnRetry = 5.0f;    // a return or six signal that ended nothing is repeated
constexpr float kChangeEnds = 1.0f;     // after a two the batsmen swap ends, once it is booked
constexpr float kEffectDelay = 1.0f;    // a celebration effect follows the umpire's signal
constexpr float kEffectShown = 4.0f;    // and burns this long

// ---- bowling ----
constexpr float kComputerStopMin = 2.5f;  // the computer stops the bar once the bowler is back
constexpr float kComputerStopMax = 3.0f;  // and no later
constexpr float kComputerPoll = 0.01f;    // it reads the bar once a frame while waiting to stop
constexpr float kNeedleDelay = 0.35f;     // release to the timing needle: the ball is under way
constexpr float kStanceMarkMin = 1.0f;    // the computer batsman moves his mark after the bar stops
constexpr float kStanceMarkMax = 2.5f;    // and before the ball is released
constexpr float kMarkGlideDelay = 0.7f;   // a mark moved by the computer waits, then glides
constexpr float kMarkGlide = 1.0f;        // to its place, seen by the player before the release

// ---- batting ----
constexpr float kSwipeWordShown = 1.0f;  // "early", "late" or "missed" stays long enough to read

// ---- ball flight and camera ----
constexpr float kBatsmanCamera = 0.5f;  // after a shot the camera takes the batsman's view of it
constexpr float kCameraBack = 4.0f;     // and comes back unless a six or a wicket holds it

// ---- bowler, fielders and keeper ----
constexpr float kBowlerSetOff = 0.1f;      // the bowler's clip changes before he turns or walks
constexpr float kBowlerStep = 0.01f;       // the bowler turns or walks one step a frame
constexpr float kBackToPlace = 1.0f;       // a fielder or the keeper walks back after his throw
constexpr float kRunAndCatch = 1.0f;       // a fielder told of a hit sets off after it
constexpr float kKeeperRetryReset = 0.5f;  // the keeper's retry, raised by a hit, is lowered again

// ---- the delivery's safety net (the game's own, beside the rules) ----
constexpr float kLooseBallFetch = 0.2f;  // a loose ball is fetched, once a failed catch is a chase
constexpr float kDeliveryTimeLimit = 30.0f;  // a delivery this long after its release is ended

// ---- menu pages ----
constexpr float kPageGap = 0.25f;      // a page's hide to the next one's show: both move at once
constexpr float kPageTime = 0.25f;     // a page slides or scales into or out of view
constexpr float kTopBarDelay = 0.12f;  // the top bar follows the page it comes or goes with
constexpr float kTitleButtonsDelay = 0.12f;  // the title's buttons come in after its logo begins
constexpr float kTitlePlay = 0.1f;       // the title's buttons slide one after another: play first,
constexpr float kTitleMoreGames = 0.2f;  // more games,
constexpr float kTitleRecords = 0.25f;   // records
constexpr float kTitleSettings = 0.3f;   // and settings last
constexpr float kTossReadable = 1.0f;    // waited twice: the toss's result is read, then the fee
constexpr float kTossLoading = 3.0f;     // the loading page before the squad scene

// ---- squad scene ----
constexpr float kTapGuard = 2.0f;             // taps in the scene's first seconds are ignored
constexpr float kTakeTheField = 2.0f;         // the fielders walk out before the batsmen are chosen
constexpr float kBatsmenWalkOut = 2.0f;       // the batsmen walk out before the bowler is chosen
constexpr float kComputerPickStep = 1.0f;     // the computer's team-sheet steps, slow enough to see
constexpr float kComputerBowlerShown = 1.5f;  // its chosen bowler stays on the sheet
constexpr float kLoadMatch = 1.0f;            // the last choice to the match scene
constexpr float kLoadMenu = 3.0f;             // the loading page before the menu

// ---- presentation and ads ----
constexpr float kPopUpScale = 0.45f;     // a pop-up message grows or shrinks
constexpr float kCrowdFadeTick = 0.01f;  // the crowd's fade moves one volume step a frame
constexpr float kCrowdAnswer = 0.45f;    // the stands answer the fielders' appeal a moment later
constexpr float kSplash = 3.0f;          // the loader's splash before the menu
constexpr float kAdRetry = 2.0f;         // a rewarded video that failed to load is asked for again

}  // namespace timings
