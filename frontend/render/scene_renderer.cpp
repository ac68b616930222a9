/*
 * Draws one frame of the engine's node tree. Draw clears the target, lets Collect walk the nodes
 * into opaque, transparent and blob-shadow lists, sorts them, and gives each list to DrawBatches,
 * which draws neighbours of equal shape and texture as instances. All shapes share one vertex and
 * one index buffer, which ShapeOf extends during the walk and UploadShapes sends before anything
 * is drawn. Casters fill the sun's shadow map first when it is ready; otherwise flat blobs stand
 * in. Sky, blended things, paths and trails follow in that order, each relying on the depth and
 * blend state left by the step before. Init has to succeed first.
 */
#include "frontend/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/anim/animator_system.h"
#include "engine/core/node.h"
#include "engine/render/path_renderer.h"

namespace frontend::render {
namespace {

using engine::Vec3;

// Locations 0 to 2 and 13 advance by vertex, 3 to 12 by instance; Init and BindInstances use the
// same numbers, so a change here has to be made there too. The normal matrix comes ready-made from
// the CPU as three columns. A shade x of 2 skips the haze.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in vec2 iShade;
layout(location = 13) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uHaze;  // rgb linear, a: metres from the eye where it begins
uniform float uHazeDensity;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec2 vShade;
out float vHaze;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vWorld = world.xyz;
  // The air's haze by a vertex's distance: it changes slowly enough for that.
  float distance = length(uEye - world.xyz);
  vHaze = iShade.x > 1.5 ? 0.0 : 1.0 - exp(-max(distance - uHaze.a, 0.0) * uHazeDensity);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = iColor * aColor;
  vShade = iShade;
}
)";

// Light is added in linear space and the sum written out in sRGB, so a lit kit keeps its colour
// where the old sum of sRGB values washed it out. The fill is a hemisphere: sky from above,
// grass-green bounce from below. The sun gives a soft highlight to what is glossy (kit, helmet,
// pads, ball, stumps); far things sink into the air's haze. vShade: x 1 unlit (2 the sky, which
// is the haze's colour itself), y gloss.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec2 vShade;
in float vHaze;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec4 uHaze;
uniform float uCutoff;
uniform mat4 uShadowMatrix;
uniform float uShadowOn;
uniform highp sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;
// How much of the sun reaches this point: one filtered tap of the map (four depth tests
// blended), a soft edge at a quarter of the cost of four taps.
float sunVisible(vec3 world, vec3 n) {
  if (uShadowOn < 0.5) return 1.0;
  vec4 p = uShadowMatrix * vec4(world + n * 0.03, 1.0);
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p.xyz);
}
// Gamma 2 for the conversions: a square and a square root, close to sRGB's curve and far
// cheaper on a phone or a software rasteriser than a power.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toSrgb(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
void main() {
  // Texture rows start at the top; uv v = 0 is the bottom of the picture.
  vec4 c = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
#ifdef CUTOUT
  if (c.a < uCutoff) discard;
#endif
  vec3 albedo = toLinear(c.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float visible = vShade.x > 1.5 ? 1.0 : sunVisible(vWorld, n);
  float facing = dot(n, uToLight);
  float sun = max(facing, 0.0) * visible;
  vec3 fill = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 lit = albedo * (fill + uSun * sun);
  if (vShade.y > 0.0 && facing > 0.0) {
    vec3 h = normalize(uToLight + normalize(uEye - vWorld));
    float highlight = pow(max(dot(n, h), 0.0), 28.0) * 0.35 * vShade.y;
    lit += uSun * (highlight * visible);
  }
  // Unlit things (the white sight screens, the painted crowd) take no shading but still a shadow.
  lit = mix(lit, albedo * mix(0.5, 1.0, visible), min(vShade.x, 1.0));
  lit = mix(lit, uHaze.rgb, vHaze);
  fragColor = vec4(toSrgb(lit), c.a);
}
)";

// Shared by DrawPaths and DrawTrails. Their positions are already in world space, so there is no
// model matrix.
const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  vColor = aColor;
}
)";

// The colour goes out as given, with no light, haze or conversion between linear and sRGB; its
// alpha feeds the blending that Draw has switched on.
const char* kTrailFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The normal matrix of the blobs and the sky sphere. Both are unlit, so their normals do not
// affect the colour.
constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Texels below this alpha are discarded, so they write no depth and what stands behind them still
// shows.
constexpr float kOpaqueCutoff = 0.5f;   // cut-out edges of sprite sheets (crowd, flags)
constexpr float kShadowGround = 0.02f;  // metres above the ground, clear of the outfield
constexpr float kShadowFadeHeight = 8;  // metres: a ball this high casts only a faint blob
constexpr float kHazeStart = 45;       // metres from the eye: the field is clear, the stands hazy
// At 100 m from the eye, 55 m past the start, the haze takes 1 - exp(-55 × 0.006), about 0.28 of
// the colour.
constexpr float kHazeDensity = 0.006f;  // a metre past the start: the far stands about a quarter
constexpr float kShadowReach = 40;     // metres from the eye to the middle of the shadowed ground
constexpr float kGlossyRadius = 2.5f;   // metres: bigger than a player is scenery, never glossy

