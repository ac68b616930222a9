#pragma once
// Runs the tweens: moves of a node's local position and scales of its local scale over a time,
// after a delay, along an easing curve, on scaled game time (at time scale 0 they stand still).
// Stepped in the engine's tween phase, after the animators and before LateUpdate.
//
// Rules:
// - A tween starts counting in the frame after it was made, so after n frames of dt it has run
//   n * dt seconds, whichever phase of the frame made it.
// - Its start value is taken when it starts moving, at the end of its delay, not when it is
//   made: a tween queued behind another begins from where the other left the node.
// - It lands exactly on the target at the end and is then gone; nothing is called on completion.
// - A new tween of the same property (position or scale) on the same node replaces the running
//   one at once, which stops where it is. A move and a scale on one node run side by side.
// - The tweens of a node end when the node is destroyed. They run on inactive nodes too.

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/vec3.h"
#include "engine/tween/ease.h"

namespace engine {

enum class TweenProperty { LocalPosition, LocalScale };

class TweenSystem : public EngineSystem {
 public:
  using Id = std::uint64_t;  // 0 is no tween

  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  Id Add(Node* node, TweenProperty property, Vec3 to, float seconds);
  // Changes to a tween that has not started moving yet; an ended tween is left alone.
  void SetDelay(Id id, float seconds);
  void SetEase(Id id, Ease ease);
  bool IsRunning(Id id) const;  // made and not yet landed, replaced, cancelled or orphaned

  bool IsTweening(const Node* node) const;
  // Stops every tween of the node where it is.
  void Cancel(const Node* node);
  int runningCount() const;

  void Tween(float dt) override;

 private:
  struct Slot {
    Id id;
    Ref<Node> node;
    TweenProperty property;
    Vec3 from, to;
    float duration;
    float delay = 0;
    double elapsed = 0;  // seconds counted since the tween was made
    Ease ease = Ease::Linear;
    long long madeInFrame;
    bool moving = false;  // the delay is over and `from` is taken
    bool live = true;
  };
  Slot* Find(Id id);
  const Slot* Find(Id id) const;

  Engine& engine_;
  std::vector<Slot> slots_;  // ordered by id: new tweens are appended, ended ones compacted away
  Id next_id_ = 1;
  bool dead_ = false;  // some slot ended since the last compaction
};

}  // namespace engine
