/*
 * Poses a jointed figure from clip poses. Step chooses the clip and time to show, from the
 * animator's state or the rig's own clock, and starts a blend when that state changes or is
 * entered again. Pose then works out the blended pose and has Apply write it to the joints, at
 * most once per Step. Apply places pelvis, chest, head and prop, solves each arm and leg as two
 * bones, and last lets attachments follow.
 */
#include "engine/anim/figure_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/node.h"

namespace engine {

namespace {

Quat Turn(Vec3 euler) { return Quat::Euler(euler.x, euler.y, euler.z); }

// A unit vector across `dir`, as near `hint` as can be.
Vec3 Across(Vec3 dir, Vec3 hint) {
  Vec3 p = hint - dir * Vec3::Dot(hint, dir);
  if (p.SqrMagnitude() < 1e-8f) {
    p = Vec3::Forward() - dir * Vec3::Dot(Vec3::Forward(), dir);
    if (p.SqrMagnitude() < 1e-8f) p = Vec3::Right() - dir * Vec3::Dot(Vec3::Right(), dir);
  }
  return p.Normalized();
}

// The rotation of a bone hanging along its -y from `from` to `to`, its +z toward `front`.
Quat Bone(Vec3 from, Vec3 to, Vec3 front) {
  Vec3 up = (from - to).Normalized();
  return Quat::LookRotation(Across(up, front), up);
}

}  // namespace

// Records the resting offsets, from which Apply later finds shoulders and hips, so it has to run
// before the first write to a joint. A bone's length is the distance of the next joint from its
// parent; the left side is measured and serves both. The 0.01 floor keeps ReachWith from dividing
// by zero.
void FigureRig::Bind() {
  for (int j = 0; j < kJointCount; ++j)
    offset_[j] = joints[j] ? joints[j]->localPosition : Vec3{};
  auto length = [&](Joint j, float fallback) {
    return joints[j] ? std::max(joints[j]->localPosition.Magnitude(), 0.01f) : fallback;
  };
  upperArm_ = length(ForeArmL, upperArm_);
  foreArm_ = length(HandL, foreArm_);
  thigh_ = length(ShinL, thigh_);
  shin_ = length(FootL, shin_);
  bound_ = true;
}

BodyPose FigureRig::Sample(std::string_view clip, double seconds) const {
  const PoseClip* c = poses ? poses->Find(clip) : nullptr;
  BodyPose p = c ? c->Sample(seconds) : BodyPose{};
  return mirrored ? Mirror(p) : p;
}

void FigureRig::ReachWith(Joint upper, Joint lower, Joint end, Vec3 root, Quat parentInBody,
                          Vec3 target, Vec3 pole, const Quat* endInBody) {
  if (!joints[upper] || !joints[lower]) return;
  const bool arm = upper == UpperArmL || upper == UpperArmR;
  const float a = arm ? upperArm_ : thigh_, b = arm ? foreArm_ : shin_;
  Vec3 v = target - root;
  float d = v.Magnitude();
  Vec3 dir = d > 1e-5f ? v / d : Vec3::Down();
  // Kept within what the two bones can span, so a triangle exists: lengths 0.3 and 0.25 allow 0.06
  // to 0.5499. A target too far off gives an almost straight limb pointing at it.
  d = std::clamp(d, std::fabs(a - b) + 0.01f, a + b - 1e-4f);
  // Law of cosines for the angle at the root. With a, b and d all 0.3, cosA is 0.5, so the middle
  // joint sits 0.15 along the line and about 0.26 out toward the pole.
  float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
  float sinA = std::sqrt(1 - cosA * cosA);
  Vec3 bend = Across(dir, pole);
  Vec3 joint = root + dir * (a * cosA) + bend * (a * sinA);
  Vec3 tip = root + dir * d;
  // Arms bend back at the elbow, legs forward at the knee: a limb's +z faces its front.
  Vec3 front = arm ? -bend : bend;
  Quat upperRot = Bone(root, joint, front);
  Quat lowerRot = Bone(joint, tip, front);
  joints[upper]->localRotation = parentInBody.Inverse() * upperRot;
  joints[lower]->localRotation = upperRot.Inverse() * lowerRot;
  // Without a turn of its own the end (a hand) carries on along the bone.
  if (joints[end])
    joints[end]->localRotation = endInBody ? lowerRot.Inverse() * *endInBody : Quat::Identity();
}

Vec3 FigureRig::PropPointIn(const BodyPose& pose) const {
  const Vec3 aim = pose.gripAim.Normalized();
  // Has to turn the prop just as Apply does, or the reach would bring a different point to the
  // target.
  return pose.grip + Quat::LookRotation(Across(aim, pose.gripFace), -aim) * propPoint;
}

void FigureRig::Apply(const BodyPose& shownPose) {
  if (!bound_) Bind();
  BodyPose pose = shownPose;
  if (handReach.weight > 0) pose.handR = Vec3::Lerp(pose.handR, handReach.target, handReach.weight);
  if (propReach.weight > 0 && joints[Prop]) {
    const Vec3 delta = (propReach.target - PropPointIn(pose)) * std::clamp(propReach.weight, 0.0f, 1.0f);
    // Down to a low ball the knees bend and the chest bows, so the hands can take the bat there.
    const float down = std::clamp(-delta.y, 0.0f, 0.45f);
    // At full weight, a point 0.3 m above its target lowers the hips 0.21 m and bows the chest 18
    // degrees. Past 0.45 m the crouch grows no further, but the grip still moves by the whole
    // delta.
    pose.hips.y -= down * 0.7f;
    pose.chestTurn.x += down * 60;
    pose.grip += delta;
  }
  const Quat hipsRot = Turn(pose.hipsTurn);
  const Quat chestRot = hipsRot * Turn(pose.chestTurn);
  if (joints[Hips]) {
    joints[Hips]->localPosition = pose.hips;
    joints[Hips]->localRotation = hipsRot;
  }
  if (joints[Chest]) joints[Chest]->localRotation = Turn(pose.chestTurn);
  if (joints[Head]) joints[Head]->localRotation = Turn(pose.headTurn);

  Vec3 handL = pose.handL, handR = pose.handR;
  if (joints[Prop]) {
    Vec3 aim = pose.gripAim.Normalized();
    Vec3 face = Across(aim, pose.gripFace);
    joints[Prop]->localPosition = pose.grip;
    joints[Prop]->localRotation = Quat::LookRotation(face, -aim);
    if (pose.holdProp > 0) {
      Vec3 top = pose.grip + aim * 0.04f, bottom = pose.grip + aim * (0.04f + handSpacing);
      Vec3& topHand = mirrored ? handR : handL;
      Vec3& bottomHand = mirrored ? handL : handR;
      topHand = Vec3::Lerp(topHand, top, pose.holdProp);
      bottomHand = Vec3::Lerp(bottomHand, bottom, pose.holdProp);
    }
  }

  const Vec3 chestAt = pose.hips + hipsRot * offset_[Chest];
  auto shoulder = [&](Joint j) { return chestAt + chestRot * offset_[j]; };
  auto hip = [&](Joint j) { return pose.hips + hipsRot * offset_[j]; };
  // Feet stay level, turned with the pelvis.
  const Quat feet = Quat::Euler(0, pose.hipsTurn.y, 0);
  ReachWith(UpperArmL, ForeArmL, HandL, shoulder(UpperArmL), chestRot, handL, pose.elbowL, nullptr);
  ReachWith(UpperArmR, ForeArmR, HandR, shoulder(UpperArmR), chestRot, handR, pose.elbowR, nullptr);
  ReachWith(ThighL, ShinL, FootL, hip(ThighL), hipsRot, pose.footL, pose.kneeL, &feet);
  ReachWith(ThighR, ShinR, FootR, hip(ThighR), hipsRot, pose.footR, pose.kneeR, &feet);

  // A held prop stays in the hands even where the pose asks them to reach too far.
  if (joints[Prop] && pose.holdProp >= 0.5f) {
    const Joint top = mirrored ? HandR : HandL;
    if (joints[top]) {
      Vec3 hand;
      Quat unused;
      InBody(joints[top], hand, unused);
      // The hand's place comes from the arm rotations ReachWith has just written. Taking off the
      // 0.04 m by which the top hand sits along the handle gives the handle's end.
      joints[Prop]->localPosition = hand - pose.gripAim.Normalized() * 0.04f;
    }
  }
  for (const Attachment& a : attachments) {
    if (!joints[a.joint] || !a.node) continue;
    InBody(joints[a.joint], a.node->localPosition, a.node->localRotation);
  }
}

void FigureRig::InBody(const Node* joint, Vec3& at, Quat& turn) const {
  at = joint->localPosition;
  turn = joint->localRotation;
  for (const Node* n = joint->parent(); n && n != body; n = n->parent()) {
    at = n->localPosition + n->localRotation * at;
    turn = n->localRotation * turn;
  }
}

void FigureRig::Step(float dt) {
  if (!node()->activeInHierarchy()) return;
  Animator* animator = Driver();
  std::string_view clip;
  double seconds = 0;
  // The rig's own address marks its own clock: it is not null and differs from the address of an
  // animator state, so a change between the two starts a blend.
  const void* state = this;
  unsigned entries = 0;
  const bool onState = playing.empty() || playingOnStateTime;
  if (onState && animator && animator->currentState()) {
    const AnimatorState* s = animator->currentState();
    clip = playing.empty() ? std::string_view(s->clip.name) : std::string_view(playing);
    seconds = animator->stateTime();
    state = s;
    entries = animator->stateEntries();
  } else {
    const std::string& own = playing.empty() ? idleClip : playing;
    // A new clip name restarts the clock and counts as an entry; coming back to the same name
    // after an animator state goes on from the old time.
    if (own != ownClip_) {
      ownClip_ = own;
      ownTime_ = 0;
      ++ownEntries_;
    } else {
      ownTime_ += dt;
    }
    clip = ownClip_;
    seconds = ownTime_;
    entries = ownEntries_;
  }
  if (state_ == nullptr) {
    blend_ = blendSeconds;  // the first pose is shown at once
  } else if (state != state_ || entries != entries_) {
    // Has to come before the fields below are overwritten, as Current reads them. A blend cut
    // short thus goes on from the mixed pose.
    from_ = Current();  // what was shown last, blended from in the new state
    blend_ = 0;
  }
  state_ = state;
  entries_ = entries;
  clip_ = clip;
  seconds_ = seconds;
  blend_ += dt;
  posed_ = false;
}

BodyPose FigureRig::Current() const {
  BodyPose target = Sample(clip_, seconds_);
  // 0.05 s into a 0.2 s blend, the target counts for a quarter. With blendSeconds 0 the test
  // fails, so nothing is divided by zero.
  return blend_ < blendSeconds ? Lerp(from_, target, blend_ / blendSeconds) : target;
}

void FigureRig::Pose() {
  if (posed_ || !state_ || !node()->activeInHierarchy()) return;
  shown_ = Current();
  Apply(shown_);
  posed_ = true;
}

}  // namespace engine