// Takes the first enabled camera in the order the engine lists them. Null means there is none, and
// Draw then stops after clearing.
const engine::Camera* FindCamera(engine::Engine& e) {
  for (engine::Camera* c : e.FindComponents<engine::Camera>())
    if (c->enabled) return c;
  return nullptr;
}

void SetColor(float out[4], engine::Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

// The context that made these objects has to be current here. OpenGL skips names that are 0 in the
// delete calls.
SceneRenderer::~SceneRenderer() {
  GLuint buffers[] = {mesh_vbo_, mesh_ibo_, instance_vbo_, trail_vbo_};
  glDeleteBuffers(4, buffers);
  GLuint arrays[] = {vao_, trail_vao_};
  glDeleteVertexArrays(2, arrays);
  if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
}

// Programs and shadow map come first, so a failure returns before any buffer is made here. It is
// meant to run once: shape numbers count from an empty ranges_, and a second run would append the
// primitives again.
bool SceneRenderer::Init() {
  if (!solid_.Build("mesh", false) || !cutout_.Build("mesh cut-out", true) ||
      !trail_program_.Build("trail", kTrailVertex, kTrailFragment) || !sun_shadow_.Init())
    return false;
  u_trail_view_proj_ = trail_program_.Uniform("uViewProj");

  // All six primitives in one vertex and one index buffer (the game's meshes join them as they
  // appear); indices are absolute.
  for (int p = 0; p < kPrimitiveCount; ++p) {
    // The loop number doubles as the enum value, so ranges_[p] and two_sided_[p] belong to
    // primitive p. ShapeOf and DrawSky depend on that when they use the enum value as a shape
    // number.
    MeshData mesh = BuildPrimitive(static_cast<engine::Primitive>(p));
    // Indices are shifted by the vertices already stored. The box has 24 vertices and 36 indices,
    // so a primitive stored right after a leading box has its index 0 saved as 24 and its range
    // starting at 36.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    ranges_.push_back({static_cast<GLuint>(indices_.size()), static_cast<GLuint>(mesh.indices.size())});
    two_sided_.push_back(IsTwoSided(static_cast<engine::Primitive>(p)));
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
  }
  glGenVertexArrays(1, &vao_);
  // Bound before anything else, because the vertex array records the attribute pointers and the
  // index buffer binding made below.
  glBindVertexArray(vao_);
  glGenBuffers(1, &mesh_vbo_);
  glGenBuffers(1, &mesh_ibo_);
  // UploadShapes returns at once unless this is set.
  shapes_dirty_ = true;
  UploadShapes();
  // Each pointer call remembers the buffer bound at that moment. Later uploads refill the same
  // buffer name, so these pointers stay valid when shapes are added.
  glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // The vertex's own colour sits at 13 because the instance attributes take 3 to 12; the shader
  // multiplies it with the material's colour.
  glEnableVertexAttribArray(13);
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
  glGenBuffers(1, &instance_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  // A divisor of 1 moves these on once per instance instead of once per vertex.
  for (GLuint a = 3; a <= 12; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  BindInstances(0);
  glBindVertexArray(0);

  glGenVertexArrays(1, &trail_vao_);
  glBindVertexArray(trail_vao_);
  glGenBuffers(1, &trail_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glEnableVertexAttribArray(0);
  // Position is read from offset 0 and the colour as four floats from r on, so TrailVertex has to
  // keep x, y, z first and r, g, b, a together.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex),
                        reinterpret_cast<void*>(offsetof(TrailVertex, r)));
  glBindVertexArray(0);

  // The blob under players and the ball: dark in the middle, fading to nothing at the rim.
  constexpr int kBlob = 64;
  // Colour stays 0 throughout; only the alpha is written below.
  std::vector<std::uint8_t> blob(kBlob * kBlob * 4, 0);
  for (int y = 0; y < kBlob; ++y)
    for (int x = 0; x < kBlob; ++x) {
      // Pixel centres are mapped to -1..1 across the picture: x = 0 gives about -0.984 and x = 63
      // about 0.984, so the blob is symmetric.
      float dx = (x + 0.5f) / kBlob * 2 - 1, dy = (y + 0.5f) / kBlob * 2 - 1;
      // The distance in the corners exceeds 1, and the clamp keeps the square root below from
      // getting a negative number.
      float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // The root fills the blob out towards its rim: halfway there a is 0.5 and the alpha 180
      // rather than 128.
      blob[(y * kBlob + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::sqrt(a) * 255));
    }
  shadow_texture_ = CreateTexture(kBlob, kBlob, blob.data(), true, false);
  return true;
}

// Turns a renderer into an index for ranges_ and two_sided_. A primitive is its enum value; a mesh
// gets the next free number when first met and the same one afterwards. Its geometry is read only
// at that first meeting.
int SceneRenderer::ShapeOf(const engine::MeshRenderer& mr) {
  if (!mr.mesh) return static_cast<int>(mr.primitive);
  auto it = mesh_shapes_.find(mr.mesh.get());
  if (it != mesh_shapes_.end()) return it->second;
  MeshData mesh = FromMesh(*mr.mesh);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  const int shape = static_cast<int>(ranges_.size());
  ranges_.push_back({static_cast<GLuint>(indices_.size()), static_cast<GLuint>(mesh.indices.size())});
  // Meshes from the game count as closed, so their back faces are culled.
  two_sided_.push_back(false);
  vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
  mesh_shapes_[mr.mesh.get()] = shape;
  // The map's key is a bare address, so the mesh is held beside it: an address reused by another
  // mesh would find the wrong shape.
  meshes_.push_back(mr.mesh);
  // Only marked here, so several new meshes met in one walk cost a single upload.
  shapes_dirty_ = true;
  return shape;
}

// Sends both arrays whole, since glBufferData replaces the buffer's contents. vao_ has to be bound
// by the caller: the index buffer binding is part of the bound vertex array, and with trail_vao_
// bound it would land there.
void SceneRenderer::UploadShapes() {
  if (!shapes_dirty_) return;
  shapes_dirty_ = false;
  glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)),
               vertices_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * 4), indices_.data(),
               GL_STATIC_DRAW);
}

