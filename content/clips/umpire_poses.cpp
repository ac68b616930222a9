// The umpire: standing with his hands clasped, and his four signals, each unmistakable from
// the boundary: six (both arms straight up), four (an arm waved across the body), out (one
// finger raised high), no ball (an arm held out level to the side).

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/clips/pose_writing.h"

namespace content::clips {

using namespace pose_writing;

void AddUmpirePoses(engine::PoseLibrary& library) {
  const Pose idle = Standing()
                        .FootL(-0.16f, 0.09f, 0)
                        .FootR(0.16f, 0.09f, 0)
                        .HandL(-0.06f, 0.98f, 0.17f)
                        .HandR(0.06f, 0.96f, 0.18f)
                        .ElbowL(-1, 0, -0.3f)
                        .ElbowR(1, 0, -0.3f);
  library.Add("UmpireIdle", 1.0f, true).Key(0, idle).Key(0.5f, Pose(idle).Hips(0, 0.945f, 0));

  const Pose six = Pose(idle)
                       .Look(10, 0)
                       .HandL(-0.26f, 2.0f, 0.06f)
                       .HandR(0.26f, 2.0f, 0.06f)
                       .ElbowL(-1, 0, 0)
                       .ElbowR(1, 0, 0);
  library.Add("SignalSix", kSixLength, false)
      .Key(0, idle)
      .Key(0.3f, six)
      .Key(kSixLength - 0.4f, Pose(six).HandL(-0.28f, 1.99f, 0.1f).HandR(0.28f, 1.99f, 0.1f))
      .Key(kSixLength, idle);

  // The right arm swept to and fro across the chest at shoulder height.
  const Pose across = Pose(idle).Chest(0, -8, 0).HandR(-0.3f, 1.38f, 0.45f).ElbowR(1, -0.5f, 0);
  const Pose wide = Pose(idle).Chest(0, 8, 0).HandR(0.58f, 1.38f, 0.35f).ElbowR(1, -0.5f, 0);
  engine::PoseClip& four = library.Add("SignalFour", kFourLength, false);
  four.Key(0, idle);
  for (int i = 0; i < 4; ++i) four.Key(0.25f + 0.3f * static_cast<float>(i), i % 2 ? across : wide);
  four.Key(kFourLength, idle);

  const Pose out = Pose(idle).Look(5, 0).HandR(0.18f, 2.0f, 0.22f).ElbowR(1, 0, 0);
  library.Add("SignalOut", kOutLength, false)
      .Key(0, idle)
      .Key(0.25f, out)
      .Key(kOutLength, out);

  const Pose noBall = Pose(idle).Chest(0, 0, -4).HandR(0.78f, 1.42f, 0.05f).ElbowR(0, 1, -0.2f);
  library.Add("SignalNoBall", kNoBallLength, false)
      .Key(0, idle)
      .Key(0.3f, noBall)
      .Key(kNoBallLength - 0.3f, noBall)
      .Key(kNoBallLength, idle);

  // Not out, but a no ball: the same arm out, the other hand waved low across.
  const Pose notOut = Pose(noBall).HandL(-0.5f, 0.9f, 0.3f);
  library.Add("SignalNotOut", kNoBallLength, false)
      .Key(0, idle)
      .Key(0.3f, notOut)
      .Key(0.7f, Pose(notOut).HandL(0.0f, 0.9f, 0.35f))
      .Key(1.1f, notOut)
      .Key(kNoBallLength - 0.3f, noBall)
      .Key(kNoBallLength, idle);
}

}  // namespace content::clips
