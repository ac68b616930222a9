#pragma once
// Poses a humanoid figure's skeleton of nodes from pose clips. The rig sits on the figure's
// root beside its Animator: in the animation phase, after every animator has stepped, it samples
// the pose clip named like the animator's current clip at the state's time (blending for a
// moment from the pose it left when the state changes) and writes the joints' local transforms.
// A figure without an animator loops `idleClip`. Only joint nodes move: the figure's root and
// everything the game placed on it (hands the ball is thrown from, trigger volumes) stay.
//
// The skeleton, as the builder makes it (every joint at unit scale, bones hanging along -y in
// the rest pose): body → Hips → Chest → Head; Chest → UpperArm → ForeArm → Hand (each side);
// Hips → Thigh → Shin → Foot (each side); body → Prop. "body" is the node poses are given in.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/body_pose.h"
#include "engine/anim/pose_rig.h"
#include "engine/math/quat.h"

namespace engine {

class Animator;
struct AnimatorState;
class Node;

class FigureRig : public PoseRig {
 public:
  enum Joint {
    Hips, Chest, Head,
    UpperArmL, ForeArmL, HandL,
    UpperArmR, ForeArmR, HandR,
    ThighL, ShinL, FootL,
    ThighR, ShinR, FootR,
    Prop,
    kJointCount
  };

  Node* body = nullptr;
  Node* joints[kJointCount] = {};
  std::shared_ptr<const PoseLibrary> poses;
  std::string idleClip;  // played by itself when no animator drives the rig
  // When set, played instead of whatever the animator plays (a batsman running between the
  // wickets while his animator stands in its stance).
  std::string playing;
  // `playing` at the animator's state time rather than from when it was set: a variant of the
  // state's own clip (a diving catch for the catch), its frames on the state's events.
  bool playingOnStateTime = false;
  bool mirrored = false;        // a left-hander: every pose seen in a mirror
  float blendSeconds = 0.15f;   // from the last pose into a new state's clip
  // The top of the prop's handle to the bottom hand, metres.
  float handSpacing = 0.12f;
  // Reaching for something the game moves (a ball): toward `target` (in the body's space) by
  // `weight`, 0 to 1, on top of the pose. The right hand reaches itself; the prop is carried so
  // that its point `propPoint` (in the prop's space, e.g. the middle of a bat's blade) reaches.
  struct Reach {
    Vec3 target;
    float weight = 0;
  };
  Reach handReach, propReach;
  Vec3 propPoint{0, -0.58f, 0};
  // Nodes kept directly under `body` (where something looks them up by path) that go wherever
  // a joint is posed, as if they hung from it.
  struct Attachment {
    Node* node;
    Joint joint;
  };
  std::vector<Attachment> attachments;

  // Reads the bone lengths and joint offsets from the skeleton's rest pose; call once it is built.
  void Bind();
  // The pose the rig shows for `clip` at `seconds` into it (mirrored when the figure is).
  BodyPose Sample(std::string_view clip, double seconds) const;
  // Where the prop's `propPoint` is in `pose` (body space).
  Vec3 PropPointIn(const BodyPose& pose) const;
  // Writes `pose` into the joints.
  void Apply(const BodyPose& pose);
  // One animation step: what the animation phase calls. It only notes what to show; the pose
  // is worked out and written into the joints by Pose, when somebody is to see it.
  void Step(float dt) override;
  void Pose() override;
  const BodyPose& shown() const { return shown_; }

 private:
  void ReachWith(Joint upper, Joint lower, Joint end, Vec3 rootInBody, Quat parentInBody,
                 Vec3 target, Vec3 pole, const Quat* endInBody);

  // Where `joint` is in the body's space, from the local transforms up to `body`.
  void InBody(const Node* joint, Vec3& at, Quat& turn) const;

  // Rest offsets of each joint from its parent, and the two bone lengths of each limb.
  Vec3 offset_[kJointCount];
  float upperArm_ = 0.3f, foreArm_ = 0.28f, thigh_ = 0.45f, shin_ = 0.42f;
  bool bound_ = false;

  BodyPose Current() const;  // the pose of the last step

  BodyPose shown_, from_;
  std::string clip_;          // of the last step (a copy: `playing` may change), and its time
  double seconds_ = 0;
  bool posed_ = false;        // the joints show the last step
  const void* state_ = nullptr;  // the animator state (or idle clip) the pose follows
  unsigned entries_ = 0;
  float blend_ = 1;              // seconds since the last state change, over blendSeconds
  std::string ownClip_;  // the clip the rig plays by itself, its time and entries
  double ownTime_ = 0;
  unsigned ownEntries_ = 0;
};

}  // namespace engine
