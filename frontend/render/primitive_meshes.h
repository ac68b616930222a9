#pragma once
// The six primitives every figure, stand and marker is built from, at the engine's unit sizes:
// box 1×1×1, sphere diameter 1, cylinder and capsule diameter 1 and height 2, plane 10×10 on xz
// facing up, quad 1×1 facing -z. Triangles are wound counter-clockwise seen from the side their
// normal points to (in the world's own axes), so back faces can be culled.

#include <cstdint>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/renderers.h"

namespace frontend::render {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;  // origin bottom left of the texture
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

constexpr int kPrimitiveCount = 6;

MeshData BuildPrimitive(engine::Primitive primitive);

// Planes and quads are seen from both sides (crowd boards, markers); the rest are closed.
constexpr bool IsTwoSided(engine::Primitive p) {
  return p == engine::Primitive::Plane || p == engine::Primitive::Quad;
}

}  // namespace frontend::render
