#pragma once
// Keyframed poses of a humanoid figure, as data. A pose is given in the figure's own space
// (feet on the ground at the origin, facing +z, +x to its right, metres): where the pelvis is
// and how pelvis, chest and head turn (Euler degrees: x bends forward, y turns left-right, z
// leans sideways), where the hands and the feet are, which way elbows and knees point, and a
// prop held in both hands (a bat). A FigureRig turns such a pose into joint rotations with
// two-bone reaching, so a pose says where a hand must be, not how each joint bends.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

struct BodyPose {
  Vec3 hips{0, 0.95f, 0};
  Vec3 hipsTurn, chestTurn, headTurn;
  Vec3 handL{-0.22f, 0.82f, 0.04f}, handR{0.22f, 0.82f, 0.04f};
  Vec3 elbowL{-0.6f, 0, -1}, elbowR{0.6f, 0, -1};
  Vec3 footL{-0.12f, 0.08f, 0}, footR{0.12f, 0.08f, 0};  // ankles
  Vec3 kneeL{-0.1f, 0, 1}, kneeR{0.1f, 0, 1};
  // The prop: 0 left alone where the figure's builder hung it, 1 both hands on its handle. Its
  // handle end sits at `grip`, it points along `gripAim` (toward the blade's toe) with its face
  // toward `gripFace`. The top hand (the left, or the right of a mirrored figure) holds the end.
  float holdProp = 0;
  Vec3 grip{0.1f, 0.9f, 0.35f}, gripAim{0, -1, 0}, gripFace{0, 0, 1};
};

// Straight blend of every channel (t 0 gives a, 1 gives b).
BodyPose Lerp(const BodyPose& a, const BodyPose& b, float t);
// The same pose seen in a mirror at x = 0: left and right change places (a left-hander).
BodyPose Mirror(const BodyPose& p);

// One clip's poses at key times (seconds), sampled with smooth curves through the keys; a
// looping clip wraps its last key round to its first.
class PoseClip {
 public:
  PoseClip() = default;
  PoseClip(float length, bool loop) : length_(length), loop_(loop) {}

  // Adds a key at `time`; keys must come in time order.
  PoseClip& Key(float time, const BodyPose& pose);
  BodyPose Sample(double time) const;

  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<std::pair<float, BodyPose>>& keys() const { return keys_; }

 private:
  float length_ = 1;
  bool loop_ = false;
  std::vector<std::pair<float, BodyPose>> keys_;
};

// Pose clips by the animator clip name they go with.
class PoseLibrary {
 public:
  PoseClip& Add(std::string clipName, float length, bool loop);
  const PoseClip* Find(std::string_view clipName) const;
  const std::map<std::string, PoseClip, std::less<>>& clips() const { return clips_; }

 private:
  std::map<std::string, PoseClip, std::less<>> clips_;
};

}  // namespace engine
