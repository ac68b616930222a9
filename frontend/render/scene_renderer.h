#pragma once
// Draws the 3D world of the running scene from its first active, enabled camera: the sky, every
// enabled MeshRenderer (instanced: one draw call per primitive and texture) lit by sun and sky,
// the sun's shadows (soft blobs where the device has no shadow map), see-through materials back
// to front, replayed paths as tubes, and ball trails.

#include "frontend/render/gl.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "frontend/render/gl_program.h"
#include "frontend/render/mat4.h"
#include "frontend/render/primitive_meshes.h"
#include "frontend/render/render_stats.h"
#include "frontend/render/sun_shadow.h"
#include "frontend/render/texture_cache.h"
#include "frontend/render/tube_mesh.h"

namespace frontend::render {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init();
  // Clears the whole drawable and draws the world into it.
  void Draw(engine::Engine& engine, int width, int height, TextureCache& textures, RenderStats& stats);

 private:
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float uvTransform[4];  // scale xy, offset zw
    float shade[2];  // 1 unlit (2 the sky), gloss
  };
  struct Item {
    int shape;  // a primitive, or a mesh of the game's own after them
    GLuint texture;
    float depth;  // distance from the camera, for see-through sorting
    bool caster = false;  // throws a shadow in the sun's map
    Instance instance;
  };
  struct Range {
    GLuint first, count;
  };
  struct TrailVertex {
    float x, y, z;
    float r, g, b, a;
  };

  void Collect(engine::Node& node, const Mat4& parent, TextureCache& textures, engine::Vec3 eye);
  static float BoundingRadius(engine::Primitive p, const Mat4& world);
  // The shape a renderer draws: its primitive, or its mesh (uploaded on first sight).
  int ShapeOf(const engine::MeshRenderer& mr);
  void UploadShapes();
  void SetFrustum(const Mat4& viewProj);
  bool InView(engine::Vec3 centre, float radius) const;
  // Draws runs of equal primitive and texture, one instanced call per run, in the given order.
  // With `casters`, only their depth into the bound shadow map.
  void DrawBatches(const std::vector<Item>& items, RenderStats& stats, bool casters = false);
  void DrawTrails(engine::Engine& engine, const Mat4& viewProj, engine::Vec3 eye, RenderStats& stats);
  // Replayed paths as lit tubes (tube_mesh.h), in the trails' program.
  void DrawPaths(engine::Engine& engine, const Mat4& viewProj, engine::Vec3 toLight, RenderStats& stats);
  static constexpr int kTubeSides = 10;
  void DrawSky(const engine::Material& sky, engine::Vec3 eye, float farClip, TextureCache& textures,
               RenderStats& stats);
  void BindInstances(size_t firstInstance);

  // The mesh shader twice: without alpha cut-out for plain colours (the rasteriser can then
  // reject hidden pixels before shading them), with it for textures that have holes.
  struct MeshProgram {
    GlProgram program;
    GLint viewProj = -1, toLight = -1, sun = -1, sky = -1, ground = -1, eye = -1, haze = -1,
          hazeDensity = -1, shadowMatrix = -1, shadowOn = -1, shadowMap = -1,
          cutoff = -1, texture = -1;
    bool Build(const char* name, bool cutout);
  };
  // The frame's light, colours in linear space.
  struct FrameLight {
    const float* viewProj = nullptr;
    engine::Vec3 eye, toLight;
    engine::Color sun, sky, ground, haze;
    float hazeStart = 0, hazeDensity = 0;
    const float* shadowMatrix = nullptr;  // none: no shadow map this frame
  };
  static engine::Vec3 LookedAt(engine::Vec3 eye, engine::Quat rotation);
  static FrameLight Light(const engine::RenderSettings& settings, const Mat4& viewProj, engine::Vec3 eye);
  static float Gloss(const engine::MeshRenderer& mr, float radius);
  void SetUniforms(const FrameLight& f);
  void SetCutoff(float cutoff);

  MeshProgram solid_, cutout_;
  GlProgram trail_program_;
  GLuint white_ = 0;
  GLuint vao_ = 0, mesh_vbo_ = 0, mesh_ibo_ = 0, instance_vbo_ = 0;
  GLuint trail_vao_ = 0, trail_vbo_ = 0, shadow_texture_ = 0;
  std::vector<Range> ranges_;          // by shape
  std::vector<bool> two_sided_;        // by shape
  std::unordered_map<const engine::Mesh*, int> mesh_shapes_;
  std::vector<std::shared_ptr<const engine::Mesh>> meshes_;  // kept, so an address stays theirs
  std::vector<MeshVertex> vertices_;   // of every shape, as uploaded
  std::vector<std::uint32_t> indices_;
  bool shapes_dirty_ = false;
  std::vector<Item> opaque_, transparent_, shadows_, casters_;
  SunShadow sun_shadow_;
  std::vector<Instance> upload_;
  std::vector<TrailVertex> trail_vertices_;
  std::vector<TubeVertex> tube_vertices_;
  std::vector<engine::Vec3> tube_points_;
  Vec4 frustum_[6];  // inward planes of this frame's view: (normal, distance)
  GLint u_trail_view_proj_ = -1;
};

}  // namespace frontend::render
