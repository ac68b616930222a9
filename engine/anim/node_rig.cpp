/*
 * Moves child nodes by keyframes in step with an animator. A step looks up the clip named like the
 * current state's clip, samples its tracks at the state time and writes the result relative to
 * remembered rest transforms. Find records a child's rest transform when a track first names it,
 * so poses do not add up from one step to the next.
 */
#include "engine/anim/node_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/node.h"

namespace engine {

NodeKey SampleTrack(const std::vector<NodeKey>& keys, float time, float length, bool loop) {
  if (keys.empty()) return {};
  float t = time;
  // Wraps a looping time into one pass: with length 2, time 5 samples at 1. Negative times count
  // as 0.
  if (loop && length > 0) t = std::fmod(std::max(t, 0.0f), length);
  if (t <= keys.front().time) return keys.front();
  if (t >= keys.back().time) return keys.back();
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const NodeKey& a = keys[i];
  const NodeKey& b = keys[i + 1];
  // Keys at 0.2 and 0.6 sampled at 0.3 give u = 0.25 before easing. Keys sharing a time would
  // divide by zero, hence the test.
  float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0;
  u = SmoothStep01(u);
  return {t, Vec3::Lerp(a.offset, b.offset, u), Vec3::Lerp(a.turn, b.turn, u),
          Vec3::Lerp(a.scale, b.scale, u)};
}

int NodeRig::Find(const std::string& child) {
  for (size_t i = 0; i < posed_.size(); ++i)
    if (posed_[i].first == child) return static_cast<int>(i);
  Node* n = node()->Find(child);
  if (!n) return -1;
  // The child must still be at rest here, since this copy is what later steps offset from and
  // restore.
  posed_.push_back({child, {n, n->localPosition, n->localScale, n->localRotation}});
  return static_cast<int>(posed_.size() - 1);
}

void NodeRig::Step(float dt) {
  Animator* a = Driver();
  if (!a || !clips || !node()->activeInHierarchy()) return;
  const AnimatorState* state = a->currentState();
  if (!state) return;
  auto it = clips->find(std::string_view(state->clip.name));
  const NodeClip* clip = it == clips->end() ? nullptr : &it->second;
  // Everything moved before goes back to rest unless this clip moves it again.
  moved_.assign(posed_.size(), false);
  if (clip)
    for (const NodeClip::Track& track : clip->tracks) {
      const int i = Find(track.child);
      if (i < 0) continue;
      // Taken after Find, which may grow posed_ and move its elements; do not hold this reference
      // across another Find.
      const Posed& p = posed_[static_cast<size_t>(i)].second;
      NodeKey k = SampleTrack(track.keys, static_cast<float>(a->stateTime()), clip->length, clip->loop);
      p.node->localPosition = p.position + k.offset;
      p.node->localRotation = p.rotation * Quat::Euler(k.turn.x, k.turn.y, k.turn.z);
      p.node->localScale = Vec3::Scale(p.scale, k.scale);
      // Find may just have added an entry, so moved_ has to catch up before it is indexed.
      moved_.resize(posed_.size(), false);
      moved_[static_cast<size_t>(i)] = true;
    }
  for (size_t i = 0; i < posed_.size(); ++i) {
    if (i < moved_.size() && moved_[i]) continue;
    const Posed& p = posed_[i].second;
    p.node->localPosition = p.position;
    p.node->localRotation = p.rotation;
    p.node->localScale = p.scale;
  }
}

}  // namespace engine
