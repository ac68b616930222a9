// The turf drawn over the ground: it must face up (the renderer culls back faces, and a turned
// quad is a hole to the sky), cover every point of the ground exactly once (a gap shows the
// void, an overlap flickers), lie on the pitch's top over the pitch and on the outfield's
// elsewhere, and show its stripes and a pitch that is not grass.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/prefabs/ground_dressing.h"
#include "content/scenes/game/field_geometry.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace f = content::field;

struct Hit {
  int count = 0;
  float y = 0;
  Color colour;
};

// The triangles under (x, z), seen from above, with the height and colour of the last one.
Hit Under(const engine::Mesh& m, float x, float z) {
  Hit h;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    auto side = [&](Vec3 p, Vec3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
      ++h.count;
      h.y = a.y;
      h.colour = m.colors[m.indices[i]];
    }
  }
  return h;
}

TEST(Turf, FacesUpAndCoversTheGroundOnceWithThePitchOnTop) {
  engine::Engine e;
  engine::Node* turf = content::prefabs::MakeTurf(e, f::kCentre, f::kGroundHalfSize, f::kPitchHalfWidth,
                                                  f::kPitchFrom, f::kPitchTo, f::kBatsmanStumpZ, f::kBowlerStumpZ);
  const auto& mesh = *turf->GetComponent<engine::MeshRenderer>()->mesh;
  ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    ASSERT_GT(Vec3::Cross(b - a, c - a).y, 0) << "triangle " << i / 3 << " faces down";
  }
  // The whole ground coarsely, the pitch and the square round it finely (their edges meet there).
  std::vector<std::pair<float, float>> points;
  for (float x = -f::kGroundHalfSize + 0.37f; x < f::kGroundHalfSize; x += 2.3f)
    for (float z = -f::kGroundHalfSize + 0.41f; z < f::kGroundHalfSize; z += 2.3f) points.push_back({x, z});
  for (float x = -15.03f; x < 15; x += 0.29f)
    for (float z = f::kPitchFrom - 10.07f; z < f::kPitchTo + 10; z += 0.31f) points.push_back({x, z});
  for (auto [x, z] : points) {
    const Hit h = Under(mesh, x, z);
    ASSERT_EQ(h.count, 1) << "at " << x << ", " << z;
    const bool onPitch = std::fabs(x) < f::kPitchHalfWidth && z > f::kPitchFrom && z < f::kPitchTo;
    EXPECT_EQ(h.y == 0, onPitch) << "at " << x << ", " << z;
    if (onPitch)
      EXPECT_GT(h.colour.r, h.colour.g * 0.95f) << "grass on the pitch at " << x << ", " << z;
    else
      EXPECT_GT(h.colour.g, h.colour.r * 1.3f) << "no grass at " << x << ", " << z;
  }
  // Mown stripes: far out along the pitch, the green turns lighter and darker every few metres
  // and back. Each sample is the mean across the ground, which the grass's patches (varying
  // along both ways) leave alone and the stripes (across it) do not.
  std::vector<float> greens;
  for (float z = 30.1f; z < 60; z += 1.0f) {
    float sum = 0;
    int n = 0;
    for (float x = -60.3f; x < 60; x += 1.7f, ++n) sum += Under(mesh, x, z).colour.g;
    greens.push_back(sum / static_cast<float>(n));
  }
  float mean = 0;
  for (float g : greens) mean += g / static_cast<float>(greens.size());
  int changes = 0;
  for (size_t i = 1; i < greens.size(); ++i) changes += (greens[i] > mean) != (greens[i - 1] > mean);
  EXPECT_GE(changes, 4);
  EXPECT_LE(changes, 10);
}

}  // namespace
