#include "frontend/render/primitive_meshes.h"

#include <cmath>

namespace frontend::render {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kSegments = 24;  // around the round primitives: smooth enough at match distances
constexpr int kRings = 12;     // from pole to pole of the sphere (half of it per capsule cap)

class Builder {
 public:
  explicit Builder(MeshData& mesh) : mesh_(mesh) {}

  std::uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }
  // Adds the triangle a, b, c wound so that it faces `outward`.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const Vec3& pa = mesh_.vertices[a].position;
    Vec3 n = Vec3::Cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // A quad a-b-c-d (in order around it) facing `outward`.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  const MeshVertex& vertex(std::uint32_t i) const { return mesh_.vertices[i]; }

 private:
  MeshData& mesh_;
};

void AddBox(Builder& b) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n = axes[axis] * static_cast<float>(sign);
      Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      Vec3 c = n * 0.5f;
      auto corner = [&](float su, float sv) {
        return b.Vertex(c + u * (su * 0.5f) + v * (sv * 0.5f), n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
      };
      b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
    }
}

// A band of latitude rings from `lat0` to `lat1` (radians, -pi/2 at the bottom) of radius 0.5
// around a centre at height `yOffset`; v runs from vBottom to vTop.
void AddSphereBand(Builder& b, float lat0, float lat1, int rings, float yOffset, float vBottom,
                   float vTop) {
  std::vector<std::uint32_t> prev, cur;
  for (int r = 0; r <= rings; ++r) {
    float lat = lat0 + (lat1 - lat0) * static_cast<float>(r) / static_cast<float>(rings);
    cur.clear();
    for (int s = 0; s <= kSegments; ++s) {
      float lon = 2 * engine::kPi * static_cast<float>(s) / kSegments;
      Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      float v = vBottom + (vTop - vBottom) * static_cast<float>(r) / static_cast<float>(rings);
      cur.push_back(b.Vertex(n * 0.5f + Vec3{0, yOffset, 0}, n,
                             {static_cast<float>(s) / kSegments, v}));
    }
    if (r > 0)
      for (int s = 0; s < kSegments; ++s) {
        Vec3 mid = (b.vertex(prev[s]).normal + b.vertex(cur[s + 1]).normal).Normalized();
        // At a pole two corners coincide; split so the non-degenerate triangle is kept.
        if (r == 1 && lat0 <= -engine::kPi / 2 + 1e-4f) {
          b.Triangle(prev[s], cur[s + 1], cur[s], mid);
        } else if (r == rings && lat1 >= engine::kPi / 2 - 1e-4f) {
          b.Triangle(prev[s], prev[s + 1], cur[s], mid);
        } else {
          b.Quad(prev[s], prev[s + 1], cur[s + 1], cur[s], mid);
        }
      }
    std::swap(prev, cur);
  }
}

// The side wall of a tube of radius 0.5 from y0 to y1.
void AddTube(Builder& b, float y0, float y1, float v0, float v1) {
  for (int s = 0; s <= kSegments; ++s) {
    float lon = 2 * engine::kPi * static_cast<float>(s) / kSegments;
    Vec3 n{std::sin(lon), 0, std::cos(lon)};
    float u = static_cast<float>(s) / kSegments;
    std::uint32_t lo = b.Vertex(n * 0.5f + Vec3{0, y0, 0}, n, {u, v0});
    b.Vertex(n * 0.5f + Vec3{0, y1, 0}, n, {u, v1});
    if (s > 0) {
      std::uint32_t pl = lo - 2, ph = lo - 1;
      Vec3 mid = (b.vertex(pl).normal + n).Normalized();
      b.Quad(pl, lo, lo + 1, ph, mid);
    }
  }
}

void AddDisc(Builder& b, float y, Vec3 n) {
  std::uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= kSegments; ++s) {
    float lon = 2 * engine::kPi * static_cast<float>(s) / kSegments;
    float x = std::sin(lon) * 0.5f, z = std::cos(lon) * 0.5f;
    std::uint32_t i = b.Vertex({x, y, z}, n, {x + 0.5f, z + 0.5f});
    if (s > 0) b.Triangle(centre, i - 1, i, n);
  }
}

void AddFlat(Builder& b, Vec3 u, Vec3 v, Vec3 n, float half) {
  auto corner = [&](float su, float sv) {
    return b.Vertex(u * (su * half) + v * (sv * half), n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
  };
  b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
}

}  // namespace

MeshData BuildPrimitive(engine::Primitive primitive) {
  MeshData mesh;
  Builder b(mesh);
  constexpr float kHalfPi = engine::kPi / 2;
  switch (primitive) {
    case engine::Primitive::Box:
      AddBox(b);
      break;
    case engine::Primitive::Sphere:
      AddSphereBand(b, -kHalfPi, kHalfPi, kRings, 0, 0, 1);
      break;
    case engine::Primitive::Cylinder:
      AddTube(b, -1, 1, 0, 1);
      AddDisc(b, 1, {0, 1, 0});
      AddDisc(b, -1, {0, -1, 0});
      break;
    case engine::Primitive::Capsule:
      // Height 2 overall: a tube from -0.5 to 0.5 and a half sphere of radius 0.5 at each end.
      AddTube(b, -0.5f, 0.5f, 0.25f, 0.75f);
      AddSphereBand(b, 0, kHalfPi, kRings / 2, 0.5f, 0.75f, 1);
      AddSphereBand(b, -kHalfPi, 0, kRings / 2, -0.5f, 0, 0.25f);
      break;
    case engine::Primitive::Plane:
      // uv: u along +x, v along +z, so a texture reads the right way up seen from above, +z ahead.
      AddFlat(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 5);
      break;
    case engine::Primitive::Quad:
      // Seen from -z: u along +x, v up.
      AddFlat(b, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0.5f);
      break;
  }
  return mesh;
}

}  // namespace frontend::render
