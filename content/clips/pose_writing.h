#pragma once
// Helpers that keep the pose files short: a pose written as changes to another, and the
// stride cycles every running figure shares.

#include "engine/anim/body_pose.h"

namespace content::clips::pose_writing {

using engine::BodyPose;
using engine::Vec3;

// A BodyPose written fluently: Pose(base).Hips(...).HandR(...).
struct Pose : BodyPose {
  Pose() = default;
  Pose(const BodyPose& p) : BodyPose(p) {}  // NOLINT: a pose reads as its base
  Pose& Hips(float x, float y, float z) { hips = {x, y, z}; return *this; }
  Pose& HipsTurn(float pitch, float yaw, float roll) { hipsTurn = {pitch, yaw, roll}; return *this; }
  Pose& Chest(float pitch, float yaw, float roll) { chestTurn = {pitch, yaw, roll}; return *this; }
  Pose& Look(float pitch, float yaw, float roll = 0) { headTurn = {pitch, yaw, roll}; return *this; }
  Pose& HandL(float x, float y, float z) { handL = {x, y, z}; return *this; }
  Pose& HandR(float x, float y, float z) { handR = {x, y, z}; return *this; }
  Pose& ElbowL(float x, float y, float z) { elbowL = {x, y, z}; return *this; }
  Pose& ElbowR(float x, float y, float z) { elbowR = {x, y, z}; return *this; }
  Pose& FootL(float x, float y, float z) { footL = {x, y, z}; return *this; }
  Pose& FootR(float x, float y, float z) { footR = {x, y, z}; return *this; }
  Pose& KneeL(float x, float y, float z) { kneeL = {x, y, z}; return *this; }
  Pose& KneeR(float x, float y, float z) { kneeR = {x, y, z}; return *this; }
  // Both hands on the bat: handle end at `at`, pointing along `aim`, face toward `face`.
  Pose& Bat(Vec3 at, Vec3 aim, Vec3 face) {
    holdProp = 1;
    grip = at;
    gripAim = aim;
    gripFace = face;
    return *this;
  }
};

// Standing at ease.
inline Pose Standing() { return Pose(); }

// One stride of a run (or walk) at phase 0 (right foot striking, left arm forward) and 0.25
// (passing, right foot under the body); the other half is the mirror image. `reach` is the
// stride's length in metres, `lift` how high the trailing foot comes up.
Pose StridePose(float phase, float reach, float lift, float lean);
// Adds a stride cycle of `period` seconds from `from` to `to` to a clip.
void AddStrides(engine::PoseClip& clip, float from, float to, float period, float reach,
                float lift, float lean);

}  // namespace content::clips::pose_writing
