#include "frontend/render/figure_poser.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"

namespace frontend::render {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kTau = 2 * engine::kPi;
constexpr Vec3 kRightShoulder{0.3f, 1.45f, 0};
constexpr Vec3 kLeftShoulder{-0.3f, 1.45f, 0};

struct Clip {
  std::string_view name;
  float phase = 0;  // 0..1 through the clip (or through the current loop)
  double seconds = 0;
};

bool Playing(const engine::Node* n, Clip& clip) {
  if (!n) return false;
  const auto* anim = n->GetComponent<engine::Animator>();
  if (!anim || !anim->isActiveAndEnabled()) return false;
  const engine::AnimatorState* state = anim->currentState();
  if (!state) return false;
  clip = {state->clip.name, anim->posePhase(), anim->stateTime()};
  return true;
}

bool Has(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A bump that rises and falls once over the clip.
float Arc(float p) { return std::sin(engine::kPi * std::clamp(p, 0.0f, 1.0f)); }

Quat Pitch(float degrees) { return Quat::AngleAxis(degrees, Vec3::Right()); }
Quat Yaw(float degrees) { return Quat::AngleAxis(degrees, Vec3::Up()); }

// Which way a shot turns the batsman: leg-side shots one way, off-side cuts the other.
float ShotSide(std::string_view clip) {
  if (clip == "Pull" || clip == "Hook" || clip == "Sweep") return 1;
  if (clip == "LateCut" || clip == "UpperCut" || clip == "SquererCut") return -1;
  return 0;
}

void PoseBody(const Clip& c, Vec3& pos, Quat& rot) {
  std::string_view n = c.name;
  float p = c.phase;
  if (Has(n, "Run") || Has(n, "Walk")) {
    bool run = Has(n, "Run");
    pos.y += (run ? 0.1f : 0.05f) * std::fabs(std::sin(kTau * p));
    rot = rot * Pitch(run ? 14.0f : 5.0f);
  } else if (n == "Bowl") {
    // Gather, then the body drives through the release into the follow-through.
    rot = rot * Pitch(-8 + 40 * p * p);
    pos.y -= 0.12f * Arc(p);
  } else if (float side = ShotSide(n); side != 0) {
    rot = rot * Yaw(side * 55 * Arc(p)) * Pitch(n == "Sweep" ? 25.0f * Arc(p) : 8.0f * Arc(p));
    if (n == "Sweep") pos.y -= 0.35f * Arc(p);
  } else if (n == "Stance") {
    rot = rot * Pitch(12);
    pos.y -= 0.08f;
  } else if (Has(n, "PickUp")) {
    rot = rot * Pitch(55 * Arc(std::min(p * 1.6f, 1.0f)));
  } else if (Has(n, "Catch") || Has(n, "Glove")) {
    pos.y -= 0.12f * Arc(p);
    rot = rot * Pitch(10 * Arc(p));
  } else if (n == "KeeperReady" || n == "KeeperIdle" || n == "KeeperRetry") {
    pos.y -= 0.35f;
    rot = rot * Pitch(18);
  }
}

// Hands in the body's space; false leaves them where the scene put them.
bool PoseHand(const Clip& c, bool right, Vec3& pos) {
  std::string_view n = c.name;
  float p = c.phase;
  float s = right ? 1.0f : -1.0f;
  Vec3 shoulder = right ? kRightShoulder : kLeftShoulder;
  auto armAt = [&](float pitchDeg, float outward, float reach = 0.6f) {
    // The arm hangs from the shoulder turned forward by pitchDeg (0 straight down, 180 up).
    float a = pitchDeg * engine::kDeg2Rad;
    pos = shoulder + Vec3{s * outward, -std::cos(a) * reach, std::sin(a) * reach};
  };
  if (n == "Bowl") {
    if (right)
      armAt(-40 + 400 * p, 0.05f);  // the bowling arm wheels over the top
    else
      armAt(150 - 120 * p, 0.1f);  // the other arm leads, then pulls down
    return true;
  }
  if (float side = ShotSide(n); side != 0) {
    // Both hands on the handle, swung from behind the back foot through the line of the ball.
    float a = (-70 + 160 * p) * side * engine::kDeg2Rad;
    pos = Vec3{std::sin(a) * 0.45f + s * 0.05f, 1.0f + 0.25f * Arc(p), std::cos(a) * 0.35f};
    return true;
  }
  if (n == "Stance") {
    pos = {s * 0.06f - 0.1f, 0.95f, 0.25f};
    return true;
  }
  if (Has(n, "Run")) {
    armAt(std::sin(kTau * p + (right ? 0 : engine::kPi)) * 45, 0.05f);
    return true;
  }
  if (Has(n, "Catch") || Has(n, "Glove") || n == "KeeperReady" || n == "KeeperRetry") {
    pos = {s * 0.15f, 1.15f + 0.2f * Arc(p), 0.45f};
    return true;
  }
  if (Has(n, "PickUp")) {
    pos = {s * 0.12f, 0.85f, 0.55f};
    if (!right) armAt(60 * Arc(p), 0.1f);
    return true;
  }
  if (n == "SignalSix") {
    armAt(175, 0.15f);  // both arms straight up
    return true;
  }
  if (n == "SignalOut") {
    if (right) armAt(170, 0.05f);  // one finger raised
    return right;
  }
  if (n == "SignalFour") {
    // The right arm waves across the body, to and fro.
    if (right) pos = shoulder + Vec3{std::cos(kTau * p * 2) * 0.45f - 0.1f, -0.15f, 0.45f};
    return right;
  }
  if (n == "SignalNoBall") {
    if (right) pos = shoulder + Vec3{0.6f, 0, 0};  // arm out level
    return right;
  }
  if (n == "SignalNotOut") {
    pos = {-s * 0.12f, 1.0f, 0.3f};  // hands crossed low
    return true;
  }
  return false;
}

void PoseBat(const Clip& c, Vec3& pos, Quat& rot) {
  float side = ShotSide(c.name);
  if (side == 0) return;
  // Turned about the hands, which sit about a metre up in front of the body.
  const Vec3 grip{0, 1.0f, 0.1f};
  float p = c.phase;
  Quat swing = Yaw(side * (-80 + 190 * p)) * Pitch(-70 * Arc(p) + (c.name == "UpperCut" || c.name == "Hook" ? -30.0f : 0.0f));
  pos = grip + swing * (pos - grip);
  rot = swing * rot;
}

}  // namespace

void PoseFromAnimator(const engine::Node& node, Vec3& pos, Quat& rot, Vec3& scale) {
  const std::string& name = node.name;
  Clip clip;
  if (name == "D_Player") {
    if (Playing(node.parent(), clip)) PoseBody(clip, pos, rot);
  } else if (name == "D_Gloves" || name == "D_Gloves1") {
    if (node.parent() && Playing(node.parent()->parent(), clip)) PoseHand(clip, name == "D_Gloves", pos);
  } else if (name == "Bat") {
    if (Playing(node.parent(), clip)) PoseBat(clip, pos, rot);
  } else if (Playing(&node, clip) && clip.name == "StumpsFallen") {
    // Tips back over its foot, away from the ball.
    Vec3 foot = pos - Vec3{0, scale.y * 0.5f, 0};
    Quat tip = Pitch(-75 * std::min(clip.phase, 1.0f));
    pos = foot + tip * (pos - foot);
    rot = tip * rot;
  } else if (Playing(node.parent(), clip) && clip.name == "MarkGlow") {
    // The highlight of a mark the player may drag now.
    float pulse = 1 + 0.22f * (0.5f + 0.5f * std::sin(kTau * clip.phase));
    scale = {scale.x * pulse, scale.y, scale.z * pulse};
  }
}

}  // namespace frontend::render
