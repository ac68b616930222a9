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
// The "Wicket" box: three stumps and the bails, 0.23 across as on a real ground (wider, and a
// missed full ball on a line of middle would bowl every other batsman).
inline constexpr Vec3 kStumpsSize{0.23f, 0.72f, 0.06f};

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
// Degrees, every flight: the delivery, the shot and every throw back. A flatter flight would
// shorten every throw and shot (at 24, a throw from the deep by 0.3 s), but it also brings the
// delivery faster through the air to where the computer plays, and the shots flatter to the
// fielders: measured with tools/balance, the computer is then caught or bowled every 10 balls
// and the timing the swipes were set for moves. So it stays at 30.
inline constexpr float kLaunchAngle = 30;
// Pace multiplier along z after the pitch. The hand is 12 to 17 units from the marks, so the
// launch is about 1.3 times as fast along the pitch as over the 7 to 12 units of a mark pitched
// farther from the batsman; 1.7 keeps the pace off the pitch at what the bat's timing was set for.
inline constexpr float kFrontForceSpeed = 1.7f;
inline constexpr float kBallBounciness = 0.5f, kBallFriction = 0.35f;
inline constexpr float kPitchBounciness = 0.55f, kPitchFriction = 0.05f;
inline constexpr float kBallCatchVolume = 1.0f;  // radius of the ball's catch volume
// Pace of a delivery along the pitch as it reaches the batsman, units a second: a slow ball off
// a low bar to a fast one off a bar stopped near the no-ball line. The timing column's hit
// window is drawn for this range.
inline constexpr Vec2 kBallPaceRange{8, 20};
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
// bat and to his off side, where the ball passes a batsman standing on his mark, reaching 3.0
// units in front of him (3.9 in front of the stumps) and from 0.15 to 1.5 up. A ball met there is
// hit from well in front of the stumps, so a shot toward the keeper clears them; one that skids
// through under 0.15 (a yorker) is missed and, on the stumps, hits them. With the clips'
// one-frame windows the zone's depth is the batsman's timing, and its near end, how long he can
// wait for the ball, is what beats him against pace: 0.85 in front of him (2.15 units, 0.17 s of
// a ball at 12 m/s) as a rule, set by who bats and the difficulty with tools/balance (the player
// reaches farther on easy and less far on hard, the computer less far on easy).
inline constexpr float kZoneFar = 3.0f, kZoneLow = 0.1f, kZoneHigh = 1.5f, kZoneHalfWidth = 0.9f;
inline constexpr float kZoneNearComputerBats[3] = {0.95f, 0.85f, 0.85f};  // easy, medium, hard
inline constexpr float kZoneNearPlayerBats[3] = {0.6f, 0.85f, 1.05f};
// The zone's centre and size in his frame, for a near end `near`.
constexpr Vec3 ZoneCentre(float near) {
  return {-kZoneOffsetX, (kZoneLow + kZoneHigh) / 2, (near + kZoneFar) / 2};
}
constexpr Vec3 ZoneSize(float near) {
  return {2 * kZoneHalfWidth, kZoneHigh - kZoneLow, kZoneFar - near};
}

// Bowler: the run-up, 5.1 units from the top of the mark to the delivery point 1.5 in front of
// his stumps; he faces +z. When the player bowls, the bowler walks back only once the bar is
// stopped, so every unit of the mark costs a fifth of a second of each such delivery (the
// run-in does not: the release comes at the bowling clip's frame, 1.7 s into it, what the
// computer's aiming mark needs to finish its glide). 8 units, as it was, took 0.6 s more.
// About 5 is the least: the computer batsman steps to his stance 1 to 2.5 s after the bar's
// stop and glides there for 1.7 s more (4.2 s at the latest), and he must stand on it when he
// plays, 0.27 s + a fifth of the mark + 1.7 s + about 1.2 s of flight after the stop. He runs
// in for about a second after the routine's 0.1 s wait, reaching the crease about as the clip's
// running strides end, and bounds into his delivery stride there.
inline constexpr Vec3 kBowlingEnd{0, 0, kBowlerStumpZ + 1.5f};
inline constexpr Vec3 kBowlingStart{0, 0, kBowlingEnd.z - 5.1f};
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
// of the aiming mark are in view, and the batsman is about 122 pixels tall to his helmet's top
// in a 720-pixel-high window (44 units away, 12.2 degrees of view). High enough that the figures at the near end do
// not tower over the far one.
inline constexpr Vec3 kBowlerCamFollow{0.8f, 9.0f, -32.0f};
inline constexpr Vec3 kBowlerCamLook{0, 0, 2.5f};
inline constexpr float kMatchCameraFov = 12.2f;  // degrees, vertical
// Local to the holder: the view of a fielder's return, from behind the bowler as he turns to it.
inline constexpr Vec3 kBowlerCamReturn{0, 8, -14};

// The other batsman waits beside his crease at the bowler's end, clear of the camera's view of
// the pitch.
inline constexpr Vec3 kNonStrikerPlace{3.0f, 0, kBowlerStumpZ};

// Keeper behind the batsman's stumps, facing the bowler.
inline constexpr Vec3 kKeeperPlace{0, 0, kBatsmanStumpZ + 2.6f};
// Quick enough to run down a ball the batsman missed (it passes his gloves after a swing and
// slows on the outfield) well before it reaches the backstop: most dot balls end with him.
inline constexpr float kKeeperSpeed = 10.0f;
// Far behind the keeper, at ground height: a ball that runs past everybody comes back into play
// (the ball's automatic return from a batting trigger). Beyond where a missed ball comes to rest,
// so the keeper gathers it rather than it being thrown back into the field.
inline constexpr Vec3 kBackstop{0, 0.3f, kBatsmanStumpZ + 25};

