#pragma once
// Where things stand on the match ground. World units are metres, y is up.
//
// The layout follows from the controls and the camera:
// - a drag to the right moves a mark toward +x and a drag up toward +z, so the camera that
//   watches the aiming looks along +z with +x to its right: the bowler's end is toward -z and
//   the batsman's end toward +z, the batsman facing -z;
// - the match camera travels on a curve around the world origin, so the origin is the middle of
//   the ground (centerPoint): the rope, the stands and the scoring distances are measured from it;
// - the aiming mark keeps to z 6 to 11.5, from a good length (6.7 in front of the batsman's
//   stumps) to his feet (a yorker), and the computer batsman plays his forced sweep when his mark
//   is within 1.5 of the aiming mark: so his stance is at z 11.8, 1.1 to the leg side of the line
//   of the ball, and a mark pitched beyond about z 10.8 is on his feet;
// - the landing points of the shots are world points too: with the batsman at z 11.8 facing -z,
//   shots with z below him go down the ground in front of him, the upper cut (z 35 to 50) goes
//   behind him over the keeper, the pull and the sweep to +x (the leg side of a right-hander,
//   the right of the screen), the cuts and the hook to -x (the off side).
// The pitch is therefore not centred on the ground: its middle is 2.65 toward the batsman.

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace content::field {

using engine::Vec2;
using engine::Vec3;

// Pitch and stumps: 20.1 between the stumps.
inline constexpr float kBatsmanStumpZ = 12.7f;
inline constexpr float kBowlerStumpZ = -7.4f;
inline constexpr float kPoppingCreaseZ = 11.5f;  // 1.2 in front of the batsman's stumps
inline constexpr Vec3 kCentre{0, 0, 0};          // centerPoint: boundaries are measured from here
inline constexpr float kPitchHalfWidth = 1.5f;
// z extent of "Platform": from 2.5 behind the bowler's stumps to the batsman's stumps, so every
// mark the bowler can aim at (a yorker too) pitches on it and takes its pace from the bar; the
// second bounce falls behind the stumps, on the outfield.
inline constexpr float kPitchFrom = kBowlerStumpZ - 2.5f, kPitchTo = kBatsmanStumpZ;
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

// Stands of the three stadiums around the centre, and the night stadium's floodlights.
inline constexpr float kStandRadius = 95, kStandHeight = 12;
inline constexpr Vec3 kStandSize{60, kStandHeight, 10};
inline constexpr int kStandCount = 8;
inline constexpr float kFloodlightRadius = 100, kFloodlightHeight = 25;

// Ball: rests out of sight under the middle of the ground between deliveries, away from every
// volume.
inline constexpr Vec3 kBallRest{0, -3, 0};
inline constexpr float kLaunchAngle = 30;  // degrees, every flight
// Pace multiplier along z after the pitch. The hand is 12 to 17 units from the marks, so the
// launch is about 1.3 times as fast along the pitch as over the 7 to 12 units of a mark pitched
// farther from the batsman; 1.7 keeps the pace off the pitch at what the bat's timing was set for.
inline constexpr float kFrontForceSpeed = 1.7f;
inline constexpr float kBallBounciness = 0.5f, kBallFriction = 0.35f;
inline constexpr float kPitchBounciness = 0.55f, kPitchFriction = 0.05f;
inline constexpr float kBallCatchVolume = 1.0f;  // radius of the ball's catch volume
// Shot camera points, from the ball's camera container: behind and above the ball on the
// batsman's side, so a shot down the ground is followed from behind; and off to its side.
inline constexpr Vec3 kShotCamFollow{0, 9, 16};
inline constexpr Vec3 kShotCamOther{-12, 7, 0};
// Where the scene parks the shot's landing marker between deliveries (the match controller
// puts it back there at every delivery's start).
inline constexpr Vec3 kLandingPark{-50, 0, 120};

// Aiming mark and the batsman's mark (TargetMovable bounds).
inline constexpr Vec3 kAimStart{0, 0.02f, 8};
inline constexpr float kMarkHeight = 0.05f;  // local y of the "Mark" child: the launch offset
inline constexpr Vec2 kAimBoundX{-1.6f, 1.6f}, kAimBoundZ{6.0f, 11.5f};
inline constexpr float kMarkDiameter = 0.6f;
// The batsman's stance: 0.9 in front of his stumps, 1.1 to the leg side of the ball's line (his
// hit zones stand that far to his off side). He may step 0.4 forward or back: enough for a drag
// up to show on screen, little enough that a yorker stays on his feet.
inline constexpr float kBatsmanStanceZ = kBatsmanStumpZ - 0.9f;
inline constexpr float kZoneOffsetX = -1.1f;  // world x of the hit zones from his mark
inline constexpr Vec3 kBatsmanMarkStart{-kZoneOffsetX, 0, kBatsmanStanceZ};
inline constexpr Vec2 kBatsmanBoundX{-0.6f, 2.8f};
inline constexpr Vec2 kBatsmanBoundZ{kBatsmanStanceZ - 0.4f, kBatsmanStanceZ + 0.4f};
// His mark is drawn as a wide ring with a bar toward the bowler: the figure stands on its middle
// and the camera sees it at a grazing angle from 38 units away.
inline constexpr float kStanceMarkDiameter = 1.4f;
inline constexpr Vec3 kStanceMarkBar{0.2f, 0.01f, 1.6f};

// Hit zones, in the batsman's frame (he faces -z, so his local +x is world -x): in front of the
// bat and to his off side, where the ball passes a batsman standing on his mark. They reach 3
// units down the pitch, so the shot can meet a ball before it reaches the stumps at the early
// contact frame the fast balls need.
inline constexpr Vec3 kZoneCentre{-kZoneOffsetX, 0.9f, 1.3f};
inline constexpr Vec3 kZoneSize{1.8f, 1.8f, 3.6f};  // world z 8.7 to 12.3 on the usual stance

// Bowler: the run-up, 12 units from the top of the mark to the delivery point 1.5 in front of
// his stumps; he faces +z.
inline constexpr Vec3 kBowlingEnd{0, 0, kBowlerStumpZ + 1.5f};
inline constexpr Vec3 kBowlingStart{0, 0, kBowlingEnd.z - 12};
inline constexpr Vec3 kBowlerEye{0, 1.6f, kBatsmanStanceZ};  // the batsman's eyes
inline constexpr Vec3 kBowlerHand{0.3f, 2.0f, 0.3f};         // local, the release point
// Local, target of every return, in front of his chest and clear of his bowling hand: a ball
// placed in the hand at the release must not start inside the "CatchPoint" volume.
inline constexpr Vec3 kBowlerCatch{0, 1.3f, 0.9f};
inline constexpr float kBowlerArrivalRadius = 4.5f;  // starts the catch
inline constexpr float kBowlerHandsRadius = 0.5f;    // "CatchPoint"
// The bowler's camera, a broadcast view from high behind his end with a long lens. It stands
// still while he walks back and runs in: the holder that trails him turns with him, and he faces
// away from the pitch while walking back, so a point on the holder would swing the camera round
// exactly while the player aims. From here the whole pitch, both sets of stumps and every place
// of the aiming mark are in view, and the batsman is about 128 pixels tall in a 720-pixel-high
// window (44 units away, 13.5 degrees of view). High enough that the figures at the near end do
// not tower over the far one.
inline constexpr Vec3 kBowlerCamFollow{0.8f, 9.0f, -32.0f};
inline constexpr Vec3 kBowlerCamLook{0, 0, 2.5f};
inline constexpr float kMatchCameraFov = 13.5f;  // degrees, vertical
// Local to the holder: the view of a fielder's return, from behind the bowler as he turns to it.
inline constexpr Vec3 kBowlerCamReturn{0, 8, -14};

// The other batsman waits beside his crease at the bowler's end, clear of the camera's view of
// the pitch.
inline constexpr Vec3 kNonStrikerPlace{3.0f, 0, kBowlerStumpZ};

// Keeper behind the batsman's stumps, facing the bowler.
inline constexpr Vec3 kKeeperPlace{0, 0, kBatsmanStumpZ + 2.6f};
inline constexpr float kKeeperSpeed = 6.0f;
// Far behind the keeper, at ground height: a ball that runs past everybody comes back into play
// (the ball's automatic return from a batting trigger).
inline constexpr Vec3 kBackstop{0, 0.3f, kBatsmanStumpZ + 13};

// Umpire at the bowler's end, behind the stumps but wide on the off side, so that he does not
// stand between the bowler's camera and the pitch; he faces the batsman.
inline constexpr Vec3 kUmpirePlace{-3.5f, 0, kBowlerStumpZ - 1.1f};
inline constexpr Vec3 kUmpireCamFollow{0.5f, 2.2f, 6};  // local: in front of him
inline constexpr Vec3 kUmpireCamLook{0, 1.5f, 0};       // local: his chest

// The celebration bursts, above the pitch where the umpire's camera looks past him.
inline constexpr Vec3 kEffectPlace{0, 6, 2.65f};

// Camera starting pose: the bowler's view.
inline constexpr Vec3 kCameraStart = kBowlerCamFollow;

// Fielders: place (x, z), running speed (units/s) and the starting ramp of their stride. Set for
// a right-hander (off side -x) where the shots come down: the pull and the sweep to the leg
// side in front of square, the cuts and the hook to the off side, the upper cut behind him.
struct FielderSpot {
  const char* name;
  float x, z;
  float speed;
  float initialDamp;
};
inline constexpr FielderSpot kField[9] = {
    {"MidOff", -12, -10, 7.0f, 0.2f},  {"MidOn", 12, -10, 7.0f, 0.2f},
    {"LongOff", -28, -52, 8.0f, 0.3f}, {"LongOn", 28, -52, 8.0f, 0.3f},
    {"Point", -20, 6, 7.0f, 0.2f},     {"DeepPoint", -48, -16, 8.0f, 0.3f},
    {"ThirdMan", -26, 50, 8.0f, 0.3f}, {"SquareLeg", 24, 4, 7.0f, 0.2f},
    {"FineLeg", 26, 48, 8.0f, 0.3f},
};
// A fielder notices the ball in a dome around him: a sphere sunk below the ground, about 7.7
// units around his feet and closing at 4 units up, so a ball high over his head starts neither a
// chase nor a catch attempt; a ball coming down near him or running along the ground does.
inline constexpr float kNoticeRadius = 9.5f;
inline constexpr float kNoticeDepth = -5.5f;  // centre of the dome's sphere, below his feet
inline constexpr float kFielderCatchRadius = 2.5f;

}  // namespace content::field
