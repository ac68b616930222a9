// The batsman: side-on in his stance, and the six shots. Each shot lifts the bat, swings it
// through the line of the ball at the contact frame and follows through toward where that
// shot sends the ball: the pull and the sweep (down on one knee) to the leg side, the hook and
// the square cut forward of square on the off side, the late cut square on the off side, the
// upper cut up and back over the keeper.

#include <algorithm>

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/clips/pose_writing.h"
#include "content/prefabs/figure_meshes.h"

namespace content::clips {

using namespace pose_writing;

namespace {

// Halfway down the blade from the handle's end, metres.
constexpr float kBladeMiddle =
    (prefabs::figure_meshes::kBladeFrom + prefabs::figure_meshes::kBladeTo) / 2;

// The bat held so the middle of its blade is at `middle`, pointing along `aim`.
Pose& BladeAt(Pose& p, Vec3 middle, Vec3 aim, Vec3 face) {
  const Vec3 a = aim.Normalized();
  return p.Bat(middle - a * kBladeMiddle, a, face);
}

struct Swing {
  const char* shot;
  // Where the middle of the blade is and where it points: lifted, on the way down, at the
  // contact, following through.
  Vec3 liftAt, liftAim, downAt, downAim, hitAt, hitAim, throughAt, throughAim;
  Vec3 face;              // at the contact
  float hipsYawThrough;   // how far he opens up toward the shot's side, degrees
  bool kneel;             // the sweep: down on the back knee
};

constexpr float kStanceYaw = 80;  // side-on: chest to the off side, left shoulder to the bowler

}  // namespace

void AddBattingPoses(engine::PoseLibrary& library) {
  // Side-on, knees flexed, head turned to the bowler, bat tapping behind the back foot.
  Pose stance = Pose()
                    .Hips(-0.02f, 0.86f, 0)
                    .HipsTurn(0, kStanceYaw, 0)
                    .Chest(22, 5, 0)
                    .Look(-10, -78)
                    .FootL(0.04f, 0.09f, 0.3f)
                    .FootR(0.0f, 0.09f, -0.28f)
                    .KneeL(1, 0, 0.4f)
                    .KneeR(1, 0, 0)
                    .ElbowL(0.2f, -0.3f, 1)
                    .ElbowR(0.3f, -0.6f, -1);
  BladeAt(stance, {0.5f, 0.35f, -0.12f}, {0.3f, -1, -0.15f}, {0, 0, 1});
  Pose waggle = stance;
  BladeAt(waggle, {0.5f, 0.42f, -0.18f}, {0.3f, -1, -0.3f}, {0, 0, 1});
  library.Add("Stance", 1.0f, true).Key(0, stance).Key(0.5f, waggle);

  const Swing swings[] = {
      // Pull: across the line at waist height, finishing round the left shoulder.
      {"Pull", {0.3f, 1.55f, -0.55f}, {0.2f, 0.6f, -0.8f}, {0.85f, 1.0f, 0.05f}, {1, -0.1f, -0.5f},
       {0.9f, 0.82f, 0.62f}, {1, -0.3f, 0.15f}, {0.1f, 1.2f, 0.95f}, {-0.6f, 0.3f, 0.7f},
       {0, 0, 1}, 20, false},
      // Late cut: a late dab, the face opened, square on the off side.
      {"LateCut", {0.4f, 1.6f, -0.3f}, {0.3f, 0.6f, -0.6f}, {0.6f, 1.05f, 0.6f}, {0.6f, -0.5f, 0.6f},
       {0.79f, 0.42f, 0.59f}, {0.45f, -0.75f, 0.45f}, {1.14f, 0.79f, 0.49f}, {1, -0.3f, 0.25f},
       {0.3f, 0, 1}, 85, false},
      // Sweep: down on one knee, the bat swept low across to the leg side.
      {"Sweep", {0.5f, 1.1f, -0.45f}, {0.4f, 0.3f, -0.8f}, {1.0f, 0.3f, -0.05f}, {1, -0.4f, -0.3f},
       {0.9f, 0.18f, 0.6f}, {1, -0.3f, 0.35f}, {0.1f, 0.3f, 0.8f}, {-0.9f, -0.1f, 0.4f},
       {0, 0, 1}, 30, true},
      // Upper cut: under the ball and up, over the keeper's head.
      {"UpperCut", {0.45f, 0.7f, 0.3f}, {0.4f, -1, 0.3f}, {0.75f, 0.65f, 0.9f}, {0.6f, -0.5f, 0.6f},
       {0.95f, 0.95f, 0.5f}, {0.9f, 0.25f, 0.2f}, {0.95f, 1.7f, -0.3f}, {0.4f, 0.8f, -0.4f},
       {0, 0.5f, 1}, 90, false},
      // Square cut: high backlift, the bat down across the ball forward of square, off side.
      {"SquererCut", {0.3f, 1.65f, -0.3f}, {0.2f, 0.8f, -0.5f}, {0.5f, 1.25f, 0.2f}, {0.6f, 0.2f, 0.7f},
       {0.95f, 0.8f, 0.55f}, {1, -0.35f, 0.1f}, {1.35f, 0.75f, 0.95f}, {0.6f, -0.1f, 0.8f},
       {0.2f, 0, 1}, 60, false},
      // Hook: the bat brought down straight and lofted through forward on the off side.
      {"Hook", {0.25f, 1.7f, -0.4f}, {0.1f, 0.9f, -0.4f}, {0.6f, 0.95f, 0.15f}, {0.4f, -0.8f, -0.3f},
       {0.85f, 0.55f, 0.7f}, {0.5f, -0.85f, 0.25f}, {1.1f, 1.2f, 1.25f}, {0.4f, 0.6f, 0.7f},
       {0.3f, 0, 1}, 45, false},
  };
  // The batsmen between deliveries and between the wickets: the bat carried in the right hand.
  auto carried = [](Pose p) {
    p.holdProp = 0;
    p.grip = p.handR;
    p.gripAim = Vec3{0.1f, -0.6f, 0.8f}.Normalized();
    p.gripFace = {0, 1, 0};
    return p;
  };
  const Pose waiting = Standing()
                           .FootL(-0.15f, 0.09f, 0)
                           .FootR(0.15f, 0.09f, 0.05f)
                           .HandR(0.3f, 0.86f, 0.22f)
                           .ElbowR(1, 0, -0.5f);
  Pose leaning = waiting;
  leaning.holdProp = 0;
  leaning.grip = waiting.handR;
  leaning.gripAim = Vec3{0.08f, -1, 0.2f}.Normalized();
  leaning.gripFace = {0, 0, 1};
  library.Add("NonStrikerIdle", 1.0f, true).Key(0, leaning).Key(0.5f, Pose(leaning).Hips(0, 0.945f, 0));
  engine::PoseClip& walk = library.Add("NonStrikerWalk", 0.8f, true);
  engine::PoseClip& run = library.Add("BatsmanRun", 0.6f, true);
  for (int i = 0; i < 4; ++i) {
    walk.Key(0.2f * static_cast<float>(i), carried(StridePose(0.25f * static_cast<float>(i), 0.55f, 0.12f, 4)));
    run.Key(0.15f * static_cast<float>(i), carried(StridePose(0.25f * static_cast<float>(i), 1.1f, 0.4f, 14)));
  }

  for (int i = 0; i < 6; ++i) {
    const Swing& s = swings[i];
    const float zoneOpen = kShotWindows[i].zoneOpen, contact = kShotWindows[i].contact;
    engine::PoseClip& clip = library.Add(s.shot, kShotLength, false);
    Pose lift = Pose(stance).Chest(15, 15, 0).Look(-8, -85);
    BladeAt(lift, s.liftAt, s.liftAim, {0, 0, 1});
    Pose down = Pose(stance).Chest(20, 0, 0);
    BladeAt(down, s.downAt, s.downAim, s.face);
    Pose hit = Pose(stance).HipsTurn(0, (kStanceYaw + s.hipsYawThrough) / 2, 0).Chest(24, -5, 0).Look(-25, -50);
    hit.FootL(0.12f, 0.09f, 0.5f);  // the front foot goes to the ball
    BladeAt(hit, s.hitAt, s.hitAim, s.face);
    Pose through = Pose(stance).HipsTurn(0, s.hipsYawThrough, 0).Chest(12, -10, 0).Look(-5, -20);
    through.FootL(0.12f, 0.09f, 0.5f);
    BladeAt(through, s.throughAt, s.throughAim, s.face);
    if (s.kneel) {
      for (Pose* p : {&down, &hit, &through}) {
        p->Hips(0.0f, 0.5f, 0.05f)
            .FootL(0.3f, 0.09f, 0.6f)
            .FootR(-0.05f, 0.12f, -0.55f)
            .KneeL(1, 0.3f, 0.5f)
            .KneeR(0.3f, -1, 0.2f);
      }
    }
    clip.Key(0, stance)
        .Key(std::min(zoneOpen, contact - 0.15f), lift)
        .Key(contact - 0.1f, down)
        .Key(contact, hit)
        .Key(contact + 0.16f, through)
        .Key(kShotLength, Pose(through).Hips(-0.02f, 0.86f, 0));
  }
}

}  // namespace content::clips
