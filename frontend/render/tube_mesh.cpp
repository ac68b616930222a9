#include "frontend/render/tube_mesh.h"

#include <algorithm>
#include <cmath>

namespace frontend::render {

using engine::Vec3;

void AppendTube(const std::vector<Vec3>& points, float radius, int sides, engine::Color color,
                Vec3 toLight, std::vector<TubeVertex>& out) {
  // Points closer than a millimetre add nothing but twisted rings.
  std::vector<Vec3> p;
  for (const Vec3& q : points)
    if (p.empty() || (q - p.back()).SqrMagnitude() > 1e-6f) p.push_back(q);
  if (p.size() < 2 || sides < 3 || radius <= 0) return;
  // A ring's frame is carried along the path (each ring's side vector made square to the next
  // direction), so the tube does not twist where the path bends, as at the bounce.
  Vec3 along = (p[1] - p[0]).Normalized();
  Vec3 side = Vec3::Cross(along, std::fabs(along.y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
  std::vector<Vec3> ringPos, ringNormal;
  ringPos.reserve(p.size() * static_cast<size_t>(sides));
  ringNormal.reserve(ringPos.capacity());
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3 next = i + 1 < p.size() ? p[i + 1] - p[i] : p[i] - p[i - 1];
    const Vec3 prev = i > 0 ? p[i] - p[i - 1] : next;
    const Vec3 dir = (next.Normalized() + prev.Normalized()).Normalized();
    side = (side - dir * Vec3::Dot(side, dir)).Normalized();
    const Vec3 up = Vec3::Cross(dir, side);
    for (int s = 0; s < sides; ++s) {
      const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
      const Vec3 n = side * std::cos(a) + up * std::sin(a);
      ringNormal.push_back(n);
      ringPos.push_back(p[i] + n * radius);
    }
  }
  auto shade = [&](Vec3 n) {
    // Half the colour from the sky, half from the sun: the side away from it stays readable.
    const float lit = 0.55f + 0.45f * std::max(0.0f, Vec3::Dot(n, toLight));
    return engine::Color{color.r * lit, color.g * lit, color.b * lit, color.a};
  };
  const size_t n = static_cast<size_t>(sides);
  for (size_t i = 0; i + 1 < p.size(); ++i)
    for (size_t s = 0; s < n; ++s) {
      const size_t a = i * n + s, b = i * n + (s + 1) % n, c = a + n, d = b + n;
      const TubeVertex va{ringPos[a], shade(ringNormal[a])}, vb{ringPos[b], shade(ringNormal[b])},
          vc{ringPos[c], shade(ringNormal[c])}, vd{ringPos[d], shade(ringNormal[d])};
      out.insert(out.end(), {va, vb, vd, va, vd, vc});
    }
}

}  // namespace frontend::render
