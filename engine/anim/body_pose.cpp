/*
 * Blends, mirrors and samples body poses. Lerp and PoseClip::Sample both go through Each, which
 * applies one function to the same channel of four poses. Lerp uses two of them, while Sample
 * finds the pair of keys round a time and runs a curve through them, shaped by one more key on
 * either side. PoseLibrary keeps the clips by name.
 */
#include "engine/anim/body_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 MirrorPoint(Vec3 v) { return {-v.x, v.y, v.z}; }
// A turn seen in the mirror: bending forward stays, turning and leaning go the other way.
Vec3 MirrorTurn(Vec3 e) { return {e.x, -e.y, -e.z}; }

// Catmull-Rom through p1 and p2 at u in [0, 1].
Vec3 Curve(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  // At u = 0 only p1 * 2 is left, and at u = 1 the terms add up to p2 * 2, so the halved result
  // meets both keys.
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

template <class F>
BodyPose Each(const BodyPose& a, const BodyPose& b, const BodyPose& c, const BodyPose& d, F f) {
  BodyPose out;
  // A Vec3 channel added to BodyPose has to be listed here, or blended and sampled poses keep its
  // default value; Mirror names its channels separately.
  Vec3 BodyPose::*channels[] = {&BodyPose::hips,   &BodyPose::hipsTurn, &BodyPose::chestTurn,
                                &BodyPose::headTurn, &BodyPose::handL,  &BodyPose::handR,
                                &BodyPose::elbowL, &BodyPose::elbowR,   &BodyPose::footL,
                                &BodyPose::footR,  &BodyPose::kneeL,    &BodyPose::kneeR,
                                &BodyPose::grip,   &BodyPose::gripAim,  &BodyPose::gripFace};
  for (auto ch : channels) out.*ch = f(a.*ch, b.*ch, c.*ch, d.*ch);
  Vec3 h = f(Vec3{a.holdProp, 0, 0}, Vec3{b.holdProp, 0, 0}, Vec3{c.holdProp, 0, 0},
             Vec3{d.holdProp, 0, 0});
  // The curve can overshoot: values 0, 1, 1, 0 give 1.125 at u = 0.5, which is brought back to 1.
  out.holdProp = std::clamp(h.x, 0.0f, 1.0f);
  return out;
}

}  // namespace

BodyPose Lerp(const BodyPose& a, const BodyPose& b, float t) {
  return Each(a, b, a, b, [t](Vec3 p, Vec3 q, Vec3, Vec3) { return Vec3::Lerp(p, q, t); });
}

BodyPose Mirror(const BodyPose& p) {
  BodyPose m = p;
  m.hips = MirrorPoint(p.hips);
  m.hipsTurn = MirrorTurn(p.hipsTurn);
  m.chestTurn = MirrorTurn(p.chestTurn);
  m.headTurn = MirrorTurn(p.headTurn);
  m.handL = MirrorPoint(p.handR);
  m.handR = MirrorPoint(p.handL);
  m.elbowL = MirrorPoint(p.elbowR);
  m.elbowR = MirrorPoint(p.elbowL);
  m.footL = MirrorPoint(p.footR);
  m.footR = MirrorPoint(p.footL);
  m.kneeL = MirrorPoint(p.kneeR);
  m.kneeR = MirrorPoint(p.kneeL);
  m.grip = MirrorPoint(p.grip);
  m.gripAim = MirrorPoint(p.gripAim);
  m.gripFace = MirrorPoint(p.gripFace);
  return m;
}

PoseClip& PoseClip::Key(float time, const BodyPose& pose) {
  keys_.emplace_back(time, pose);
  return *this;
}

BodyPose PoseClip::Sample(double time) const {
  if (keys_.empty()) return {};
  if (keys_.size() == 1) return keys_[0].second;
  const size_t n = keys_.size();
  double t = time;
  if (loop_ && length_ > 0) {
    t = std::fmod(t, static_cast<double>(length_));
    // fmod keeps the sign of its input: with length 2, a time of -0.5 stays -0.5 and becomes 1.5
    // here.
    if (t < 0) t += length_;
  }
  const auto tf = static_cast<float>(t);
  if (!loop_) {
    if (tf <= keys_.front().first) return keys_.front().second;
    if (tf >= keys_.back().first) return keys_.back().second;
  }
  // The segment from key i to key i + 1 (for a loop, the last key runs on to the first at
  // length + its time).
  auto keyTime = [&](long i) {
    const long wraps = (i < 0 ? (i - static_cast<long>(n) + 1) : i) / static_cast<long>(n);
    const long k = i - wraps * static_cast<long>(n);
    return keys_[static_cast<size_t>(k)].first + static_cast<float>(wraps) * length_;
  };
  auto keyPose = [&](long i) -> const BodyPose& {
    // At the ends of a clip that does not loop, the end key stands in for the neighbour the curve
    // lacks.
    if (!loop_) return keys_[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))].second;
    long k = i % static_cast<long>(n);
    if (k < 0) k += static_cast<long>(n);
    return keys_[static_cast<size_t>(k)].second;
  };
  long i = 0;
  float tt = tf;
  // With length 2 and keys at 0.5 and 1.5, time 0.2 becomes 2.2; the segment then runs from 1.5 to
  // 2.5 and u is 0.7.
  if (loop_ && tf < keys_.front().first) tt += length_;  // before the first key: the wrap segment
  if (loop_ && tt >= keys_.back().first) {
    i = static_cast<long>(n) - 1;
  } else {
    while (i + 1 < static_cast<long>(n) && keys_[static_cast<size_t>(i + 1)].first <= tt) ++i;
  }
  const float t0 = keyTime(i), t1 = keyTime(i + 1);
  const float u = t1 > t0 ? std::clamp((tt - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
  return Each(keyPose(i - 1), keyPose(i), keyPose(i + 1), keyPose(i + 2),
              [u](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) { return Curve(p0, p1, p2, p3, u); });
}

PoseClip& PoseLibrary::Add(std::string clipName, float length, bool loop) {
  // Adding a name again replaces its clip with an empty one. The reference stays valid as other
  // names are added, since std::map does not move its elements.
  return clips_[std::move(clipName)] = PoseClip(length, loop);
}

const PoseClip* PoseLibrary::Find(std::string_view clipName) const {
  auto it = clips_.find(clipName);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
