#pragma once
// What a frontend draws of the 3D world: meshes with materials, ball trails, the camera and the
// scene's sky. These are plain data components; headless nobody reads them.

#include <deque>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vec3.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Quad };

// A primitive of unit size (box 1×1×1, sphere diameter 1, cylinder and capsule diameter 1 and
// height 2, plane 10×10 on xz, quad 1×1 facing -z), sized by its node's scale; or, when `mesh`
// is set, that mesh in the node's space instead of the primitive.
class MeshRenderer : public Component {
 public:
  explicit MeshRenderer(Primitive p = Primitive::Box, std::shared_ptr<Material> m = nullptr)
      : primitive(p), material(std::move(m)) {}
  MeshRenderer(std::shared_ptr<const Mesh> shape, std::shared_ptr<Material> m)
      : primitive(Primitive::Box), material(std::move(m)), mesh(std::move(shape)) {}
  Primitive primitive;
  std::shared_ptr<Material> material;
  std::shared_ptr<const Mesh> mesh;
  // Draw with another renderer's material (a sleeve follows its shirt when a kit is put on);
  // none: with this one's own.
  Ref<MeshRenderer> materialOf;
  bool enabled = true;
  bool castsShadow = false;  // a soft shadow on the ground under it

  // The material it is drawn with.
  const Material* drawnMaterial() const {
    const MeshRenderer* from = materialOf.get();
    return from && from->material ? from->material.get() : material.get();
  }
};

// A fading ribbon behind a moving node (the ball). Records the node's world position each frame.
class TrailRenderer : public Behaviour {
 public:
  float time = 0.4f;   // seconds a point stays
  float width = 0.08f;
  Color color{1, 1, 1, 0.6f};
  bool emitting = true;

  struct Point {
    Vec3 position;
    float age;
  };
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  void LateUpdate() override;

 private:
  std::deque<Point> points_;
};

// The view into the world. The frontend draws from the first active, enabled camera.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees, on a screen of 16:9 or wider
  float nearClip = 0.1f;
  float farClip = 500;
  bool enabled = true;
  Color background = Color::Hex(0x87b5e0);

  // The vertical field of view the screen's shape is drawn with. Scenes are framed for 16:9; a
  // narrower screen (a tablet's 4:3) keeps that width of the world and shows more above and
  // below, rather than cutting the sides off (where the umpire and the fielders stand).
  float VerticalFov(float aspect) const;
};

// The scene's sky and light. Scene builders set it; the renderer reads it.
struct RenderSettings {
  std::shared_ptr<Material> skybox;
  Color ambient{0.45f, 0.45f, 0.45f};
  Color lightColor{1, 0.97f, 0.9f};
  Vec3 lightDirection{-0.3f, -1, 0.4f};
  bool night = false;  // floodlit look

  static RenderSettings& Current();  // of the running game; reset by Reset()
  static void Reset();
};

}  // namespace engine