// Compiles one of the two variants of the same source. Only the cut-out one contains discard;
// without it the GPU can reject hidden pixels before shading them. In the solid variant uCutoff is
// unused, its location is -1, and OpenGL ignores writes to that.
bool SceneRenderer::MeshProgram::Build(const char* name, bool cutout) {
  std::string fragment = std::string(cutout ? "#define CUTOUT\n" : "") + kMeshFragment;
  if (!program.Build(name, kMeshVertex, fragment.c_str())) return false;
  viewProj = program.Uniform("uViewProj");
  toLight = program.Uniform("uToLight");
  sun = program.Uniform("uSun");
  sky = program.Uniform("uSky");
  ground = program.Uniform("uGround");
  eye = program.Uniform("uEye");
  haze = program.Uniform("uHaze");
  hazeDensity = program.Uniform("uHazeDensity");
  shadowMatrix = program.Uniform("uShadowMatrix");
  shadowOn = program.Uniform("uShadowOn");
  shadowMap = program.Uniform("uShadowMap");
  cutoff = program.Uniform("uCutoff");
  texture = program.Uniform("uTexture");
  return true;
}

// Uniforms belong to a program, so both variants get the same values. The cut-out program is left
// in use, which does no harm because DrawBatches and DrawSky select their own.
void SceneRenderer::SetUniforms(const FrameLight& f) {
  for (MeshProgram* p : {&solid_, &cutout_}) {
    glUseProgram(p->program.id());
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, f.viewProj);
    glUniform3f(p->toLight, f.toLight.x, f.toLight.y, f.toLight.z);
    glUniform3f(p->sun, f.sun.r, f.sun.g, f.sun.b);
    glUniform3f(p->sky, f.sky.r, f.sky.g, f.sky.b);
    glUniform3f(p->ground, f.ground.r, f.ground.g, f.ground.b);
    glUniform3f(p->eye, f.eye.x, f.eye.y, f.eye.z);
    glUniform4f(p->haze, f.haze.r, f.haze.g, f.haze.b, f.hazeStart);
    glUniform1f(p->hazeDensity, f.hazeDensity);
    // Without a matrix the shader treats every point as sunlit and the old matrix is never read.
    glUniform1f(p->shadowOn, f.shadowMatrix ? 1.0f : 0.0f);
    if (f.shadowMatrix) glUniformMatrix4fv(p->shadowMatrix, 1, GL_FALSE, f.shadowMatrix);
    // The units match the ones Draw binds. They are set even with shadows off, because two
    // samplers of different types may not point at one unit when drawing.
    glUniform1i(p->shadowMap, 1);
    glUniform1i(p->texture, 0);
  }
}

