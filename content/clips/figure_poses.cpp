/*
 * Builds the pose library the figures play from and the stride keys shared by their run and walk
 * cycles. StridePose picks one of two hand-written half-stride poses or its mirror, AddStrides
 * lays four of them per period along a clip, and FigurePoses gathers the batting, bowling,
 * fielding and umpire poses into one shared library.
 */
#include "content/clips/figure_poses.h"

#include <cmath>

#include "content/clips/pose_writing.h"

namespace content::clips {

namespace pose_writing {

// Phase wraps, so -0.25 reads as 0.75; that folds to q = 0.25, the passing pose, and comes back
// mirrored. The result snaps to a pose and never blends between two.
Pose StridePose(float phase, float reach, float lift, float lean) {
  const float p = phase - std::floor(phase);
  const bool secondHalf = p >= 0.5f;
  const float q = secondHalf ? p - 0.5f : p;
  Pose pose;
  if (q < 0.125f) {
    // The right foot strikes ahead, the left pushes off behind; the left arm swings forward.
    pose = Pose()
               .Hips(0, 0.92f, 0)
               .Chest(lean, -6, 0)
               .FootR(0.11f, 0.09f, reach * 0.5f)
               .FootL(-0.11f, 0.1f + lift * 0.5f, -reach * 0.5f)
               .HandL(-0.2f, 1.12f, 0.28f)
               .HandR(0.22f, 0.98f, -0.22f)
               .ElbowL(-0.3f, -0.5f, -1)
               .ElbowR(0.3f, -0.2f, -1);
  } else {
    // Passing: the right foot under the body, the left knee coming through high.
    pose = Pose()
               .Hips(0, 0.97f, 0.02f)
               .Chest(lean, 0, 0)
               .FootR(0.11f, 0.09f, -reach * 0.1f)
               .FootL(-0.11f, 0.1f + lift, reach * 0.1f)
               .HandL(-0.22f, 1.02f, 0.06f)
               .HandR(0.22f, 1.02f, 0.02f)
               .ElbowL(-0.3f, -0.3f, -1)
               .ElbowR(0.3f, -0.3f, -1);
  }
  return secondHalf ? Pose(engine::Mirror(pose)) : pose;
}

void AddStrides(engine::PoseClip& clip, float from, float to, float period, float reach,
                float lift, float lean) {
  // Must be above zero, or t never passes `to` and the loop doesn't end.
  const float step = period / 4;
  for (int i = 0;; ++i) {
    // Multiplying rather than summing keeps rounding from building up, and the 1e-4 slack below
    // keeps the key at `to`: a 0.6 s period over 0 to 0.6 gives five keys, the last repeating the
    // first so the loop closes.
    const float t = from + step * static_cast<float>(i);
    if (t > to + 1e-4f) break;
    clip.Key(t, StridePose(0.25f * static_cast<float>(i), reach, lift, lean));
  }
}

}  // namespace pose_writing

std::shared_ptr<const engine::PoseLibrary> FigurePoses() {
  // Filled on the first call only; later calls share the same read-only library.
  static const std::shared_ptr<const engine::PoseLibrary> library = [] {
    auto l = std::make_shared<engine::PoseLibrary>();
    AddBattingPoses(*l);
    AddBowlingPoses(*l);
    AddFieldingPoses(*l);
    AddUmpirePoses(*l);
    return l;
  }();
  return library;
}

}  // namespace content::clips
