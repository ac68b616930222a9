/*
 * Builds the state machines that drive the match figures, the stumps, the mark and the squad
 * scene's walker. Each function declares its parameters, adds states whose clips carry named
 * events at the times set in the header, then links them by conditions or by exit time. Game code
 * steers a figure through the parameters, and the events tell it when the ball is released, hit,
 * taken or thrown. State, parameter, clip and event names are plain strings, so a rename has to be
 * made on both sides.
 */
#include "content/clips/match_clips.h"

#include <string>

#include "engine/anim/animator_controller_builder.h"

namespace content::clips {

using engine::AnimationClip;
using engine::AnimatorControllerBuilder;

// The bowler idles or walks until BowlStartThrow starts the action, which lets go of the ball at
// 1.7 s and leaves 0.5 s of follow-through.
std::shared_ptr<const engine::AnimatorController> Bowler() {
  AnimatorControllerBuilder b("Bowler");
  b.AddBool("BowlStartPoint").AddBool("BowlStartThrow").AddTrigger("Catch").AddBool("Start");
  b.AddState("Idle", AnimationClip("BowlerIdle", 1.0f, true));
  b.AddState("Walk", AnimationClip("BowlerWalk", 0.8f, true));
  b.AddState("Bowl", AnimationClip("Bowl", kBowlLength)
                         .Event(0.0f, "EnableBall")
                         .Event(kBowlRelease, "OnThrowBall"));
  b.AddState("Catch",
             AnimationClip("BowlerCatch", kBowlerCatchLength).Event(kBowlerCatchTake, "Catch"));
  b.AddTransition("Idle", "Walk").When("BowlStartPoint");
  b.AddTransition("Walk", "Idle").WhenNot("BowlStartPoint");
  // Both Idle and Walk lead into Bowl, so the action starts whether or not BowlStartPoint is still
  // set.
  b.AddTransition("Idle", "Bowl").When("BowlStartThrow");
  b.AddTransition("Walk", "Bowl").When("BowlStartThrow");
  // BowlStartThrow is a bool and isn't used up by the transition: it has to be cleared before the
  // action ends, or Idle leads straight into another Bowl.
  b.AddTransition("Bowl", "Idle").ExitTime(1);
  // From any state, so a return can be gathered even during the follow-through of Bowl.
  b.AddAnyStateTransition("Catch").When("Catch");
  b.AddTransition("Catch", "Idle").ExitTime(1);
  return b.Build();
}

// Every shot can start from any state and falls back to Stance when its clip ends.
std::shared_ptr<const engine::AnimatorController> Batsman() {
  AnimatorControllerBuilder b("Batsman");
  for (const char* shot : kShots) b.AddTrigger(shot);
  b.AddInteger("Random");
  b.AddState("Stance", AnimationClip("Stance", 1.0f, true));
  // The index ties three things together: the shot's name, its timing window and the zone number
  // passed to LoadTrigger. Zone 2, for example, is Sweep, opening at 0.370 s with contact at 0.390
  // s. Reordering kShots or kShotWindows alone would give a shot another one's timing.
  for (int zone = 0; zone < 6; ++zone) {
    b.AddState(kShots[zone], AnimationClip(kShots[zone], kShotLength)
                                 .Event(kShotWindows[zone].zoneOpen, "LoadTrigger", zone)
                                 .Event(kShotWindows[zone].contact, "OnHit"));
    // A later swipe replaces a shot in progress, so no trigger is left over for after the contact.
    b.AddAnyStateTransition(kShots[zone]).When(kShots[zone]).CanTransitionToSelf();
    b.AddTransition(kShots[zone], "Stance").ExitTime(1);
  }
  return b.Build();
}

// Speed switches the fielder between Idle and Run, while a catch or a pick-up cuts in from any
// state.
std::shared_ptr<const engine::AnimatorController> Fielder() {
  AnimatorControllerBuilder b("Fielder");
  b.AddFloat("Speed").AddTrigger("PickUp").AddBool("Catch");
  b.AddState("Idle", AnimationClip("FielderIdle", 1.0f, true));
  b.AddState("Run", AnimationClip("FielderRun", 0.6f, true));
  b.AddState("PickUp", AnimationClip("PickUp", kPickUpLength)
                           .Event(kPickUpTake, "Picked")
                           .Event(kPickUpThrow, "ThrowBall"));
  b.AddState("Catching", AnimationClip("Catching", kCatchingLength)
                             .Event(kCatchingTake, "Catch")
                             .Event(kCatchingThrow, "ThrowBall"));
  b.AddAnyStateTransition("Catching").When("Catch");
  b.AddAnyStateTransition("PickUp").When("PickUp");
  // At exactly 0.5 neither comparison holds, so the fielder stays in the state he is in.
  b.AddTransition("Idle", "Run").WhenGreater("Speed", 0.5f);
  b.AddTransition("Run", "Idle").WhenLess("Speed", 0.5f);
  b.AddTransition("PickUp", "Idle").ExitTime(1);
  // Catching ends when the Catch bool is cleared, not when its clip does. Clearing it before 0.9 s
  // would leave the state ahead of its ThrowBall event.
  b.AddTransition("Catching", "Idle").WhenNot("Catch");
  return b.Build();
}

// The keeper crouches in Ready, reacts in Retry and takes the ball in one of four glove states, or
// picks it up from the ground. Every path ends in Idle, which then leads on to Ready or Run by the
// parameters still set.
std::shared_ptr<const engine::AnimatorController> Keeper() {
  AnimatorControllerBuilder b("Keeper");
  b.AddBool("Ready").AddInteger("CatchId").AddBool("Retry").AddFloat("Speed").AddTrigger("PickUp");
  b.AddState("Idle", AnimationClip("KeeperIdle", 1.0f, true));
  b.AddState("Ready", AnimationClip("KeeperReady", 1.0f, true));
  b.AddState("Retry", AnimationClip("KeeperRetry", 0.5f, true));
  b.AddState("Run", AnimationClip("KeeperRun", 0.6f, true));
  // One glove movement per CatchId (1 low left, 2 low right, 3 high left, 4 high right).
  for (int id = 1; id <= 4; ++id) {
    // The number in the state's name is the CatchId that selects it; a value outside 1 to 4 starts
    // no glove movement.
    const std::string name = "Glove" + std::to_string(id);
    b.AddState(name, AnimationClip(name, kGloveLength)
                         .Event(kGloveTake, "Picked")
                         .Event(kGloveThrow, "ThrowBall")
                         .Event(kGloveReset, "ResetParameter", std::string()));
    b.AddTransition("Ready", name).WhenEquals("CatchId", id);
    // A ball off the bat can reach the gloves while he still reacts to the hit.
    b.AddTransition("Retry", name).WhenEquals("CatchId", id);
    // ResetParameter comes at 1.0 s of the 1.1 s clip, before this return. CatchId is an integer
    // that the transition doesn't use up, so a value left standing would send Ready into the same
    // glove state again.
    b.AddTransition(name, "Idle").ExitTime(1);
  }
  b.AddState("PickUp", AnimationClip("KeeperPickUp", kPickUpLength)
                           .Event(kPickUpTake, "Picked")
                           .Event(kPickUpThrow, "ThrowBall")
                           .Event(kPickUpLength - 0.05f, "ResetParameter", std::string()));
  // The pick-up's reset likewise falls before the end, at 0.45 s of 0.5 s.
  b.AddAnyStateTransition("PickUp").When("PickUp");
  b.AddTransition("PickUp", "Idle").ExitTime(1);
  b.AddTransition("Ready", "Retry").When("Retry");
  // Goes to Idle rather than back to Ready; if the Ready bool is still set, Idle passes him on to
  // it.
  b.AddTransition("Retry", "Idle").WhenNot("Retry");
  b.AddTransition("Ready", "Idle").WhenNot("Ready");
  b.AddTransition("Idle", "Ready").When("Ready");
  b.AddTransition("Idle", "Run").WhenGreater("Speed", 0.5f);
  // Run is entered from Idle or Ready only, so a glove movement or a Retry isn't cut short by
  // Speed.
  b.AddTransition("Ready", "Run").WhenGreater("Speed", 0.5f);
  b.AddTransition("Run", "Idle").WhenLess("Speed", 0.5f);
  return b.Build();
}

// Each signal is a trigger that interrupts whatever the umpire is doing and returns to Idle when
// its clip ends.
std::shared_ptr<const engine::AnimatorController> Umpire() {
  AnimatorControllerBuilder b("Umpire");
  b.AddTrigger("Six").AddTrigger("Four").AddTrigger("Out").AddTrigger("NoBall").AddTrigger(
      "NotOutAndNoBall");
  b.AddState("Idle", AnimationClip("UmpireIdle", 1.0f, true));
  b.AddState("Six", AnimationClip("SignalSix", kSixLength).Event(kSixHalfWay, "OnSixHalfWay"));
  b.AddState("Four", AnimationClip("SignalFour", kFourLength));
  b.AddState("Out", AnimationClip("SignalOut", kOutLength).Event(kOutEnd, "OutAnimEnd"));
  b.AddState("NoBall",
             AnimationClip("SignalNoBall", kNoBallLength).Event(kNoBallEnd, "NoBallAnimEnd"));
  // Shares its length and its end event with NoBall, so whoever waits for NoBallAnimEnd handles
  // both signals alike.
  b.AddState("NotOutAndNoBall",
             AnimationClip("SignalNotOut", kNoBallLength).Event(kNoBallEnd, "NoBallAnimEnd"));
  // One string serves as trigger and as state name, so the two must stay spelled the same.
  for (const char* s : {"Six", "Four", "Out", "NoBall", "NotOutAndNoBall"}) {
    b.AddAnyStateTransition(s).When(s);
    b.AddTransition(s, "Idle").ExitTime(1);
  }
  return b.Build();
}

// Fallen doesn't loop and has no exit time, so the stumps stay down until Out is cleared.
std::shared_ptr<const engine::AnimatorController> Stumps() {
  AnimatorControllerBuilder b("Stumps");
  b.AddBool("Out");
  b.AddState("Standing", AnimationClip("StumpsStanding", 1.0f, true));
  b.AddState("Fallen", AnimationClip("StumpsFallen", 0.4f));
  b.AddTransition("Standing", "Fallen").When("Out");
  b.AddTransition("Fallen", "Standing").WhenNot("Out");
  return b.Build();
}

// Two looping states that follow CanMove, with no events.
std::shared_ptr<const engine::AnimatorController> MarkGlow() {
  AnimatorControllerBuilder b("MarkGlow");
  b.AddBool("CanMove");
  b.AddState("Still", AnimationClip("MarkStill", 1.0f, true));
  b.AddState("Glow", AnimationClip("MarkGlow", 0.8f, true));
  b.AddTransition("Still", "Glow").When("CanMove");
  b.AddTransition("Glow", "Still").WhenNot("CanMove");
  return b.Build();
}

// Idle and Walk follow a single bool; "Walk" names both the parameter and the state.
std::shared_ptr<const engine::AnimatorController> Walker() {
  AnimatorControllerBuilder b("Walker");
  b.AddBool("Walk");
  b.AddState("Idle", AnimationClip("WalkerIdle", 1.0f, true));
  b.AddState("Walk", AnimationClip("WalkerWalk", 0.8f, true));
  b.AddTransition("Idle", "Walk").When("Walk");
  b.AddTransition("Walk", "Idle").WhenNot("Walk");
  return b.Build();
}

}  // namespace content::clips