// Derives the frame's light and haze from the scene settings; Draw fills in shadowMatrix
// afterwards. viewProj is kept as a pointer, so the caller's matrix has to outlive the result.
SceneRenderer::FrameLight SceneRenderer::Light(const engine::RenderSettings& settings, const Mat4& viewProj,
                                               Vec3 eye) {
  auto linear = [](engine::Color c) {
    return engine::Color{c.r * c.r, c.g * c.g, c.b * c.b, 1};  // gamma 2, as the shader
  };
  FrameLight f;
  f.viewProj = viewProj.m.data();
  f.eye = eye;
  // The setting says which way the light travels; the shader wants the way back to it.
  f.toLight = -settings.lightDirection.Normalized();
  // The scene's ambient is the fill's strength: a blue sky above, the grass's green bounce
  // bounce below. The sun over the scene's light, as a linear sum needs for a sunny day.
  const engine::Color fill = linear(settings.ambient);
  f.sun = linear(settings.lightColor) * engine::Color{1.3f, 1.3f, 1.3f};
  // An ambient blue of 0.6 is 0.36 in linear terms and 0.54 after the factor of 1.5.
  f.sky = fill * engine::Color{1.1f, 1.25f, 1.5f};
  f.ground = fill * engine::Color{0.4f, 0.5f, 0.3f};
  f.haze = linear(engine::Color::Hex(0xbcd0e0));
  f.hazeStart = kHazeStart;
  f.hazeDensity = kHazeDensity;
  // Overrides the day values set above. The direction is lifted steeply: a light level with the
  // ground, (1, 0, 0), becomes (0.5, 0.85, 0) before normalising, about 60 degrees up.
  if (settings.night) {
    // Floodlights from high above, cooler; the fill from the lit stands, the night's air a
    // deep blue haze.
    f.toLight = (f.toLight * 0.5f + Vec3{0, 0.85f, 0}).Normalized();
    f.sun = linear({0.85f, 0.88f, 0.95f}) * engine::Color{0.8f, 0.8f, 0.8f};  // the pools add the rest
    f.sky = fill * engine::Color{0.6f, 0.65f, 0.85f};  // the stands' lamps light the air too
    f.ground = fill * engine::Color{0.3f, 0.36f, 0.3f};
    f.haze = linear(engine::Color::Hex(0x141c3a));
    f.hazeDensity = kHazeDensity * 0.8f;
  }
  return f;
}

// Concerns the cut-out program alone and leaves it in use. The value holds until the next call, so
// each pass sets its own.
void SceneRenderer::SetCutoff(float cutoff) {
  glUseProgram(cutout_.program.id());
  glUniform1f(cutout_.cutoff, cutoff);
}

// Points the instance attributes at item `first` of the uploaded list. OpenGL 3.3 and ES 3.0 have
// no draw call with a starting instance, so the pointers move instead. vao_ has to be bound.
void SceneRenderer::BindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  auto at = [first](size_t offset) {
    return reinterpret_cast<void*>(first * sizeof(Instance) + offset);
  };
  const GLsizei stride = sizeof(Instance);
  // A mat4 attribute takes four locations, one per column of 16 bytes.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * 16));
  // The normal matrix is packed as nine floats, so its columns are 12 bytes apart.
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * 12));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uvTransform)));
  glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, shade)));
}

Vec3 SceneRenderer::LookedAt(Vec3 eye, engine::Quat rotation) {
  // Where the view's middle meets the ground, no farther than the shadowed square reaches.
  const Vec3 forward = rotation * Vec3{0, 0, 1};
  float along = kShadowReach;
  // The small threshold keeps a nearly level view from dividing by almost nothing.
  if (forward.y < -1e-3f) along = std::min(along, eye.y / -forward.y);
  const Vec3 at = eye + forward * along;
  return {at.x, 0, at.z};
}

// Answers 0 or 1. Collect also uses a result above 0 to mark shadow casters, so a change here
// changes what throws a shadow.
float SceneRenderer::Gloss(const engine::MeshRenderer& mr, float radius) {
  // What a player wears and plays with shines a little in the sun; the ground, the stands and
  // the boards are matt.
  if (radius > kGlossyRadius) return 0;
  if (!mr.mesh && (mr.primitive == engine::Primitive::Plane || mr.primitive == engine::Primitive::Quad))
    return 0;
  return 1;
}

// The radii are half diagonals, rounded up: the box's √3 / 2 is 0.866, the cylinder's √(0.5² + 1²)
// is 1.118, the plane's 5√2 is 7.071. The table is indexed by the enum's value.
float SceneRenderer::BoundingRadius(engine::Primitive p, const Mat4& world) {
  // Radius of the unit primitive's bounding sphere, scaled by the longest axis.
  static constexpr float kUnitRadius[kPrimitiveCount] = {0.87f, 0.5f, 1.12f, 1.12f, 7.08f, 0.71f};
  float longest = 0;
  // The length of each of the first three columns is the scale along that axis, whatever the
  // rotation. Taking the longest can make the sphere too large but not too small for a stretched
  // part.
  for (int c = 0; c < 3; ++c)
    longest = std::max(longest, Vec3{world.at(0, c), world.at(1, c), world.at(2, c)}.Magnitude());
  return kUnitRadius[static_cast<int>(p)] * longest;
}

