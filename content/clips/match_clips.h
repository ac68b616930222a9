#pragma once
// The animator controllers of the match scene's figures. Clip timing is gameplay here: the
// release, the hit zones and the contact, the catches, pick-ups and throws, and the umpire's
// signals all fall on frames marked below, so the constants are the game's tuning.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content::clips {

// Bowler. The run-up routine waits 0.1 s and then runs the 5.1 units from the top of the mark
// to the delivery point at 5 units a second, arriving as the running strides end; the bound and
// the delivery stride follow at the crease. The release frame is as early as lets the
// computer's aiming mark finish its glide (0.7 s delay and 1 s) before the release, the batsman
// stepping onto its line as it goes. The mark itself is short (field_geometry.h): when the
// player bowls, the walk back to it comes after the bar's stop, so each unit costs a fifth of a
// second.
inline constexpr float kBowlLength = 2.2f;   // seconds of the bowling action
inline constexpr float kBowlRelease = 1.7f;  // OnThrowBall
// The bowler gathers the return in 0.3 s: a wicket's out signal (0.8 s from the catcher's throw;
// the nearest fielder's throw flies more than a second) must end first, so the next delivery
// never starts before the scene is left for the new batsman.
inline constexpr float kBowlerCatchLength = 0.6f;
inline constexpr float kBowlerCatchTake = 0.3f;  // Catch: the delivery ends here

// Batsman: every shot clip opens its hit zone at its own frame and decides at the contact frame
// a frame later, so a shot meets the ball only if the ball is in the zone (1.75 to 3.9 units in
// front of the stumps) at that moment. The computer plays at a fixed distance (the needle at
// 320, the ball 6.6 from the stumps) with a shot drawn at random: a ball of middling pace meets
// most shots, a slow one beats the early shots and a fast one is through before the late ones
// open, so pace off the pitch beats the computer (and a full, fast ball at the stumps hits them).
// The shots are staggered from the sweep, played early at the full ball, to the late cut; the
// player, who chooses the shot, times each one for what it is.
inline constexpr float kShotLength = 0.8f;
struct ShotWindow {
  float zoneOpen;  // LoadTrigger(zone)
  float contact;   // OnHit
};
inline constexpr ShotWindow kShotWindows[6] = {
    {0.384f, 0.404f},  // Pull
    {0.438f, 0.458f},  // LateCut
    {0.370f, 0.390f},  // Sweep
    {0.411f, 0.431f},  // UpperCut
    {0.424f, 0.444f},  // SquererCut
    {0.397f, 0.417f},  // Hook
};

// Fielders.
// A quick pick-up and release: the fielding is most of the time between two deliveries.
inline constexpr float kPickUpLength = 0.5f;
inline constexpr float kPickUpTake = 0.1f;    // Picked
inline constexpr float kPickUpThrow = 0.25f;  // ThrowBall
inline constexpr float kCatchingLength = 1.1f;
inline constexpr float kCatchingTake = 0.05f;  // Catch: the ball is in the hands
inline constexpr float kCatchingThrow = 0.9f;  // ThrowBall

// Keeper.
inline constexpr float kGloveLength = 1.1f;
inline constexpr float kGloveTake = 0.1f;   // Picked
inline constexpr float kGloveThrow = 0.8f;  // ThrowBall
inline constexpr float kGloveReset = 1.0f;  // ResetParameter

// Umpire.
inline constexpr float kSixLength = 2.4f;
inline constexpr float kSixHalfWay = 1.2f;  // OnSixHalfWay: the ball goes back
inline constexpr float kFourLength = 1.6f;
inline constexpr float kOutLength = 0.8f;
// The finger is up from 0.25 s and the scene is left 0.2 s later; longer, and every wicket (2 s
// of the fall or the catch, the walk-out and the squad scene already) costs more.
inline constexpr float kOutEnd = 0.45f;  // OutAnimEnd: the scene is left
inline constexpr float kNoBallLength = 1.8f;
inline constexpr float kNoBallEnd = 1.7f;  // NoBallAnimEnd

// Shot names in the order of their hit zones.
inline constexpr const char* kShots[6] = {"Pull",     "LateCut",    "Sweep",
                                          "UpperCut", "SquererCut", "Hook"};

std::shared_ptr<const engine::AnimatorController> Bowler();
std::shared_ptr<const engine::AnimatorController> Batsman();
std::shared_ptr<const engine::AnimatorController> Fielder();
std::shared_ptr<const engine::AnimatorController> Keeper();
std::shared_ptr<const engine::AnimatorController> Umpire();
std::shared_ptr<const engine::AnimatorController> Stumps();    // bool "Out"
std::shared_ptr<const engine::AnimatorController> MarkGlow();  // bool "CanMove"
std::shared_ptr<const engine::AnimatorController>
Walker();  // the squad scene's bowler, bool "Walk"

}  // namespace content::clips
