#pragma once
// The animator controllers of the match scene's figures. Clip timing is gameplay here: the
// release, the hit zones and the contact, the catches, pick-ups and throws, and the umpire's
// signals all fall on frames marked below, so the constants are the game's tuning.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content::clips {

// Bowler. The run-up routine waits 0.1 s and then runs the 12 units from the top of the mark to
// the delivery point at 5 units a second; the release frame lands as he arrives.
inline constexpr float kBowlLength = 3.0f;   // seconds of the bowling action
inline constexpr float kBowlRelease = 2.5f;  // OnThrowBall
// The bowler gathers the return for half a second: a wicket's out signal (thrown back at the
// same moment as the ball) must end first, so the next delivery never starts before the scene
// is left for the new batsman.
inline constexpr float kBowlerCatchLength = 0.8f;
inline constexpr float kBowlerCatchTake = 0.5f;  // Catch: the delivery ends here

// Batsman: every shot clip opens its hit zone, then decides at the contact frame. The computer
// plays with the ball 6.6 units from the stumps: a 20 m/s ball reaches them 0.33 s later, so the
// contact comes before that, and an 8 m/s ball has reached the zone's far end by then.
inline constexpr float kShotLength = 0.8f;
inline constexpr float kShotZoneOpen = 0.08f;  // LoadTrigger(zone)
inline constexpr float kShotContact = 0.32f;   // OnHit

// Fielders.
inline constexpr float kPickUpLength = 0.9f;
inline constexpr float kPickUpTake = 0.25f;   // Picked
inline constexpr float kPickUpThrow = 0.65f;  // ThrowBall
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
inline constexpr float kOutEnd = 0.6f;  // OutAnimEnd: the scene is left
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