// Has to run before Collect, whose InView tests read these planes. Dividing by the normal's length
// turns a plane's result into a distance in world units, comparable with a radius.
void SceneRenderer::SetFrustum(const Mat4& viewProj) {
  // The six clip planes straight from the matrix rows (w ± x, w ± y, w ± z).
  for (int i = 0; i < 6; ++i) {
    // Planes 0 and 1 come from the x row, 2 and 3 from y, 4 and 5 from z, the even one with plus
    // and the odd with minus.
    int row = i / 2;
    float sign = i % 2 ? -1.0f : 1.0f;
    Vec4 p{viewProj.at(3, 0) + sign * viewProj.at(row, 0), viewProj.at(3, 1) + sign * viewProj.at(row, 1),
           viewProj.at(3, 2) + sign * viewProj.at(row, 2), viewProj.at(3, 3) + sign * viewProj.at(row, 3)};
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // A plane with no direction becomes one that lets everything through: its distance is 1 for
    // any point.
    frustum_[i] = len > 0 ? Vec4{p.x / len, p.y / len, p.z / len, p.w / len} : Vec4{0, 0, 0, 1};
  }
}

// Rejects a sphere only when it lies wholly behind one plane. One outside near a corner can still
// pass, which costs a draw but loses nothing visible.
bool SceneRenderer::InView(Vec3 centre, float radius) const {
  for (const Vec4& p : frustum_)
    if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
  return true;
}

// Walks depth first, handing each node's world matrix down as the parent of its children. An
// inactive or dying node drops out with everything under it. It only appends, so Draw empties the
// lists beforehand.
void SceneRenderer::Collect(engine::Node& node, const Mat4& parent, TextureCache& textures, Vec3 eye) {
  if (!node.activeSelf() || node.IsDestroying()) return;
  Mat4 world = parent * Mat4::TRS(node.localPosition, node.localRotation, node.localScale);
  for (const auto& component : node.components()) {
    auto* mr = dynamic_cast<engine::MeshRenderer*>(component.get());
    if (!mr || !mr->enabled || mr->IsDestroying()) continue;
    // Stands in for a renderer without a material; static, so it is built once.
    static const engine::Material fallback;
    const engine::Material* drawn = mr->drawnMaterial();
    const engine::Material& mat = drawn ? *drawn : fallback;
    Vec3 centre = world.TransformPoint(mr->mesh ? mr->mesh->boundsCentre : Vec3{0, 0, 0});
    // A unit sphere's bounding radius is 0.5 times the longest axis scale, so doubling it leaves
    // the scale itself. A mesh of radius 0.3 under a scale of 2 gets 0.6.
    float radius = mr->mesh ? mr->mesh->boundsRadius * BoundingRadius(engine::Primitive::Sphere, world) * 2
                            : BoundingRadius(mr->primitive, world);
    bool visible = InView(centre, radius);
    // Something out of view is still followed when it may throw a blob, as the blob lies on the
    // ground and can be in view by itself.
    if (!visible && !(mr->castsShadow && !sun_shadow_.ready())) continue;
    Item item;
    item.shape = ShapeOf(*mr);
    item.texture = textures.Get(mat.texture);
    // Squared distance sorts the same as distance and needs no root.
    item.depth = (centre - eye).SqrMagnitude();
    std::memcpy(item.instance.model, world.m.data(), sizeof item.instance.model);
    auto normal = world.NormalMatrix();
    std::memcpy(item.instance.normal, normal.data(), sizeof item.instance.normal);
    SetColor(item.instance.color, mat.color);
    item.instance.uvTransform[0] = mat.textureScale.x;
    item.instance.uvTransform[1] = mat.textureScale.y;
    item.instance.uvTransform[2] = mat.textureOffset.x;
    item.instance.uvTransform[3] = mat.textureOffset.y;
    item.instance.shade[0] = mat.unlit ? 1.0f : 0.0f;
    item.instance.shade[1] = Gloss(*mr, radius);
    item.caster = item.instance.shade[1] > 0;  // a player's part, his bat, a stump, the ball
    // The material's colour alone decides. A sprite with clear texels but a full colour goes with
    // the opaque items and is cut out by alpha there.
    if (visible) (mat.color.a < 0.999f ? transparent_ : opaque_).push_back(item);

    // Blobs are only for when the shadow map is not ready, so a part does not get both kinds of
    // shadow.
    if (mr->castsShadow && !sun_shadow_.ready()) {
      // The x and z axes flattened onto the ground give the footprint of a primitive. An upright
      // part 0.5 m wide gets a quad 1 m across.
      Vec3 x = world.TransformVector({1, 0, 0}), z = world.TransformVector({0, 0, 1});
      // A little wider than the part itself, as a soft sun from above would throw it.
      float size = mr->mesh ? radius * 2.2f : std::max(std::hypot(x.x, x.z), std::hypot(z.x, z.z)) * 2.0f;
      // At 4 m up the factor is 0.5 and the blob's alpha 0.25; from 6 m on it stays at 0.25, an
      // alpha of 0.125.
      float lift = std::clamp(1 - centre.y / kShadowFadeHeight, 0.25f, 1.0f);
      if (!InView({centre.x, kShadowGround, centre.z}, size)) continue;
      Item shadow;
      shadow.shape = static_cast<int>(engine::Primitive::Quad);
      shadow.texture = shadow_texture_;
      shadow.depth = 0;
      // Column by column: local x goes to world x and local y to world z, both times size, and the
      // last column puts the quad under the part's centre.
      Mat4 m;
      // The quad faces -z; its z axis points down here so its face looks up at the sky.
      m.m = {size, 0, 0, 0, 0, 0, size, 0, 0, -1, 0, 0, centre.x, kShadowGround, centre.z, 1};
      std::memcpy(shadow.instance.model, m.m.data(), sizeof shadow.instance.model);
      std::memcpy(shadow.instance.normal, kIdentity3, sizeof kIdentity3);
      SetColor(shadow.instance.color, {0, 0, 0, 0.5f * lift});
      float uv[4] = {1, 1, 0, 0};
      std::memcpy(shadow.instance.uvTransform, uv, sizeof uv);
      shadow.instance.shade[0] = 1;
      shadow.instance.shade[1] = 0;
      shadows_.push_back(shadow);
    }
  }
  for (engine::Node* child : node.children()) Collect(*child, world, textures, eye);
}

