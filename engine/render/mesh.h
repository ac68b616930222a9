#pragma once
// A mesh of its own triangles, beside the primitives: content builds shaped parts in code (a
// tapered limb, a bat with handle and blade, a helmet with a grille) and every renderer that
// draws the same part shares one Mesh, so a frontend uploads it once and instances it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position, of length 1
  std::vector<Color> colors;           // empty, or one per position: multiplies the material
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  // A sphere around every position, for culling.
  Vec3 boundsCentre;
  float boundsRadius = 0;

  size_t triangleCount() const { return indices.size() / 3; }
};

// Appends shapes to a mesh in the mesh's own space; each shape takes an optional vertex colour
// (used only once any shape gave one). Round shapes take `segments` around their axis.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name);

  // A box of `size` centred on `centre`, turned by `rotation`.
  MeshBuilder& Box(Vec3 centre, Vec3 size, Quat rotation = Quat::Identity(),
                   Color c = Color::White());
  // An ellipsoid with half-axes `radii`; `fromLatitude` (degrees, -90 the bottom pole) cuts it
  // open below, so 0 gives a dome (a cap, a helmet shell).
  MeshBuilder& Ellipsoid(Vec3 centre, Vec3 radii, Quat rotation = Quat::Identity(),
                         Color c = Color::White(), float fromLatitude = -90, int segments = 12,
                         int rings = 8);
  // A tapered tube from `from` (radius r0) to `to` (radius r1), its cross-section squashed to
  // `depth` times the radius along `depthAxis` (a flat forearm, a bat's blade), closed at both
  // ends by rounded caps when `rounded`, else by flat discs.
  MeshBuilder& Tube(Vec3 from, Vec3 to, float r0, float r1, Color c = Color::White(),
                    bool rounded = true, int segments = 10, float depth = 1,
                    Vec3 depthAxis = Vec3::Forward());

  std::shared_ptr<const Mesh> Build();

 private:
  std::uint32_t Vertex(Vec3 p, Vec3 n, Color c);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward);
  void Disc(Vec3 centre, Vec3 normal, const std::vector<std::uint32_t>& rim, Color c);

  Mesh mesh_;
  bool coloured_ = false;
};

}  // namespace engine
