#pragma once
// Where things stand on the match ground. World units are metres; the pitch runs along z, the
// batsman's stumps at z = 0 facing +z, the bowler's end at z = 20.

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace content::field {

using engine::Vec2;
using engine::Vec3;

// Pitch and stumps.
inline constexpr float kBatsmanStumpZ = 0;
inline constexpr float kBowlerStumpZ = 20;
inline constexpr Vec3 kCentre{0, 0, 10};  // centerPoint: boundaries are measured from here
inline constexpr float kPitchHalfWidth = 1.5f;
// z extent of "Platform": from in front of the batsman's crease, so a delivery takes its pace
// from the bar once, at the pitch, and its second bounce falls on the outfield.
inline constexpr float kPitchFrom = 2.5f, kPitchTo = 22.5f;
inline constexpr Vec3 kStumpsSize{0.3f, 0.72f, 0.06f};  // the "Wicket" box

// Boundary: the rope at boundarySize, the fence far enough out that a ball resting beyond the
// automatic-return distance (70) can still roll past 77.2, where it is checked every frame.
inline constexpr float kBoundarySize = 69.2f;
// The rope's inner face lies half a unit outside boundarySize: where the contact is reported the
// ball may already have bounced back a step's travel (0.4 units at 20 m/s), and a ball touching
// the rope must still measure beyond the boundary.
inline constexpr float kRopeRadius = 69.9f;
inline constexpr float kRopeThickness = 0.3f, kRopeHeight = 0.2f;
inline constexpr float kFenceRadius = 79.0f;
inline constexpr float kFenceThickness = 0.4f, kFenceHeight = 1.2f;
inline constexpr int kRingSegments = 48;
inline constexpr float kGroundHalfSize = 160;  // "BouncePoint" reaches past the fence

// Ball: rests out of sight under the ground between deliveries, away from every volume.
inline constexpr Vec3 kBallRest{0, -3, 10};
inline constexpr float kLaunchAngle = 30;        // degrees, every flight
inline constexpr float kFrontForceSpeed = 2.2f;  // pace multiplier along z after the pitch
inline constexpr float kBallBounciness = 0.5f, kBallFriction = 0.35f;
inline constexpr float kPitchBounciness = 0.55f, kPitchFriction = 0.05f;
inline constexpr float kBallCatchVolume = 1.0f;  // radius of the ball's catch volume

// Aiming mark and the batsman's mark (TargetMovable bounds).
inline constexpr Vec3 kAimStart{0, 0.02f, 8};
inline constexpr float kMarkHeight = 0.05f;  // local y of the "Mark" child: the launch offset
inline constexpr Vec2 kAimBoundX{-1.6f, 1.6f}, kAimBoundZ{6.0f, 11.5f};
inline constexpr Vec3 kBatsmanMarkStart{1.1f, 0, 0.9f};
inline constexpr Vec2 kBatsmanBoundX{-0.6f, 2.8f}, kBatsmanBoundZ{0.8f, 1.0f};

// Hit zones, in the batsman's frame: in front of the bat and 1.1 to his off side, where the
// ball passes a batsman standing on his mark. They reach 3 units down the pitch, so the shot can
// meet a ball before it reaches the stumps at the early contact frame the fast balls need.
inline constexpr Vec3 kZoneCentre{-1.1f, 0.9f, 1.3f};
inline constexpr Vec3 kZoneSize{1.8f, 1.8f, 3.6f};  // world z 0.4 to 4.0 on the usual stance

// Bowler: the run-up, 12 units from the top of the mark to the delivery point.
inline constexpr Vec3 kBowlingStart{0, 0, 30.5f};
inline constexpr Vec3 kBowlingEnd{0, 0, 18.5f};
inline constexpr Vec3 kBowlerEye{0, 1.6f, 0.9f};      // the batsman's eyes
inline constexpr Vec3 kBowlerHand{0.3f, 2.0f, 0.3f};  // local, the release point
// Local, target of every return, in front of his chest and clear of his bowling hand: a ball
// placed in the hand at the release must not start inside the "CatchPoint" volume.
inline constexpr Vec3 kBowlerCatch{0, 1.3f, 0.9f};
inline constexpr float kBowlerArrivalRadius = 4.5f;  // starts the catch
inline constexpr float kBowlerHandsRadius = 0.5f;    // "CatchPoint"

// Keeper behind the stumps.
inline constexpr Vec3 kKeeperPlace{0, 0, -2.6f};
inline constexpr float kKeeperSpeed = 6.0f;

// Umpire at the bowler's end.
inline constexpr Vec3 kUmpirePlace{-1.4f, 0, 22.5f};

// Camera starting pose, behind the bowler's arm.
inline constexpr Vec3 kCameraStart{0, 4.5f, 36};

// Fielders: place (x, z), running speed (units/s) and the starting ramp of their stride.
struct FielderSpot {
  const char* name;
  float x, z;
  float speed;
  float initialDamp;
};
inline constexpr FielderSpot kField[9] = {
    {"MidOff", -14, 32, 7.0f, 0.2f},    {"MidOn", 14, 32, 7.0f, 0.2f},
    {"LongOff", -25, 60, 8.0f, 0.3f},   {"LongOn", 25, 60, 8.0f, 0.3f},
    {"Point", -22, 10, 7.0f, 0.2f},     {"DeepPoint", -50, -12, 8.0f, 0.3f},
    {"ThirdMan", -36, -40, 8.0f, 0.3f}, {"SquareLeg", 29, 12, 7.0f, 0.2f},
    {"FineLeg", 36, -36, 8.0f, 0.3f},
};
// A fielder notices the ball in a dome around him: a sphere sunk below the ground, about 7.7
// units around his feet and closing at 4 units up, so a ball high over his head starts neither a
// chase nor a catch attempt; a ball coming down near him or running along the ground does.
inline constexpr float kNoticeRadius = 9.5f;
inline constexpr float kNoticeDepth = -5.5f;  // centre of the dome's sphere, below his feet
inline constexpr float kFielderCatchRadius = 2.5f;

}  // namespace content::field