// Draws the list in its given order, merging only neighbours, so a list sorted for blending keeps
// its order. vao_ has to be bound and the shapes uploaded. With `casters` set, program, culling
// and texture are left as the shadow pass has them.
void SceneRenderer::DrawBatches(const std::vector<Item>& items, RenderStats& stats, bool casters) {
  if (items.empty()) return;
  upload_.clear();
  for (const Item& it : items) upload_.push_back(it.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  // The list goes up once and every batch reads its own slice. Fresh storage each time lets the
  // driver keep the old contents for draws of earlier passes still in flight.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
               upload_.data(), GL_STREAM_DRAW);
  GLuint current = 0;
  size_t start = 0;
  while (start < items.size()) {
    size_t end = start + 1;
    // Shapes and textures running A, A, B give two draws: two instances from 0, then one from 2.
    while (end < items.size() && items[end].shape == items[start].shape &&
           items[end].texture == items[start].texture)
      ++end;
    auto p = static_cast<size_t>(items[start].shape);
    if (!casters) {
      if (two_sided_[p])
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      // The plain white texture has nothing to cut out, so it takes the variant without discard.
      GLuint program = items[start].texture == white_ ? solid_.program.id() : cutout_.program.id();
      // current starts at 0, which is no program, so the first batch always selects one.
      if (program != current) glUseProgram(current = program);
      glBindTexture(GL_TEXTURE_2D, items[start].texture);
    }
    BindInstances(start);
    // The offset into the index buffer is in bytes, four per index. The indices are absolute, so
    // no base vertex is needed.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(ranges_[p].count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(ranges_[p].first) * 4),
                            static_cast<GLsizei>(end - start));
    ++stats.drawCalls;
    start = end;
  }
}

