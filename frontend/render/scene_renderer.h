#pragma once
// Draws the 3D world of the running scene from its first active, enabled camera: the sky, every
// enabled MeshRenderer (instanced: one draw call per primitive and texture), blob shadows, see-
// through materials back to front, and ball trails.

#include "frontend/render/gl.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "frontend/render/gl_program.h"
#include "frontend/render/mat4.h"
#include "frontend/render/primitive_meshes.h"
#include "frontend/render/render_stats.h"
#include "frontend/render/texture_cache.h"

namespace frontend::render {

// Poses a figure's parts before they are drawn (from its animator's state and time). Called for
// every active node of the world; writes the local transform to draw it with.
using PoseHook = std::function<void(const engine::Node& node, engine::Vec3& localPosition,
                                    engine::Quat& localRotation, engine::Vec3& localScale)>;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init();
  // Clears the whole drawable and draws the world into it.
  void Draw(engine::Engine& engine, int width, int height, TextureCache& textures, RenderStats& stats);
  void SetPoseHook(PoseHook hook) { pose_ = std::move(hook); }

 private:
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float uvTransform[4];  // scale xy, offset zw
    float unlit;
  };
  struct Item {
    engine::Primitive primitive;
    GLuint texture;
    float depth;  // distance from the camera, for see-through sorting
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
  void SetFrustum(const Mat4& viewProj);
  bool InView(engine::Vec3 centre, float radius) const;
  // Draws runs of equal primitive and texture, one instanced call per run, in the given order.
  void DrawBatches(const std::vector<Item>& items, RenderStats& stats);
  void DrawTrails(engine::Engine& engine, const Mat4& viewProj, engine::Vec3 eye, RenderStats& stats);
  void DrawSky(const engine::Material& sky, engine::Vec3 eye, float farClip, TextureCache& textures,
               RenderStats& stats);
  void BindInstances(size_t firstInstance);

  // The mesh shader twice: without alpha cut-out for plain colours (the rasteriser can then
  // reject hidden pixels before shading them), with it for textures that have holes.
  struct MeshProgram {
    GlProgram program;
    GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, cutoff = -1, texture = -1;
    bool Build(const char* name, bool cutout);
  };
  struct FrameLight {
    const float* viewProj;
    engine::Vec3 toLight;
    engine::Color light, ambient;
  };
  void SetUniforms(const FrameLight& f);
  void SetCutoff(float cutoff);

  MeshProgram solid_, cutout_;
  GlProgram trail_program_;
  GLuint white_ = 0;
  GLuint vao_ = 0, mesh_vbo_ = 0, mesh_ibo_ = 0, instance_vbo_ = 0;
  GLuint trail_vao_ = 0, trail_vbo_ = 0, shadow_texture_ = 0;
  Range ranges_[kPrimitiveCount] = {};
  std::vector<Item> opaque_, transparent_, shadows_;
  std::vector<Instance> upload_;
  std::vector<TrailVertex> trail_vertices_;
  PoseHook pose_;
  Vec4 frustum_[6];  // inward planes of this frame's view: (normal, distance)
  GLint u_trail_view_proj_ = -1;
};

}  // namespace frontend::render
