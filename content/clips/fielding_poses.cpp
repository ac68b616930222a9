// Fielders and the keeper: ready stances, running, bending to pick the ball up, hands up for a
// catch or a dive for one out of reach, the overarm throw from the throwing hand at the throw
// frame; the keeper's crouch, his takes low and high on either side (a dive for the wide ones),
// rising and throwing.

#include <algorithm>

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/clips/pose_writing.h"

#include <string>

namespace content::clips {

using namespace pose_writing;

namespace {

// The overarm throw, its release at `release` seconds with the hand at the throw point
// (`handAt`, the wrist just behind the ball), wound up 0.2 s before and followed through.
void AddThrow(engine::PoseClip& clip, float release, Vec3 handAt, float length, const Pose& end) {
  // Wound up 0.2 s before, or halfway from the last key when the clip is quicker than that.
  const float last = clip.keys().empty() ? 0 : clip.keys().back().first;
  clip.Key(std::max(release - 0.2f, (last + release) / 2), Pose()
                               .Hips(0, 0.93f, -0.05f)
                               .HipsTurn(0, 45, 0)
                               .Chest(-6, 25, 0)
                               .Look(0, -65)
                               .FootL(-0.08f, 0.09f, 0.42f)
                               .FootR(0.12f, 0.09f, -0.3f)
                               .HandL(-0.25f, 1.5f, 0.55f)
                               .HandR(0.32f, 1.72f, -0.38f)
                               .ElbowR(1, 0.2f, -0.5f));
  clip.Key(release, Pose()
                        .Hips(0, 0.93f, 0.08f)
                        .Chest(10, -5, 10)
                        .FootL(-0.08f, 0.09f, 0.42f)
                        .FootR(0.12f, 0.12f, -0.3f)
                        .HandL(-0.3f, 1.05f, 0.1f)
                        .HandR(handAt.x, handAt.y, handAt.z)
                        .ElbowR(1, 0.3f, -0.5f));
  clip.Key(std::min(release + 0.15f, (release + length) / 2), Pose()
                                .Hips(0, 0.88f, 0.15f)
                                .HipsTurn(10, -20, 0)
                                .Chest(30, -25, 0)
                                .Look(-25, 25)
                                .FootL(-0.08f, 0.09f, 0.42f)
                                .FootR(0.12f, 0.25f, -0.1f)
                                .HandL(-0.3f, 0.95f, -0.2f)
                                .HandR(-0.22f, 0.9f, 0.5f));
  clip.Key(length, end);
}

// The keeper's take in both gloves out to one side, low or high: a dive for the wide ones.
Pose KeeperTake(bool high) {
  Pose p = Pose()
               .Hips(-0.45f, high ? 1.0f : 0.45f, 0.2f)
               .HipsTurn(10, -10, high ? -15 : -40)
               .Chest(10, -10, high ? -10 : -20)
               .Look(0, -20)
               .FootR(0.3f, 0.09f, 0)
               .FootL(-0.6f, high ? 0.35f : 0.15f, 0.1f)
               .KneeL(-1, 0, 1)
               .HandL(high ? -0.85f : -1.05f, high ? 1.72f : 0.35f, 0.55f)
               .HandR(high ? -0.75f : -0.95f, high ? 1.65f : 0.4f, 0.62f)
               .ElbowL(-0.3f, -1, 0)
               .ElbowR(0.3f, -1, 0);
  return p;
}

}  // namespace

void AddFieldingPoses(engine::PoseLibrary& library) {
  // Ready: weight forward on bent knees, hands low in front.
  const Pose ready = Pose()
                         .Hips(0, 0.88f, 0)
                         .HipsTurn(10, 0, 0)
                         .Chest(16, 0, 0)
                         .Look(-18, 0)
                         .FootL(-0.2f, 0.09f, 0.02f)
                         .FootR(0.2f, 0.09f, 0.02f)
                         .HandL(-0.2f, 0.78f, 0.32f)
                         .HandR(0.2f, 0.78f, 0.32f);
  library.Add("FielderIdle", 1.0f, true)
      .Key(0, ready)
      .Key(0.5f, Pose(ready).Hips(0, 0.87f, 0.01f));

  engine::PoseClip& run = library.Add("FielderRun", 0.6f, true);
  AddStrides(run, 0, 0.45f, 0.6f, 1.1f, 0.4f, 12);

  // Bending to pick up: a lunge onto the right foot, the right hand at the ball on the grass
  // an arm's length ahead, then up into the throw.
  const Pose bent = Pose()
                        .Hips(0.05f, 0.52f, 0.5f)
                        .HipsTurn(42, 0, 0)
                        .Chest(48, 0, 0)
                        .Look(-15, 0)
                        .FootR(0.15f, 0.09f, 0.92f)
                        .FootL(-0.15f, 0.12f, -0.12f)
                        .KneeL(0, -0.8f, 1)
                        .HandR(0.1f, 0.13f, 1.3f)
                        .HandL(-0.14f, 0.3f, 1.15f)
                        .ElbowR(0.6f, 0.5f, -0.3f)
                        .ElbowL(-0.6f, 0.5f, -0.3f);
  engine::PoseClip& pick = library.Add("PickUp", kPickUpLength, false);
  pick.Key(0, ready).Key(kPickUpTake * 0.6f, bent).Key(kPickUpTake, bent);
  AddThrow(pick, kPickUpThrow, {0.3f, 1.66f, 0.25f}, kPickUpLength, ready);

  // Hands up above his head for the catch, the ball brought in to the chest, then the throw.
  engine::PoseClip& catching = library.Add("Catching", kCatchingLength, false);
  const Pose handsUp = Pose()
                           .Hips(0, 0.97f, 0)
                           .Look(-25, 0)
                           .HandL(-0.1f, 1.88f, 0.35f)
                           .HandR(0.1f, 1.88f, 0.35f)
                           .ElbowL(-1, 0, 0)
                           .ElbowR(1, 0, 0);
  catching.Key(0, handsUp)
      .Key(kCatchingTake + 0.2f, handsUp)
      .Key(kCatchingTake + 0.45f, Pose(handsUp)
                                     .Hips(0, 0.9f, 0)
                                     .Chest(15, 0, 0)
                                     .Look(-10, 0)
                                     .HandL(-0.08f, 1.15f, 0.3f)
                                     .HandR(0.08f, 1.15f, 0.3f)
                                     .ElbowL(-1, -0.5f, -0.5f)
                                     .ElbowR(1, -0.5f, -0.5f));
  AddThrow(catching, kCatchingThrow, {0.3f, 1.66f, 0.25f}, kCatchingLength, ready);

  // The dive for a ball out of reach: pushing off low, full length in the air with both hands
  // out ahead together, down on the grass on his front, the ball held up, onto a knee and up
  // into the same throw. The hips stay over the figure's origin: the view carries the body.
  const Pose launch = Pose()
                          .Hips(0, 0.72f, 0)
                          .HipsTurn(45, 0, 0)
                          .Chest(20, 0, 0)
                          .Look(-40, 0)
                          .FootL(-0.14f, 0.09f, 0.3f)
                          .FootR(0.14f, 0.2f, -0.45f)
                          .KneeL(0, 0, 1)
                          .HandL(-0.12f, 0.95f, 0.8f)
                          .HandR(0.12f, 0.95f, 0.8f)
                          .ElbowL(-0.5f, -1, 0)
                          .ElbowR(0.5f, -1, 0);
  const Pose flying = Pose()
                          .Hips(0, 0.42f, 0)
                          .HipsTurn(80, 0, 0)
                          .Chest(10, 0, 0)
                          .Look(-70, 0)
                          .FootL(-0.16f, 0.55f, -0.86f)
                          .FootR(0.12f, 0.45f, -0.88f)
                          .KneeL(0, -1, 0)
                          .KneeR(0, -1, 0)
                          .HandL(-0.09f, 0.44f, 1.08f)
                          .HandR(0.09f, 0.44f, 1.08f)
                          .ElbowL(-0.5f, -1, 0)
                          .ElbowR(0.5f, -1, 0);
  const Pose grounded = Pose(flying)
                            .Hips(0, 0.15f, 0)
                            .HipsTurn(88, 0, 0)
                            .Chest(2, 0, 0)
                            .Look(-65, 0)
                            .FootL(-0.16f, 0.1f, -0.9f)
                            .FootR(0.14f, 0.1f, -0.9f)
                            .KneeL(0, -1, 0.2f)
                            .KneeR(0, -1, 0.2f)
                            .HandL(-0.1f, 0.12f, 1.0f)
                            .HandR(0.1f, 0.14f, 1.02f);
  const Pose showing = Pose(grounded)
                           .Hips(0, 0.2f, 0)
                           .HipsTurn(80, 0, 0)
                           .Chest(-10, 0, 0)
                           .Look(-45, 0)
                           .HandL(-0.2f, 0.14f, 0.75f)
                           .HandR(0.18f, 0.55f, 0.85f);
  const Pose kneeling = Pose()
                            .Hips(0, 0.6f, -0.1f)
                            .HipsTurn(20, 0, 0)
                            .Chest(15, 0, 0)
                            .Look(-10, 0)
                            .FootL(-0.14f, 0.09f, 0.3f)
                            .FootR(0.14f, 0.09f, -0.55f)
                            .KneeR(0, -0.3f, 1)
                            .HandL(-0.25f, 0.75f, 0.35f)
                            .HandR(0.22f, 1.05f, 0.25f);
  engine::PoseClip& dive = library.Add(kDivingCatch, kCatchingLength, false);
  dive.Key(0, launch)
      .Key(kDive.stretch, flying)
      .Key(kDive.landed, grounded)
      .Key((kDive.landed + kDive.lieEnd) / 2, grounded)
      .Key(kDive.lieEnd, showing)
      .Key((kDive.lieEnd + kDive.upright) / 2, kneeling);
  AddThrow(dive, kCatchingThrow, {0.3f, 1.66f, 0.25f}, kCatchingLength, ready);

  // The keeper: stands with hands on knees between deliveries, crouches as the bowler runs in.
  const Pose keeperEasy = Pose()
                              .Hips(0, 0.86f, -0.05f)
                              .HipsTurn(20, 0, 0)
                              .Chest(30, 0, 0)
                              .Look(-25, 0)
                              .FootL(-0.22f, 0.09f, 0)
                              .FootR(0.22f, 0.09f, 0)
                              .HandL(-0.18f, 0.64f, 0.3f)
                              .HandR(0.18f, 0.64f, 0.3f);
  library.Add("KeeperIdle", 1.0f, true).Key(0, keeperEasy).Key(0.5f, Pose(keeperEasy).Hips(0, 0.85f, -0.05f));
  const Pose crouch = Pose()
                          .Hips(0, 0.5f, -0.05f)
                          .HipsTurn(15, 0, 0)
                          .Chest(25, 0, 0)
                          .Look(-20, 0)
                          .FootL(-0.3f, 0.09f, 0.05f)
                          .FootR(0.3f, 0.09f, 0.05f)
                          .KneeL(-0.8f, 0, 1)
                          .KneeR(0.8f, 0, 1)
                          .HandL(-0.07f, 0.42f, 0.5f)
                          .HandR(0.07f, 0.42f, 0.5f)
                          .ElbowL(-1, -0.3f, 0)
                          .ElbowR(1, -0.3f, 0);
  library.Add("KeeperReady", 1.0f, true).Key(0, crouch).Key(0.5f, Pose(crouch).Hips(0, 0.49f, -0.05f));
  // Rising from the crouch as the ball is hit, gloves up.
  const Pose rising = Pose(crouch)
                          .Hips(0, 0.8f, 0)
                          .Chest(15, 0, 0)
                          .HandL(-0.1f, 1.0f, 0.45f)
                          .HandR(0.1f, 1.0f, 0.45f);
  library.Add("KeeperRetry", 0.5f, true).Key(0, rising).Key(0.25f, Pose(rising).Hips(0, 0.82f, 0));
  engine::PoseClip& keeperRun = library.Add("KeeperRun", 0.6f, true);
  AddStrides(keeperRun, 0, 0.45f, 0.6f, 1.0f, 0.35f, 12);

  const Vec3 keeperThrow{0.3f, 1.47f, 0.35f};
  const Pose standing = Standing();
  // Glove1 low left, Glove2 low right, Glove3 high left, Glove4 high right.
  for (int id = 1; id <= 4; ++id) {
    const bool high = id >= 3, right = id % 2 == 0;
    Pose take = KeeperTake(high);
    if (right) take = Pose(engine::Mirror(take));
    const Pose holding = Pose(rising).Hips(right ? 0.15f : -0.15f, 0.85f, 0).HandR(0.18f, 1.1f, 0.35f);
    engine::PoseClip& glove = library.Add("Glove" + std::to_string(id), kGloveLength, false);
    glove.Key(0, crouch).Key(kGloveTake, take).Key(kGloveTake + 0.15f, take).Key(kGloveThrow - 0.38f, holding);
    AddThrow(glove, kGloveThrow, keeperThrow, kGloveLength, standing);
  }
  engine::PoseClip& keeperPick = library.Add("KeeperPickUp", kPickUpLength, false);
  keeperPick.Key(0, crouch).Key(kPickUpTake * 0.6f, bent).Key(kPickUpTake, bent);
  AddThrow(keeperPick, kPickUpThrow, keeperThrow, kPickUpLength, standing);
}

}  // namespace content::clips
