#pragma once
// The shaped parts every player figure is built from, made once and shared by all figures (the
// renderer then draws each part of all 22 players in one go). Each part is modelled in the
// space of the joint that carries it: limbs hang along -y from the joint, the front is +z.

#include <memory>

#include "engine/render/mesh.h"

namespace content::prefabs::figure_meshes {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// Bone lengths of the shared body, metres (a player of about 1.8 m).
inline constexpr float kChestAboveHips = 0.08f;  // the chest joint over the hip joint
inline constexpr float kShoulderHeight = 0.4f;   // over the chest joint
inline constexpr float kShoulderHalfWidth = 0.2f;
inline constexpr float kNeckHeight = 0.43f;      // the head joint over the chest joint
inline constexpr float kHipHalfWidth = 0.1f;
inline constexpr float kUpperArm = 0.3f, kForeArm = 0.28f;
inline constexpr float kThigh = 0.45f, kShin = 0.43f;
inline constexpr float kHipsHeight = 0.95f;

const MeshPtr& Pelvis();     // shorts of the trousers
const MeshPtr& Thigh();
const MeshPtr& Shin();
const MeshPtr& Pad();        // a batting pad in front of the shin and knee
const MeshPtr& Shoe();
const MeshPtr& Torso();
const MeshPtr& Coat();       // the umpire's, longer than a shirt
const MeshPtr& Sleeve();     // the upper arm
const MeshPtr& ForeArm();
const MeshPtr& Hand();
const MeshPtr& BattingGlove();
const MeshPtr& KeepingGlove();
const MeshPtr& Neck();
const MeshPtr& Head();
const MeshPtr& Helmet();     // shell and peak
const MeshPtr& Grille();     // the face guard
const MeshPtr& Cap();
const MeshPtr& SunHat();     // a wide brim
const MeshPtr& Glasses();
const MeshPtr& Bat();        // handle end at the origin, blade down -y, face +z

// The bat's blade: from `kBladeFrom` to `kBladeTo` down the prop's -y (metres).
inline constexpr float kBladeFrom = 0.3f, kBladeTo = 0.86f;

}  // namespace content::prefabs::figure_meshes