// Draws into whatever framebuffer is bound on entry. The order matters: collect, sort, shadow map,
// opaque, sky, then blended things without depth writes.
void SceneRenderer::Draw(engine::Engine& engine, int width, int height, TextureCache& textures,
                         RenderStats& stats) {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  const engine::Camera* camera = FindCamera(engine);
  engine::Color bg = camera ? camera->background : engine::Color::Black();
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so depth would keep its old values if writes were still off.
  glDepthMask(GL_TRUE);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The target is already cleared, so a scene without a camera shows black. The size check also
  // keeps the aspect ratio from dividing by zero.
  if (!camera || width <= 0 || height <= 0) return;

  engine::Node& camNode = *camera->node();
  Vec3 eye = camNode.position();
  // Keeps near above 0 and far apart from it, since the projection divides by near - far. Both set
  // to 0 become 0.01 and 0.02.
  float nearClip = std::max(camera->nearClip, 0.01f);
  float farClip = std::max(camera->farClip, nearClip * 2);
  Mat4 viewProj = Mat4::Perspective(camera->fieldOfView, static_cast<float>(width) / height, nearClip,
                                    farClip) *
                  Mat4::View(eye, camNode.rotation());

  opaque_.clear();
  transparent_.clear();
  shadows_.clear();
  SetFrustum(viewProj);
  // The figures' joints as their rigs' last step left them.
  if (auto* animation = engine.FindSystem<engine::AnimatorSystem>()) animation->PoseRigs();
  // Runs after the rigs are posed, because Collect reads each node's transform only once per
  // frame.
  for (engine::Node* root : engine.roots()) Collect(*root, Mat4::Identity(), textures, eye);
  stats.meshes += static_cast<int>(opaque_.size() + transparent_.size());
  // By primitive and texture for instancing; near to far inside a batch, so hidden pixels of
  // later instances fail the depth test before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.shape != b.shape) return a.shape < b.shape;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.depth < b.depth;
  });
  // Blending needs the far ones first. The stable sort keeps items of equal distance in tree
  // order, so they do not swap places between frames.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });

  FrameLight light = Light(settings, viewProj, eye);
  // Set before any batch is drawn, because DrawBatches and DrawSky compare textures with it to
  // choose the program.
  white_ = textures.white();
  const float* shadowMatrix = nullptr;
  casters_.clear();
  // Picked from the sorted list, so the casters are still grouped by shape and texture.
  if (sun_shadow_.ready())
    for (const Item& it : opaque_)
      if (it.caster) casters_.push_back(it);
  if (!casters_.empty()) {
    // The caller's target need not be framebuffer 0, so it is noted before the shadow pass and
    // handed to End.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    sun_shadow_.Aim(light.toLight, LookedAt(eye, camNode.rotation()));
    glBindVertexArray(vao_);
    // The shadow pass already needs this frame's new meshes. The second call further down then
    // returns at once, and does the work when there were no casters.
    UploadShapes();
    sun_shadow_.Begin();
    DrawBatches(casters_, stats, true);
    sun_shadow_.End(static_cast<GLuint>(framebuffer), width, height);
    shadowMatrix = sun_shadow_.mapMatrix().m.data();
  }
  // Still null when nothing casts, which turns the shadow lookup off in SetUniforms.
  light.shadowMatrix = shadowMatrix;
  SetUniforms(light);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sun_shadow_.texture());
  // Back to unit 0, where DrawBatches and DrawSky bind their textures.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  UploadShapes();
  // The view mirrors z (see mat4.h), so counter-clockwise world triangles arrive clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  glEnable(GL_DEPTH_TEST);
  // Less or equal rather than less: the sky is drawn at depth 1 exactly, the value the buffer was
  // cleared to.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  SetCutoff(kOpaqueCutoff);
  DrawBatches(opaque_, stats);
  // After the opaque items, so they hide it, and before the blended ones, which need it behind
  // them.
  if (settings.skybox) DrawSky(*settings.skybox, eye, farClip, textures, stats);

  glEnable(GL_BLEND);
  // Alpha is blended by its own rule so that a target alpha of 1 stays 1: 0.5 from the source plus
  // 1 × 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are still hidden by solid ones but do not hide each other.
  glDepthMask(GL_FALSE);
  // Just above 1/255, so only texels too faint to see are dropped.
  SetCutoff(0.004f);
  // Pulls the blobs slightly towards the eye in depth, so they do not flicker against the ground
  // just beneath them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  DrawBatches(shadows_, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  DrawBatches(transparent_, stats);

  // These two bind trail_vao_ and switch culling off, so anything drawn from vao_ has to come
  // before them.
  DrawPaths(engine, viewProj, light.toLight, stats);
  DrawTrails(engine, viewProj, eye, stats);
  // Depth writes and blending go back to their plain state for whoever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Needs vao_ bound, white_ set and the opaque items already drawn. It leaves depth writes on and
// the cutoff at -1; Draw sets both again for the blended pass.
void SceneRenderer::DrawSky(const engine::Material& sky, Vec3 eye, float farClip, TextureCache& textures,
                            RenderStats& stats) {
  // A sphere round the eye inside the far plane, pushed to the back of the depth range and drawn
  // after the world, so only the pixels nothing else covered are shaded.
  Item item;
  // The unit sphere has radius 0.5, so this makes 0.9 of the far distance: 270 m for a far plane
  // at 300 m.
  Mat4 m = Mat4::TRS(eye, engine::Quat::Identity(), Vec3::One() * (farClip * 1.8f));
  std::memcpy(item.instance.model, m.m.data(), sizeof m.m);
  std::memcpy(item.instance.normal, kIdentity3, sizeof kIdentity3);
  SetColor(item.instance.color, {sky.color.r, sky.color.g, sky.color.b, 1});
  float uv[4] = {sky.textureScale.x, sky.textureScale.y, sky.textureOffset.x, sky.textureOffset.y};
  std::memcpy(item.instance.uvTransform, uv, sizeof uv);
  item.instance.shade[0] = 2;  // the haze's own colour: none added
  item.instance.shade[1] = 0;
  item.shape = static_cast<int>(engine::Primitive::Sphere);
  item.texture = textures.Get(sky.texture);
  glDepthMask(GL_FALSE);
  // Gives every fragment depth 1, so it passes only where the cleared value is still in place.
  DepthRange(1, 1);
  // No alpha is below -1, so nothing of the sky is cut out.
  SetCutoff(-1);
  glDisable(GL_CULL_FACE);  // seen from inside
  upload_.assign(1, item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), upload_.data(), GL_STREAM_DRAW);
  glUseProgram(item.texture == white_ ? solid_.program.id() : cutout_.program.id());
  glBindTexture(GL_TEXTURE_2D, item.texture);
  BindInstances(0);
  auto p = static_cast<size_t>(engine::Primitive::Sphere);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(ranges_[p].count), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<size_t>(ranges_[p].first) * 4), 1);
  ++stats.drawCalls;
  // Everything drawn later would otherwise land at depth 1 too.
  DepthRange(0, 1);
  glDepthMask(GL_TRUE);
}

