// Primitive meshes and camera matrices: the parts of the renderer that need no window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "frontend/render/mat4.h"
#include "frontend/render/primitive_meshes.h"

namespace frontend::render {
namespace {

using engine::Primitive;
using engine::Vec3;

struct Bounds {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
  Bounds b;
  for (const auto& v : mesh.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
  }
  return b;
}

TEST(PrimitiveMeshes, HaveTheEngineUnitSizes) {
  struct Case {
    Primitive p;
    Vec3 half;
  } cases[] = {{Primitive::Box, {0.5f, 0.5f, 0.5f}},      {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
               {Primitive::Cylinder, {0.5f, 1, 0.5f}},    {Primitive::Capsule, {0.5f, 1, 0.5f}},
               {Primitive::Plane, {5, 0, 5}},             {Primitive::Quad, {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.p));
    Bounds b = BoundsOf(BuildPrimitive(c.p));
    EXPECT_NEAR(b.max.x, c.half.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.half.y, 1e-4f);
    EXPECT_NEAR(b.max.z, c.half.z, 1e-4f);
    EXPECT_NEAR(b.min.x, -c.half.x, 1e-4f);
    EXPECT_NEAR(b.min.y, -c.half.y, 1e-4f);
    EXPECT_NEAR(b.min.z, -c.half.z, 1e-4f);
  }
}

// Back-face culling is only right if every triangle is wound to face where its normals point,
// and closed shapes must face away from their centre.
TEST(PrimitiveMeshes, TrianglesFaceOutwardAlongTheirNormals) {
  for (int p = 0; p < kPrimitiveCount; ++p) {
    SCOPED_TRACE(p);
    MeshData mesh = BuildPrimitive(static_cast<Primitive>(p));
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_GT(mesh.indices.size(), 0u);
    int wrong = 0, inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices[mesh.indices[i]];
      const auto& b = mesh.vertices[mesh.indices[i + 1]];
      const auto& c = mesh.vertices[mesh.indices[i + 2]];
      Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
      if (face.SqrMagnitude() < 1e-12f) continue;
      Vec3 n = a.normal + b.normal + c.normal;
      if (Vec3::Dot(face, n) <= 0) ++wrong;
      Vec3 centroid = (a.position + b.position + c.position) / 3;
      if (!IsTwoSided(static_cast<Primitive>(p)) && Vec3::Dot(face, centroid) <= 0) ++inward;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(inward, 0);
  }
  // The quad faces -z and the plane faces up, as scenes expect when they place them.
  EXPECT_EQ(BuildPrimitive(Primitive::Quad).vertices[0].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(BuildPrimitive(Primitive::Plane).vertices[0].normal, (Vec3{0, 1, 0}));
}

Vec3 Project(const Mat4& m, Vec3 p) {
  Vec4 c = m * Vec4{p.x, p.y, p.z, 1};
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

TEST(CameraMatrices, RightIsRightAndUpIsUpLookingAlongZ) {
  Mat4 vp = Mat4::Perspective(60, 16.0f / 9, 0.1f, 500) * Mat4::View({0, 0, 0}, engine::Quat::Identity());
  Vec3 right = Project(vp, {1, 0, 5}), up = Project(vp, {0, 1, 5}), ahead = Project(vp, {0, 0, 5});
  EXPECT_GT(right.x, 0.1f);
  EXPECT_NEAR(right.y, 0, 1e-5f);
  EXPECT_GT(up.y, 0.1f);
  EXPECT_NEAR(ahead.x, 0, 1e-5f);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  // Behind the camera is outside the view (w < 0).
  EXPECT_LT((vp * Vec4{0, 0, -5, 1}).w, 0);
}

TEST(CameraMatrices, FollowsTheCameraTransform) {
  // A camera behind the bowler's end looking back down the pitch toward the batsman.
  Vec3 eye{3, 4, 30};
  Vec3 target{0, 1, 0};
  engine::Quat look = engine::Quat::LookRotation(target - eye);
  Mat4 vp = Mat4::Perspective(45, 1.5f, 0.3f, 300) * Mat4::View(eye, look);
  Vec3 centre = Project(vp, target);
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  // The camera's own right stays on the right of the picture.
  Vec3 r = Project(vp, target + look * Vec3::Right());
  EXPECT_GT(r.x, 0.05f);
}

TEST(Mat4, NormalMatrixUndoesNonUniformScale) {
  // A box squashed to a thin slab: its top's normal must stay straight up, not lean.
  engine::Quat tilt = engine::Quat::Euler(0, 0, 30);
  Mat4 m = Mat4::TRS({1, 2, 3}, tilt, {4, 0.5f, 1});
  auto n = m.NormalMatrix();
  Vec3 edgeA = m.TransformVector({1, 0, 0}), edgeB = m.TransformVector({0, 0, 1});
  Vec3 local{0, 1, 0};
  Vec3 world{n[0] * local.x + n[3] * local.y + n[6] * local.z, n[1] * local.x + n[4] * local.y + n[7] * local.z,
             n[2] * local.x + n[5] * local.y + n[8] * local.z};
  EXPECT_NEAR(Vec3::Dot(world, edgeA), 0, 1e-4f);
  EXPECT_NEAR(Vec3::Dot(world, edgeB), 0, 1e-4f);
  EXPECT_GT(Vec3::Dot(world, tilt * Vec3::Up()), 0);
  // TRS places the origin at the translation and scales before turning.
  Vec3 o = m.TransformPoint({0, 0, 0});
  EXPECT_EQ(o, (Vec3{1, 2, 3}));
  EXPECT_NEAR(m.TransformVector({1, 0, 0}).Magnitude(), 4, 1e-4f);
}

}  // namespace
}  // namespace frontend::render
