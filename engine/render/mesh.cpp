/*
 * Turns shape calls into one indexed triangle list. The shape methods compute points and normals
 * and pass them through Vertex, which hands back indices, then join those indices through
 * Triangle, which settles the winding. Faces that need a hard edge get vertices of their own,
 * while curved sides share theirs between neighbouring triangles. Shapes append to the same
 * arrays, so they can be chained in one mesh. Build comes last: it settles the colours, measures
 * the bounds and moves the arrays out of the builder.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two unit vectors perpendicular to `axis` and to each other.
void Perpendiculars(Vec3 axis, Vec3 hint, Vec3& u, Vec3& v) {
  Vec3 a = axis.Normalized();
  // A hint within about 18 degrees of the axis leaves too little to project, so Right replaces it.
  // If the axis runs along Right as well, the next line takes Up. A tube along Forward with the
  // default hint thus gets v = Right.
  Vec3 h = std::fabs(Vec3::Dot(a, hint.Normalized())) > 0.95f ? Vec3::Right() : hint;
  if (std::fabs(Vec3::Dot(a, h.Normalized())) > 0.95f) h = Vec3::Up();
  v = Vec3::ProjectOnPlane(h, a).Normalized();  // the squashed direction
  u = Vec3::Cross(v, a).Normalized();
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) { mesh_.name = std::move(name); }

std::uint32_t MeshBuilder::Vertex(Vec3 p, Vec3 n, Color c) {
  mesh_.positions.push_back(p);
  // Normalised here, so callers may pass normals of any non-zero length, as Ellipsoid and Tube do.
  mesh_.normals.push_back(n.Normalized());
  mesh_.colors.push_back(c);
  if (!(c == Color::White())) coloured_ = true;
  return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

// Callers need not care about the order of b and c: if the face normal points against `outward`,
// the two are swapped. `outward` therefore only has to lie on the right side of the face, not be
// exact.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
  const Vec3& pa = mesh_.positions[a];
  Vec3 n = Vec3::Cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
  if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Disc(Vec3 centre, Vec3 normal, const std::vector<std::uint32_t>& rim, Color c) {
  std::uint32_t mid = Vertex(centre, normal, c);
  std::vector<std::uint32_t> ring;
  // The rim points are copied into new vertices because the flat face needs its own normal;
  // sharing the rim's vertices would shade the edge as if it were round. Vertex takes the position
  // by value, so growth of the array does not disturb it.
  for (std::uint32_t i : rim) ring.push_back(Vertex(mesh_.positions[i], normal, c));
  for (size_t i = 0; i < ring.size(); ++i) Triangle(mid, ring[i], ring[(i + 1) % ring.size()], normal);
}

// Builds six faces of four vertices, 24 in all, since the three faces meeting at a corner need
// different normals.
MeshBuilder& MeshBuilder::Box(Vec3 centre, Vec3 size, Quat rotation, Color c) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n = axes[axis] * static_cast<float>(sign);
      Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      auto corner = [&](float su, float sv) {
        // The corner is found in a unit cube, scaled, then rotated, so `size` applies along the
        // box's own axes. With size (2, 4, 6), the corner (0.5, 0.5, 0.5) becomes (1, 2, 3) before
        // rotation.
        Vec3 local = Vec3::Scale(n * 0.5f + u * (su * 0.5f) + v * (sv * 0.5f), size);
        return Vertex(centre + rotation * local, rotation * n, c);
      };
      // The corners go round the face, so a-d is the diagonal that both triangles share.
      std::uint32_t a = corner(-1, -1), b = corner(1, -1), d = corner(1, 1), e = corner(-1, 1);
      Vec3 out = rotation * n;
      Triangle(a, b, d, out);
      Triangle(a, d, e, out);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(Vec3 centre, Vec3 radii, Quat rotation, Color c,
                                    float fromLatitude, int segments, int rings) {
  const float lat0 = std::clamp(fromLatitude, -90.0f, 90.0f) * kDeg2Rad;
  const float lat1 = kPi / 2;
  std::vector<std::uint32_t> prev, cur;
  // Walks rings + 1 rows of latitude from the cut to the top pole, so `rings` must be at least 1.
  // With the defaults that is 9 rows of 12 vertices, 108 in all. The row at a pole keeps its full
  // count, although its points all but coincide.
  for (int r = 0; r <= rings; ++r) {
    float lat = lat0 + (lat1 - lat0) * static_cast<float>(r) / static_cast<float>(rings);
    cur.clear();
    for (int s = 0; s < segments; ++s) {
      float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 unit{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      Vec3 p = Vec3::Scale(unit, radii);
      // The normal of an ellipsoid: the unit direction divided by the half-axes.
      Vec3 n{unit.x / std::max(radii.x, 1e-4f), unit.y / std::max(radii.y, 1e-4f),
             unit.z / std::max(radii.z, 1e-4f)};
      cur.push_back(Vertex(centre + rotation * p, rotation * n, c));
    }
    if (!prev.empty())
      for (int s = 0; s < segments; ++s) {
        // The modulo joins the last segment to the first, so no second column of vertices is
        // needed at the seam.
        auto s1 = static_cast<size_t>((s + 1) % segments), s0 = static_cast<size_t>(s);
        Vec3 out = mesh_.positions[cur[s0]] - centre;
        Triangle(prev[s0], prev[s1], cur[s1], out);
        Triangle(prev[s0], cur[s1], cur[s0], out);
      }
    prev = cur;
  }
  // An open dome gets a floor, so it reads as solid from below too.
  if (fromLatitude > -89.5f) {
    std::vector<std::uint32_t> rim;
    // The first ring: the vertices right after the ones added before this shape.
    size_t first = mesh_.positions.size() - static_cast<size_t>((rings + 1) * segments);
    // These indices count back from the end of the array, so they must be gathered before Disc
    // appends the floor's vertices.
    for (int s = 0; s < segments; ++s) rim.push_back(static_cast<std::uint32_t>(first + s));
    // The cut lies at the sine of its latitude times the vertical half-axis: 30 degrees with
    // radii.y = 2 puts the floor 1 above the centre.
    Vec3 floorCentre = centre + rotation * Vec3{0, std::sin(lat0) * radii.y, 0};
    Disc(floorCentre, rotation * Vec3::Down(), rim, c);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Tube(Vec3 from, Vec3 to, float r0, float r1, Color c, bool rounded,
                               int segments, float depth, Vec3 depthAxis) {
  Vec3 axis = to - from;
  const float length = axis.Magnitude();
  // Without a direction there is no axis to build around, so a tube this short adds nothing.
  if (length < 1e-5f) return *this;
  Vec3 a = axis / length, u, v;
  Perpendiculars(a, depthAxis, u, v);
  // Rings from the cap at `from` through the side to the cap at `to`; a rounded cap is a
  // quarter circle of three rings, a flat one a disc.
  struct Ring {
    Vec3 centre;
    float radius;
    float slope;  // tilts the normals toward the axis on the caps
  };
  std::vector<Ring> rings;
  // Makes the side normals perpendicular to the taper. Going from radius 0.5 to 0.3 over a length
  // of 2 gives 0.1, a slight lean toward the thin end.
  const float sideSlope = (r0 - r1) / length;
  const int capRings = rounded ? 3 : 0;
  // Counts down so that the ring nearest the pole comes first. The angles are 67.5, 45 and 22.5
  // degrees; for r0 = 1 the first ring sits 0.924 beyond `from` with radius 0.383. The tangent as
  // slope turns the normal by that same angle.
  for (int i = capRings; i >= 1; --i) {
    float ang = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings + 1);
    rings.push_back({from - a * (std::sin(ang) * r0), r0 * std::cos(ang), -std::tan(ang)});
  }
  rings.push_back({from, r0, sideSlope});
  rings.push_back({to, r1, sideSlope});
  for (int i = 1; i <= capRings; ++i) {
    float ang = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings + 1);
    rings.push_back({to + a * (std::sin(ang) * r1), r1 * std::cos(ang), std::tan(ang)});
  }
  std::vector<std::vector<std::uint32_t>> ids;
  for (size_t k = 0; k < rings.size(); ++k) {
    const Ring& ring = rings[k];
    std::vector<std::uint32_t> row;
    for (int s = 0; s < segments; ++s) {
      float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 radial = u * std::cos(lon) + v * (std::sin(lon) * depth);
      // The squashed direction is divided by `depth` where the position is multiplied by it, which
      // keeps the normal perpendicular to an elliptical section. The lower limit avoids division
      // by zero for a flat tube.
      Vec3 normalRadial = u * std::cos(lon) + v * (std::sin(lon) / std::max(depth, 1e-3f));
      Vec3 n = normalRadial.Normalized() + a * ring.slope;
      row.push_back(Vertex(ring.centre + radial * ring.radius, n, c));
    }
    ids.push_back(row);
  }
  for (size_t k = 1; k < ids.size(); ++k)
    for (int s = 0; s < segments; ++s) {
      auto s0 = static_cast<size_t>(s), s1 = static_cast<size_t>((s + 1) % segments);
      // Outward is judged from the middle of the axis between the two rings, which lies inside the
      // tube.
      Vec3 mid = (rings[k].centre + rings[k - 1].centre) * 0.5f;
      Vec3 out = mesh_.positions[ids[k][s0]] - mid;
      Triangle(ids[k - 1][s0], ids[k - 1][s1], ids[k][s1], out);
      Triangle(ids[k - 1][s0], ids[k][s1], ids[k][s0], out);
    }
  if (!rounded) {
    Disc(from, -a, ids.front(), c);
    Disc(to, a, ids.back(), c);
  } else {
    // Close the tips with a fan to the poles.
    std::uint32_t p0 = Vertex(from - a * r0, -a, c), p1 = Vertex(to + a * r1, a, c);
    for (int s = 0; s < segments; ++s) {
      auto s0 = static_cast<size_t>(s), s1 = static_cast<size_t>((s + 1) % segments);
      Triangle(p0, ids.front()[s0], ids.front()[s1], -a);
      Triangle(p1, ids.back()[s0], ids.back()[s1], a);
    }
  }
  return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
  // An all-white mesh drops its colours, since white would leave the material unchanged.
  if (!coloured_) mesh_.colors.clear();
  // Starts from the first position rather than the origin, so a mesh built far from the origin
  // does not get bounds stretched toward it. An empty mesh ends with radius 0.
  Vec3 lo = mesh_.positions.empty() ? Vec3{} : mesh_.positions[0], hi = lo;
  for (const Vec3& p : mesh_.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  mesh_.boundsCentre = (lo + hi) * 0.5f;
  mesh_.boundsRadius = 0;
  // The centre is that of the bounding box, and the radius reaches the farthest vertex from it: a
  // 2×2×2 box gives about 1.73.
  for (const Vec3& p : mesh_.positions)
    mesh_.boundsRadius = std::max(mesh_.boundsRadius, Vec3::Distance(p, mesh_.boundsCentre));
  return std::make_shared<const Mesh>(std::move(mesh_));
}

}  // namespace engine
