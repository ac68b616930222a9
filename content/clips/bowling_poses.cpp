// The bowler: standing with the ball, walking back to his mark, the run-up, the bound, the
// delivery stride with the arm coming over (the ball leaves the hand at the release frame,
// where the game launches it), the follow-through, and taking a return throw.

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/clips/pose_writing.h"

namespace content::clips {

using namespace pose_writing;

void AddBowlingPoses(engine::PoseLibrary& library) {
  const Pose holding = Standing().HandR(0.16f, 1.06f, 0.2f).ElbowR(0.5f, -0.3f, -1);
  library.Add("BowlerIdle", 1.0f, true)
      .Key(0, holding)
      .Key(0.5f, Pose(holding).Hips(0, 0.945f, 0).Look(-3, 0));

  engine::PoseClip& walk = library.Add("BowlerWalk", 0.8f, true);
  AddStrides(walk, 0, 0.6f, 0.8f, 0.55f, 0.12f, 3);

  // The run-up: the routine waits 0.1 s, then runs him in at 5 units a second until he
  // arrives at the crease at the release frame.
  const float t = kBowlRelease;
  engine::PoseClip& bowl = library.Add("Bowl", kBowlLength, false);
  bowl.Key(0, holding);
  AddStrides(bowl, 0.1f, t - 0.6f, 0.52f, 1.0f, 0.3f, 10);
  // The bound: up off the left foot, hands gathered by the chin.
  bowl.Key(t - 0.48f, Pose()
                          .Hips(0, 1.02f, 0)
                          .Chest(4, 0, 0)
                          .FootL(-0.1f, 0.12f, 0.05f)
                          .FootR(0.1f, 0.3f, -0.25f)
                          .HandL(-0.06f, 1.45f, 0.3f)
                          .HandR(0.08f, 1.45f, 0.3f));
  bowl.Key(t - 0.32f, Pose()
                          .Hips(0, 1.14f, 0)
                          .Chest(0, 20, 0)
                          .FootL(-0.1f, 0.42f, 0.22f)
                          .FootR(0.1f, 0.3f, -0.1f)
                          .HandL(-0.05f, 1.6f, 0.3f)
                          .HandR(0.1f, 1.5f, 0.25f));
  // Back foot down side-on: front arm high toward the batsman, bowling arm down behind.
  bowl.Key(t - 0.18f, Pose()
                          .Hips(0, 0.96f, 0)
                          .HipsTurn(0, 70, 0)
                          .Chest(-12, 15, 0)
                          .Look(0, -70)
                          .FootR(0.05f, 0.09f, -0.12f)
                          .FootL(-0.05f, 0.32f, 0.45f)
                          .KneeL(0, 0, 1)
                          .HandL(-0.08f, 1.98f, 0.4f)
                          .HandR(0.12f, 1.0f, -0.5f)
                          .ElbowR(0.5f, 0, -1));
  // Front foot down: the arm swings up behind him.
  bowl.Key(t - 0.08f, Pose()
                          .Hips(0, 0.93f, 0.05f)
                          .HipsTurn(0, 35, 0)
                          .Chest(-4, 10, 8)
                          .Look(0, -40)
                          .FootR(0.05f, 0.12f, -0.2f)
                          .FootL(-0.05f, 0.09f, 0.7f)
                          .HandL(-0.28f, 1.45f, 0.35f)
                          .HandR(0.34f, 1.72f, -0.32f)
                          .ElbowR(1, 0, 0));
  // Release: the arm straight over the top, the ball at the launch point.
  bowl.Key(t, Pose()
                  .Hips(0, 0.95f, 0.1f)
                  .Chest(8, 0, 14)
                  .FootR(0.08f, 0.14f, -0.25f)
                  .FootL(-0.05f, 0.09f, 0.7f)
                  .HandL(-0.32f, 1.0f, 0.05f)
                  .HandR(0.3f, 1.95f, 0.26f)
                  .ElbowR(1, 0, -0.3f));
  // Follow-through: the arm down across the body, the back leg coming round.
  bowl.Key(t + 0.14f, Pose()
                          .Hips(0, 0.88f, 0.2f)
                          .HipsTurn(15, -20, 0)
                          .Chest(35, -20, 0)
                          .Look(-30, 20)
                          .FootR(0.12f, 0.3f, 0.15f)
                          .FootL(-0.05f, 0.09f, 0.7f)
                          .HandL(-0.3f, 0.95f, -0.25f)
                          .HandR(-0.25f, 0.85f, 0.5f));
  bowl.Key(t + 0.35f, Pose()
                          .Hips(0, 0.9f, 0.35f)
                          .Chest(20, -5, 0)
                          .FootR(0.12f, 0.09f, 0.75f)
                          .FootL(-0.1f, 0.12f, 0.2f)
                          .HandL(-0.25f, 0.95f, 0.2f)
                          .HandR(0.2f, 0.95f, 0.35f));
  bowl.Key(kBowlLength, Standing().Hips(0, 0.95f, 0.1f));

  // Taking the return in both hands in front of his chest.
  const Pose hands = Standing().HandL(-0.08f, 1.32f, 0.48f).HandR(0.08f, 1.32f, 0.48f);
  library.Add("BowlerCatch", kBowlerCatchLength, false)
      .Key(0, Standing())
      .Key(kBowlerCatchTake - 0.2f, Pose(hands).HandL(-0.1f, 1.4f, 0.55f).HandR(0.1f, 1.4f, 0.55f))
      .Key(kBowlerCatchTake, Pose(hands).Chest(6, 0, 0))
      .Key(kBowlerCatchLength, holding);

  // The squad scene's bowler walking out.
  library.Add("WalkerIdle", 1.0f, true).Key(0, holding).Key(0.5f, Pose(holding).Hips(0, 0.945f, 0));
  engine::PoseClip& walker = library.Add("WalkerWalk", 0.8f, true);
  AddStrides(walker, 0, 0.6f, 0.8f, 0.55f, 0.12f, 3);
}

}  // namespace content::clips
