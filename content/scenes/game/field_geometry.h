#pragma once
// Where things stand on the match ground, and the numbers tuned on it. Metres (units), y up; the
// middle of the ground (centerPoint) at the origin; the bowler's end toward -z, the batsman's
// toward +z facing -z, so a drag to the right moves a mark right on screen. One line a constant:
// unit; the usual value where it is one of a range; what breaks if it moves. Why each number is
// what it is, and what was measured: docs/TUNING-HISTORY.md.

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace content::field {

using engine::Vec2;
using engine::Vec3;

// Pitch and stumps.
// z of the batsman's stumps; the pitch, his stance, the keeper and the zones follow it.
inline constexpr float kBatsmanStumpZ = 12.7f;
// z of the bowler's stumps: 20.1 between the stumps.
inline constexpr float kBowlerStumpZ = -7.4f;
// z, 1.2 in front of the batsman's stumps: the no-ball line the bar is drawn against.
inline constexpr float kPoppingCreaseZ = 11.5f;
// centerPoint: every boundary and scoring distance is measured from here; moving it moves all.
inline constexpr Vec3 kCentre{0, 0, 0};
// Half the pitch's width, as drawn.
inline constexpr float kPitchHalfWidth = 1.5f;
// Half the width of the hard ground the ball pitches on ("Platform"): the strip and the rolled
// square beside it. The mark goes 1.6 either side and the ball angles on from it, the slower the
// more (the bar slows it along the pitch only): under 4.2 the slowest ball at the mark's edge
// runs off it before his stumps and dies on the outfield's grass.
inline constexpr float kPitchSurfaceHalfWidth = 4.5f;
// z extent of "Platform"; shorter, and a yorker pitches off it and loses its pace off the bar.
inline constexpr float kPitchFrom = kBowlerStumpZ - 2.5f, kPitchTo = kBatsmanStumpZ;
// "Wicket" box, metres; 0.23 across: wider, and a missed full ball on middle bowls him every time.
inline constexpr Vec3 kStumpsSize{0.23f, 0.72f, 0.06f};

// Boundary and ground.
// boundarySize, from the centre: scoring a four or a six; moving it moves every seeded match.
inline constexpr float kBoundarySize = 69.2f;
// The rope's inner face; at boundarySize or inside, a ball on the rope can measure as inside.
inline constexpr float kRopeRadius = 69.9f;
inline constexpr float kRopeThickness = 0.3f, kRopeHeight = 0.2f;
// Below about 77.5 a ball resting past the automatic return (70) cannot reach the 77.2 check.
inline constexpr float kFenceRadius = 79.0f;
inline constexpr float kFenceThickness = 0.4f, kFenceHeight = 1.2f;
// Segments of the rope's and the fence's rings (looks only).
inline constexpr int kRingSegments = 48;
// Half the ground plane's side; inside the fence, a ball over the rope falls through the world.
inline constexpr float kGroundHalfSize = 160;

// Stands of the three stadiums and the night stadium's floodlights (looks only).
inline constexpr float kStandRadius = 95, kStandHeight = 12;
inline constexpr Vec3 kStandSize{60, kStandHeight, 10};
inline constexpr int kStandCount = 8;
inline constexpr float kFloodlightRadius = 100, kFloodlightHeight = 25;

// Ball.
// Where it rests between deliveries, under the ground; inside a fielder's dome he chases it.
inline constexpr Vec3 kBallRest{0, -3, 0};
// Degrees, every flight (delivery, shot, throw); flatter: more wickets and the swipe timing moves.
inline constexpr float kLaunchAngle = 30;
// Pace along z off the pitch, times the launch's; the bat's timing was set for 1.7.
inline constexpr float kFrontForceSpeed = 1.7f;
// The ball's and the pitch's bounce and friction; they set the pace off the pitch and every run.
inline constexpr float kBallBounciness = 0.5f, kBallFriction = 0.35f;
inline constexpr float kPitchBounciness = 0.55f, kPitchFriction = 0.05f;
// Radius of the ball's catch volume; larger, and catches come from farther off the hands.
inline constexpr float kBallCatchVolume = 1.0f;
// Shot camera points from the ball's camera container: behind and above on the batsman's side.
inline constexpr Vec3 kShotCamFollow{0, 9, 16};
inline constexpr Vec3 kShotCamOther{-12, 7, 0};
// Where the landing marker waits between deliveries; anywhere out of sight.
inline constexpr Vec3 kLandingPark{-50, 0, 120};

// Aiming mark and the batsman's mark (TargetMovable bounds).
// The aiming mark's start, a good length.
inline constexpr Vec3 kAimStart{0, 0.02f, 8};
// Local y of the "Mark" child: the launch offset.
inline constexpr float kMarkHeight = 0.05f;
// x -1.6..1.6, z 6 (a good length) to 11.5 (his feet); past 10.8 a mark is a yorker on his feet.
inline constexpr Vec2 kAimBoundX{-1.6f, 1.6f}, kAimBoundZ{6.0f, 11.5f};
inline constexpr float kMarkDiameter = 0.6f;
// His stance, 0.9 in front of his stumps; the forced sweep needs his mark within 1.5 of the aim.
inline constexpr float kBatsmanStanceZ = kBatsmanStumpZ - 0.9f;
// World x of the hit zones from his mark (his off side); the ball's line passes 1.1 from him.
inline constexpr float kZoneOffsetX = -1.1f;
inline constexpr Vec3 kBatsmanMarkStart{-kZoneOffsetX, 0, kBatsmanStanceZ};
// His mark's bounds; more than 0.4 along z, and a yorker is no longer on his feet.
inline constexpr Vec2 kBatsmanBoundX{-0.6f, 2.8f};
inline constexpr Vec2 kBatsmanBoundZ{kBatsmanStanceZ - 0.4f, kBatsmanStanceZ + 0.4f};
// Looks only, units. His ring, on the zones' line: as wide as they reach (a ball inside it meets
// the bat), with a dot at its middle; the ring drawn where the computer's aiming mark is going,
// a little wider than the mark so that both show once it is there; the rings' line width.
inline constexpr float kStanceMarkDiameter = 1.8f, kStanceDotDiameter = 0.25f;
inline constexpr float kAimDestinationDiameter = 0.95f;
inline constexpr float kRingWidth = 0.1f;

// Hit zones, in the batsman's frame (he faces -z). Their depth is his timing.
// Far end 3.0 in front of him, 0.1 to 1.5 up: below 0.1 a yorker skids under; half width 0.9.
inline constexpr float kZoneFar = 3.0f, kZoneLow = 0.1f, kZoneHigh = 1.5f, kZoneHalfWidth = 0.9f;
// Near end, in front of him, easy/medium/hard (usually 0.85): how long he waits; sets wickets.
inline constexpr float kZoneNearComputerBats[3] = {0.95f, 0.85f, 0.85f};
inline constexpr float kZoneNearPlayerBats[3] = {0.6f, 0.85f, 1.05f};
// Top of the computer's zones (2.0): he reads a full ball from its far end, where it still
// comes down from above 1.5; lower, and a yorker he times well passes over the zone unmet.
inline constexpr float kZoneHighComputerBats = 2.0f;
// The zone's centre and size in his frame, for a near end `near` and a top `high`.
constexpr Vec3 ZoneCentre(float near, float high = kZoneHigh) {
  return {-kZoneOffsetX, (kZoneLow + high) / 2, (near + kZoneFar) / 2};
}
constexpr Vec3 ZoneSize(float near, float high = kZoneHigh) {
  return {2 * kZoneHalfWidth, high - kZoneLow, kZoneFar - near};
}

// Bowler, facing +z.
// The delivery point, 1.5 in front of his stumps.
inline constexpr Vec3 kBowlingEnd{0, 0, kBowlerStumpZ + 1.5f};
// Top of his mark, 5.1 back: each unit costs 0.2 s a ball; under 5 the computer's batsman is late.
inline constexpr Vec3 kBowlingStart{0, 0, kBowlingEnd.z - 5.1f};
// Where he looks: the batsman's eyes.
inline constexpr Vec3 kBowlerEye{0, 1.6f, kBatsmanStanceZ};
// Local release point.
inline constexpr Vec3 kBowlerHand{0.3f, 2.0f, 0.3f};
// Local target of every return; inside "CatchPoint" at the release, he catches his own delivery.
inline constexpr Vec3 kBowlerCatch{0, 1.3f, 0.9f};
// Distance at which a return starts his catch.
inline constexpr float kBowlerArrivalRadius = 4.5f;
// "CatchPoint" radius.
inline constexpr float kBowlerHandsRadius = 0.5f;
// The bowler's camera, still while he walks back; a point on his holder swings it as he aims.
inline constexpr Vec3 kBowlerCamFollow{0.8f, 9.0f, -32.0f};
inline constexpr Vec3 kBowlerCamLook{0, 0, 2.5f};
// Degrees, vertical; the far batsman about 122 pixels tall in 720; wider and the pitch shrinks.
inline constexpr float kMatchCameraFov = 12.2f;
// Local to the holder: the view of a fielder's return, from behind the bowler.
inline constexpr Vec3 kBowlerCamReturn{0, 8, -14};

// The other batsman beside his crease at the bowler's end, out of the bowler's camera's pitch.
inline constexpr Vec3 kNonStrikerPlace{3.0f, 0, kBowlerStumpZ};

// Keeper behind the batsman's stumps, facing the bowler.
inline constexpr Vec3 kKeeperPlace{0, 0, kBatsmanStumpZ + 2.6f};
// Units a second; slower, and missed balls reach the backstop and are thrown back from the field.
inline constexpr float kKeeperSpeed = 10.0f;
// Where a ball past everybody comes back into play; nearer than where it rests, it is thrown in.
inline constexpr Vec3 kBackstop{0, 0.3f, kBatsmanStumpZ + 25};

// Umpire, wide on the off side behind the bowler's stumps: in line, he hides the pitch.
inline constexpr Vec3 kUmpirePlace{-3.5f, 0, kBowlerStumpZ - 1.1f};
// His camera, local: 15 in front of him to frame the whole figure and his signals.
inline constexpr Vec3 kUmpireCamFollow{1.2f, 2.5f, 15};
inline constexpr Vec3 kUmpireCamLook{0, 1.5f, 0};

// The celebration bursts: a ring of stars 2.5 behind the umpire (looks only).
inline constexpr Vec3 kEffectPlace{kUmpirePlace.x, 1.7f, kUmpirePlace.z - 2.5f};
inline constexpr int kEffectPieces = 12;
inline constexpr float kEffectRadius = 1.5f, kEffectPieceSize = 0.5f;

// Camera starting pose: the bowler's view.
inline constexpr Vec3 kCameraStart = kBowlerCamFollow;

// Outfield: a ball landing in the deep runs on about a dozen units; livelier, and fours come easy.
inline constexpr float kOutfieldBounciness = 0.35f, kOutfieldFriction = 0.6f;
// y of the outfield's surface, a hair below the pitch's (0): the pitch is laid over it.
inline constexpr float kOutfieldTop = -0.005f;

// Fielders: nine, set for a right-hander (off side -x), the ring where the shots land and three
// in the deep. A fielder catches what comes down within about 5 of him.
struct FielderSpot {
  const char* name;
  float x, z;
};
// On the landing places: catches about a third of the computer's hits.
inline constexpr FielderSpot kFieldClose[9] = {
    {"Point", -22, 8},      {"Cover", -24, -10},     {"MidOff", -10, -18},
    {"MidOn", 10, -18},     {"MidWicket", 24, -10},  {"SquareLeg", 24, 8},
    {"DeepCover", -45, -35}, {"DeepMidWicket", 45, -35}, {"FineLeg", 25, 52},
};
// Behind them: catches about one in twenty-five and gives away twos.
inline constexpr FielderSpot kFieldDeep[9] = {
    {"Point", -26, 14},     {"Cover", -34, -14},     {"MidOff", -12, -30},
    {"MidOn", 12, -30},     {"MidWicket", 34, -14},  {"SquareLeg", 34, 12},
    {"DeepCover", -50, -40}, {"DeepMidWicket", 48, -38}, {"FineLeg", 20, 58},
};
// Close (0) to deep (1) for easy/medium/hard: the computer's 6.5-8.5 an over and the player's wins.
// The computer's 1.6, beyond deep (deep cover 68 out): closer, and catches alone take a wicket
// every 9 balls of a ball he has read; deeper, and the fielders stand on the rope.
inline constexpr float kFieldDepthComputerBats[3] = {1.6f, 1.6f, 1.6f};
inline constexpr float kFieldDepthPlayerBats[3] = {1.0f, 0.3f, 0.1f};
// Units a second once in his stride, from 0.8 of it; the chase is most of the time between balls.
inline constexpr float kFielderSpeed = 10.0f, kFielderInitialDamp = 0.8f;
// The notice dome, a sphere sunk below him (about 13 around his feet, closed at 2 up); wider, and
// he chases balls that are not his, or the resting ball.
inline constexpr float kNoticeRadius = 43.25f;
// Centre of the dome's sphere below his feet.
inline constexpr float kNoticeDepth = -41.25f;
// His catching hands' volume.
inline constexpr float kFielderCatchRadius = 2.5f;

// The fielder's place for the innings, `depth` of the way from close to deep.
constexpr Vec2 FieldPlace(int index, float depth) {
  return {kFieldClose[index].x + (kFieldDeep[index].x - kFieldClose[index].x) * depth,
          kFieldClose[index].z + (kFieldDeep[index].z - kFieldClose[index].z) * depth};
}

// The resting ball lies outside every fielder's dome in every field an innings can set: inside
// one, he would chase it at every delivery's start.
constexpr bool RestingBallOutsideTheDomes() {
  for (const float* depths : {kFieldDepthComputerBats, kFieldDepthPlayerBats})
    for (int d = 0; d < 3; ++d)
      for (int i = 0; i < 9; ++i) {
        const Vec2 p = FieldPlace(i, depths[d]);
        const float dy = kBallRest.y - kNoticeDepth;
        if (p.x * p.x + p.y * p.y + dy * dy <= kNoticeRadius * kNoticeRadius) return false;
      }
  return true;
}
static_assert(RestingBallOutsideTheDomes());

}  // namespace content::field