// Gathers the tubes of all enabled paths into one triangle list and one draw call. The trail
// program has no light, so toLight is passed on and any shading has to arrive in the vertex
// colours.
void SceneRenderer::DrawPaths(engine::Engine& engine, const Mat4& viewProj, Vec3 toLight,
                              RenderStats& stats) {
  tube_vertices_.clear();
  for (const engine::PathRenderer* path : engine.FindComponents<engine::PathRenderer>()) {
    if (!path->enabled) continue;
    // shownPoints may exceed the points there are. Fewer than two leave no stretch to build a tube
    // along.
    const size_t n = std::min(path->shownPoints, path->points.size());
    if (n < 2) continue;
    tube_points_.assign(path->points.begin(), path->points.begin() + static_cast<long>(n));
    AppendTube(tube_points_, path->radius, kTubeSides, path->color, toLight, tube_vertices_);
  }
  if (tube_vertices_.empty()) return;
  // DrawTrails uses the same scratch list, so each of them empties it first.
  trail_vertices_.clear();
  trail_vertices_.reserve(tube_vertices_.size());
  for (const TubeVertex& v : tube_vertices_)
    trail_vertices_.push_back({v.position.x, v.position.y, v.position.z, v.color.r, v.color.g,
                               v.color.b, v.color.a});
  // Over the world, hiding itself where it passes behind its own bend.
  glDepthMask(GL_TRUE);
  glUseProgram(trail_program_.id());
  glUniformMatrix4fv(u_trail_view_proj_, 1, GL_FALSE, viewProj.m.data());
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trail_vertices_.size() * sizeof(TrailVertex)),
               trail_vertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trail_vertices_.size()));
  // Back to the state Draw set for blended things; DrawTrails follows and expects no depth writes.
  glDepthMask(GL_FALSE);
  ++stats.drawCalls;
}

// Builds a ribbon for each trail, turned to face the eye at every point, and draws them all as one
// triangle list.
void SceneRenderer::DrawTrails(engine::Engine& engine, const Mat4& viewProj, Vec3 eye,
                               RenderStats& stats) {
  trail_vertices_.clear();
  for (engine::TrailRenderer* trail : engine.FindComponents<engine::TrailRenderer>()) {
    const auto& pts = trail->points();
    // One point makes no ribbon, and a time of 0 would be divided by below.
    if (pts.size() < 2 || trail->time <= 0) continue;
    engine::Color c = trail->color;
    auto edge = [&](size_t i, Vec3& left, Vec3& right, float& alpha) {
      // The direction runs from the previous point to the next. At the ends the missing neighbour
      // is the point itself, so the first uses points 0 and 1.
      Vec3 along = pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
      // Perpendicular to both the trail and the line to the eye, so the ribbon shows its full
      // width.
      Vec3 side = Vec3::Cross(along, eye - pts[i].position).Normalized();
      // Oldest points are thinnest and faintest, so the ribbon tapers off behind the ball.
      float life = std::clamp(1 - pts[i].age / trail->time, 0.0f, 1.0f);
      // At age 0.3 of a time of 1.2 life is 0.75: a width of 0.1 reaches 0.0375 to each side, and
      // alpha falls to three quarters.
      Vec3 half = side * (trail->width * 0.5f * life);
      left = pts[i].position - half;
      right = pts[i].position + half;
      alpha = c.a * life;
    };
    Vec3 l0, r0, l1, r1;
    float a0, a1;
    // The loop carries each edge over to the next quad, so neighbours share it exactly and no gaps
    // open at bends.
    edge(0, l0, r0, a0);
    for (size_t i = 1; i < pts.size(); ++i) {
      edge(i, l1, r1, a1);
      TrailVertex q[4] = {{l0.x, l0.y, l0.z, c.r, c.g, c.b, a0}, {r0.x, r0.y, r0.z, c.r, c.g, c.b, a0},
                          {r1.x, r1.y, r1.z, c.r, c.g, c.b, a1}, {l1.x, l1.y, l1.z, c.r, c.g, c.b, a1}};
      // Two triangles per stretch: five points give four quads and 24 vertices. Their winding does
      // not matter, as culling is off for the draw.
      trail_vertices_.insert(trail_vertices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      l0 = l1;
      r0 = r1;
      a0 = a1;
    }
  }
  if (trail_vertices_.empty()) return;
  glUseProgram(trail_program_.id());
  glUniformMatrix4fv(u_trail_view_proj_, 1, GL_FALSE, viewProj.m.data());
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trail_vertices_.size() * sizeof(TrailVertex)),
               trail_vertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trail_vertices_.size()));
  ++stats.drawCalls;
}

}  // namespace frontend::render