// Umpire at the bowler's end, behind the stumps but wide on the off side, so that he does not
// stand between the bowler's camera and the pitch; he faces the batsman.
inline constexpr Vec3 kUmpirePlace{-3.5f, 0, kBowlerStumpZ - 1.1f};
// His camera points, local: 15 in front of him (as he faces the batsman's end), far enough for
// the long lens to frame the whole figure and his signals; looking at his chest.
inline constexpr Vec3 kUmpireCamFollow{1.2f, 2.5f, 15};
inline constexpr Vec3 kUmpireCamLook{0, 1.5f, 0};

// The celebration bursts: a ring of stars 2.5 behind the umpire, seen around him from his
// camera.
inline constexpr Vec3 kEffectPlace{kUmpirePlace.x, 1.7f, kUmpirePlace.z - 2.5f};
inline constexpr int kEffectPieces = 12;
inline constexpr float kEffectRadius = 1.5f, kEffectPieceSize = 0.5f;

// Camera starting pose: the bowler's view.
inline constexpr Vec3 kCameraStart = kBowlerCamFollow;

// The outfield: a ball that lands in the deep runs on for about a dozen units, not twenty, so a
// shot has to reach the deep on the full or nearly to be a four, and a fielder in the ring stops
// what comes to him.
inline constexpr float kOutfieldBounciness = 0.35f, kOutfieldFriction = 0.6f;

// Fielders: a field of nine set for a right-hander (off side -x) where the shots come down: the
// ring (point, cover, mid-off, mid-on, mid-wicket, square leg) around where the normal shots land
// (the cuts and the hook to the off side, the pull and the sweep to the leg side, all inside 42
// of the centre: a single), and three in the deep: cover, mid-wicket and fine leg (the upper
// cut). A fielder catches a ball that comes down within about 5 units of him, so the ring's
// distance from the landing places sets the catches: kFieldClose stands on them and catches
// about a third of the computer's hits, kFieldDeep stands behind them, catches about one in
// twenty-five and gives away twos.
// Each innings stands between the two by kFieldDepth, by difficulty: the harder the game, the
// deeper (looser) the player's side fields and the closer the computer's.
struct FielderSpot {
  const char* name;
  float x, z;
};
inline constexpr FielderSpot kFieldClose[9] = {
    {"Point", -22, 8},      {"Cover", -24, -10},     {"MidOff", -10, -18},
    {"MidOn", 10, -18},     {"MidWicket", 24, -10},  {"SquareLeg", 24, 8},
    {"DeepCover", -45, -35}, {"DeepMidWicket", 45, -35}, {"FineLeg", 25, 52},
};
inline constexpr FielderSpot kFieldDeep[9] = {
    {"Point", -26, 14},     {"Cover", -34, -14},     {"MidOff", -12, -30},
    {"MidOn", 12, -30},     {"MidWicket", 34, -14},  {"SquareLeg", 34, 12},
    {"DeepCover", -50, -40}, {"DeepMidWicket", 48, -38}, {"FineLeg", 20, 58},
};
// From kFieldClose (0) to kFieldDeep (1), for the computer's batting (the player's side fields)
// and the player's batting, EASY, MEDIUM and HARD: measured with tools/balance so that the
// computer scores about 6.5, 7.5 and 8.5 an over against the autopilot at skill 0.7, with a
// wicket every 13 to 19 balls, and the player's wins fall from easy to hard. Past 1 the field
// stands deeper still. With the shorter run-up the computer's innings fell a catch short of a
// wicket every 12 balls at EASY: a tenth deeper gives it back; HARD's close field against the
// player (0.1) brings his wins there to about a third.
inline constexpr float kFieldDepthComputerBats[3] = {1.1f, 1.1f, 1.2f};
inline constexpr float kFieldDepthPlayerBats[3] = {1.0f, 0.3f, 0.1f};
// Every fielder runs at 10 units a second once into his stride (2 frames from 0.8 of it): the
// chase is most of the time between two deliveries.
inline constexpr float kFielderSpeed = 10.0f, kFielderInitialDamp = 0.8f;
// A fielder notices the ball in a low, wide dome around him: a sphere sunk below the ground,
// about 13 units around his feet and closing at 2 units up. A ball running along the ground or
// coming down near him starts a chase at once (or a catch attempt, which takes a catch only
// within 5 units), rather than lying still until the nearest fielder is sent; a ball in flight
// well above head height passes over it.
inline constexpr float kNoticeRadius = 43.25f;
inline constexpr float kNoticeDepth = -41.25f;  // centre of the dome's sphere, below his feet
inline constexpr float kFielderCatchRadius = 2.5f;

// The fielder's place for the innings, `depth` of the way from close to deep.
constexpr Vec2 FieldPlace(int index, float depth) {
  return {kFieldClose[index].x + (kFieldDeep[index].x - kFieldClose[index].x) * depth,
          kFieldClose[index].z + (kFieldDeep[index].z - kFieldClose[index].z) * depth};
}

// The resting ball (under the middle of the ground) lies outside every fielder's dome, in every
// field the innings can set: inside one, he would chase the ball at every delivery's start.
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
