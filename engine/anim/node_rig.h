#pragma once
// Keyframed moves of a few named child nodes by the animator's clip, for things that are not
// figures: the bails flying off struck stumps, a mark that pulses while it may be dragged. A
// clip's track moves, turns or scales one child away from where the scene put it; children
// that the current clip does not move are put back.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_rig.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

class Node;

struct NodeKey {
  float time = 0;
  Vec3 offset;              // added to the child's own position, in its parent's space
  Vec3 turn;                // Euler degrees, after its own rotation
  Vec3 scale{1, 1, 1};      // times its own scale
};

struct NodeClip {
  struct Track {
    std::string child;  // path under the rig's node
    std::vector<NodeKey> keys;
  };
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;

  NodeClip& Move(std::string child, std::vector<NodeKey> keys) {
    tracks.push_back({std::move(child), std::move(keys)});
    return *this;
  }
};

using NodeClipLibrary = std::map<std::string, NodeClip, std::less<>>;

// The key between the keys of a track at `time` (eased in and out between keys).
NodeKey SampleTrack(const std::vector<NodeKey>& keys, float time, float length, bool loop);

class NodeRig : public PoseRig {
 public:
  std::shared_ptr<const NodeClipLibrary> clips;

  void Step(float dt) override;

 private:
  struct Posed {
    Node* node;
    Vec3 position, scale;
    Quat rotation;
  };
  int Find(const std::string& child);  // index into posed_, or -1
  std::vector<std::pair<std::string, Posed>> posed_;  // rest transforms, by first use
  std::vector<bool> moved_;
};

}  // namespace engine
