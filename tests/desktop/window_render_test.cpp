// The renderer in a real window: a small test scene is drawn and its screenshot read back.
// Needs a display: the ctest entry runs it under an X server of its own (tools/with_xvfb).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/prefabs/player_figure.h"
#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/desktop/desktop_app.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;

class WindowRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
    engine::RenderSettings::Reset();
    path_ = ::testing::TempDir() + "cricket_render_" + std::to_string(getpid()) + ".png";
  }
  void TearDown() override {
    if (!path_.empty()) std::remove(path_.c_str());
    engine::RenderSettings::Reset();
  }

  // Runs the window until `at` seconds of game time and reads the screenshot back.
  PngImage Shoot(engine::Engine& e, int w = 1280, int h = 720, double at = 0.05) {
    frontend::Options o;
    o.windowWidth = w;
    o.windowHeight = h;
    o.mute = true;
    o.screenshotPath = path_;
    o.screenshotAt = at;
    EXPECT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
    PngImage img = PngImage::Load(path_);
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
    return img;
  }

  Node* Box(engine::Engine& e, const char* name, Vec3 at, Color c, Primitive p = Primitive::Box) {
    Node* n = e.CreateNode(name);
    n->localPosition = at;
    n->AddComponent<engine::MeshRenderer>(p, engine::Material::Colored(name, c));
    return n;
  }
  void Camera(engine::Engine& e, Vec3 at, Color background = Color::Black()) {
    Node* cam = e.CreateNode("Camera");
    cam->localPosition = at;
    cam->AddComponent<engine::Camera>()->background = background;
  }

  std::string path_;
};

// A pixel is "red" etc. when that channel clearly leads.
bool Reddish(Rgb p) { return p.r > 90 && p.r > p.g * 2 && p.r > p.b * 2; }
bool Bluish(Rgb p) { return p.b > 90 && p.b > p.r * 2 && p.b > p.g * 2; }
bool Greenish(Rgb p) { return p.g > 90 && p.g > p.r * 2 && p.g > p.b * 2; }

TEST_F(WindowRender, WorldAxesLandWherePlayersExpect) {
  engine::Engine e;
  e.BeginBuild();
  Camera(e, {0, 0, -6});  // looking along +z
  Box(e, "Right", {2, 0, 0}, Color::Red());
  Box(e, "Left", {-2, 0, 0}, Color::Blue());
  Box(e, "Up", {0, 2, 0}, Color::Green(), Primitive::Sphere);
  e.EndBuild();
  PngImage img = Shoot(e);
  ASSERT_FALSE(img.pixels.empty());
  Centroid red = img.CentroidOf(Reddish), blue = img.CentroidOf(Bluish), green = img.CentroidOf(Greenish);
  ASSERT_GT(red.count, 500);
  ASSERT_GT(blue.count, 500);
  ASSERT_GT(green.count, 300);
  EXPECT_GT(red.x, img.width * 0.6);   // +x on the right
  EXPECT_LT(blue.x, img.width * 0.4);
  EXPECT_LT(green.y, img.height * 0.4);  // +y up (image rows start at the top)
  EXPECT_NEAR(green.x, img.width / 2.0, 20);
}

TEST_F(WindowRender, NightIsDarkerThanDayAndTheSkyFillsTheBackground) {
  auto shoot = [&](bool night) {
    engine::Engine e;
    e.BeginBuild();
    Camera(e, {0, 3, -8});
    Node* ground = Box(e, "Ground", {0, 0, 0}, Color::Hex(0x3c8c3c), Primitive::Plane);
    ground->localScale = {3, 1, 3};
    auto& rs = engine::RenderSettings::Current();
    rs.night = night;
    rs.skybox = engine::Material::Colored("Sky", Color::Hex(0x3060c0));
    rs.skybox->unlit = true;
    e.EndBuild();
    return Shoot(e);
  };
  PngImage day = shoot(false), night = shoot(true);
  // The plane fills the lower middle; the sky the top rows.
  Rgb dayGround = day.At(640, 600), nightGround = night.At(640, 600);
  EXPECT_TRUE(Greenish(dayGround)) << int(dayGround.r) << "," << int(dayGround.g) << "," << int(dayGround.b);
  EXPECT_LT(nightGround.r + nightGround.g + nightGround.b, dayGround.r + dayGround.g + dayGround.b);
  Rgb sky = day.At(640, 20);
  EXPECT_NEAR(sky.b, 0xc0, 3);
  EXPECT_NEAR(sky.r, 0x30, 3);
}

// A 2 × 2 picture (red, green over blue, white) on a quad that fills the middle of the view: the
// picture's top row shows at the top, tiling repeats it and an offset slides it.
TEST_F(WindowRender, TexturesTileAndSlideAsTheirMaterialSays) {
  auto tex = std::make_shared<engine::Texture>("Quadrants", 2, 2);
  tex->smooth = false;
  tex->SetPixel(0, 0, Color::Red());
  tex->SetPixel(1, 0, Color::Green());
  tex->SetPixel(0, 1, Color::Blue());
  tex->SetPixel(1, 1, Color::White());
  // The quad spans columns 328..952 and rows 48..672 at this distance.
  struct Case {
    engine::Vec2 scale, offset;
    int left, right;     // columns sampled, on rows 240 and 480
    const char* expect;  // colours seen top-left, top-right, bottom-left, bottom-right
  } cases[] = {
      {{1, 1}, {0, 0}, 520, 760, "RGBW"},
      {{2, 1}, {0, 0}, 400, 560, "RGBW"},     // the left half of the quad holds one whole copy
      {{1, 1}, {0.5f, 0}, 520, 760, "GRWB"},  // slid half a picture sideways
      {{1, 1}, {0, 0.5f}, 520, 760, "BWRG"},  // and upward
  };
  auto classify = [](Rgb p) {
    if (p.r > 200 && p.g > 200 && p.b > 200) return 'W';
    if (p.r > 200 && p.g < 60 && p.b < 60) return 'R';
    if (p.g > 200 && p.r < 60 && p.b < 60) return 'G';
    if (p.b > 200 && p.r < 60 && p.g < 60) return 'B';
    return '?';
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    engine::Engine e;
    e.BeginBuild();
    Camera(e, {0, 0, -2});
    Node* quad = e.CreateNode("Board");
    quad->localScale = {2, 2, 1};
    auto m = std::make_shared<engine::Material>();
    m->texture = tex;
    m->unlit = true;
    m->textureScale = c.scale;
    m->textureOffset = c.offset;
    quad->AddComponent<engine::MeshRenderer>(Primitive::Quad, m);
    e.EndBuild();
    PngImage img = Shoot(e);
    ASSERT_FALSE(img.pixels.empty());
    std::string seen;
    for (int y : {240, 480})
      for (int x : {c.left, c.right}) seen += classify(img.At(x, y));
    EXPECT_EQ(seen, c.expect);
  }
}

// A ball flying across the view leaves its trail behind it and throws its shadow on the ground
// (the sun straight overhead: straight below it).
TEST_F(WindowRender, BallLeavesATrailAndAShadow) {
  struct Fly : engine::Behaviour {
    void Update() override { node()->localPosition = {-3 + 6 * static_cast<float>(engine().time()), 1.2f, 0}; }
  };
  engine::Engine e;
  e.BeginBuild();
  Node* cam = e.CreateNode("Camera");
  cam->localPosition = {0, 3, -6};
  cam->localRotation = engine::Quat::LookRotation(Vec3{0, 0.6f, 0} - cam->localPosition);
  cam->AddComponent<engine::Camera>()->background = Color::Black();
  Node* ground = Box(e, "Ground", {0, 0, 0}, Color::White(), Primitive::Plane);
  ground->GetComponent<engine::MeshRenderer>()->material->unlit = true;
  Node* ball = Box(e, "Ball", {-3, 1.2f, 0}, Color::Red(), Primitive::Sphere);
  ball->localScale = Vec3::One() * 0.3f;
  ball->GetComponent<engine::MeshRenderer>()->castsShadow = true;
  ball->AddComponent<Fly>();
  engine::RenderSettings::Current().lightDirection = {0, -1, 0};
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 0.5f;
  trail->width = 0.15f;
  trail->color = {0, 0.4f, 1, 1};
  e.EndBuild();
  PngImage img = Shoot(e, 1280, 720, 0.5);  // the ball is at x = 0
  ASSERT_FALSE(img.pixels.empty());
  Centroid ballAt = img.CentroidOf(Reddish);
  ASSERT_GT(ballAt.count, 100);
  // The trail: bluish pixels, all to the left of the ball (where it came from).
  Centroid trailAt = img.CentroidOf([](Rgb p) { return p.b > 120 && p.r < 100 && p.b > p.g; });
  EXPECT_GT(trailAt.count, 300);
  EXPECT_LT(trailAt.x, ballAt.x - 50);
  // The shadow: grey on the white ground, straight below the ball in the picture (looked for
  // round the ball only: the ground's smoothed far edge against the black is grey too).
  Centroid blob;
  for (int y = static_cast<int>(ballAt.y); y < std::min(img.height, static_cast<int>(ballAt.y) + 250); ++y)
    for (int x = static_cast<int>(ballAt.x) - 150; x < static_cast<int>(ballAt.x) + 150; ++x) {
      const Rgb p = img.At(x, y);
      if (p.r > 60 && p.r < 200 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8) {
        blob.x += x;
        blob.y += y;
        ++blob.count;
      }
    }
  ASSERT_GT(blob.count, 100);
  blob.x /= blob.count;
  blob.y /= blob.count;
  EXPECT_NEAR(blob.x, ballAt.x, 30);
  EXPECT_GT(blob.y, ballAt.y + 20);
}

// A player standing on the pitch in a low sun: his shadow lies on the side away from the sun,
// whichever side that is, and the pitch on the sun's side of him stays in the light.
TEST_F(WindowRender, AFiguresShadowFallsOnThePitchAwayFromTheSun) {
  for (float sunSide : {-1.0f, 1.0f}) {
    SCOPED_TRACE(sunSide < 0 ? "sun on the left" : "sun on the right");
    engine::Engine e;
    e.BeginBuild();
    // Looking down on the pitch from high over it, the +x side on the right of the picture.
    Node* cam = e.CreateNode("Camera");
    cam->localPosition = {0, 9, -1.5f};
    cam->localRotation = engine::Quat::LookRotation(Vec3{0, 0, 0} - cam->localPosition);
    cam->AddComponent<engine::Camera>()->background = Color::Black();
    Box(e, "Pitch", {0, 0, 0}, Color::Hex(0xa38e62), Primitive::Plane);
    content::prefabs::MakeFigure(e, "Fielder", nullptr, {0, 0, 0}, {0, 0, -1},
                                 content::prefabs::FigureKind::Fielder);
    // The sun 40 degrees up: a shadow about twice his height long.
    engine::RenderSettings::Current().lightDirection = Vec3{-sunSide * 0.77f, -0.64f, 0};
    e.EndBuild();
    PngImage img = Shoot(e);
    ASSERT_FALSE(img.pixels.empty());
    // Pixels of pitch in shadow (clearly darker than the open pitch far from him), counted beside
    // him on each side: his own pixels lie within 30 of the middle.
    const Rgb open = img.At(640, 620);
    const int lit = open.r + open.g + open.b;
    auto shaded = [&](int from, int to) {
      int n = 0;
      for (int y = 320; y < 410; ++y)
        for (int x = from; x < to; ++x) {
          const Rgb p = img.At(x, y);
          if (p.r + p.g + p.b < lit * 0.8 && p.r > p.b) ++n;  // darker, and still the pitch's hue
        }
      return n;
    };
    const int left = shaded(640 - 170, 640 - 30), right = shaded(640 + 30, 640 + 170);
    const int away = sunSide < 0 ? right : left, sunny = sunSide < 0 ? left : right;
    EXPECT_GT(away, 1000) << "left " << left << ", right " << right;
    EXPECT_LT(sunny, 50) << "left " << left << ", right " << right;
  }
}

// The canvas is scaled to fit its layout and takes the rest of a taller window: what hangs from
// its corners is drawn at the window's corners.
TEST_F(WindowRender, CanvasIsScaledToTheWindowWithItsFillsAndText) {
  engine::Engine e;
  e.BeginBuild();
  Camera(e, {0, 0, -5}, Color::Black());
  Node* canvas = e.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // A bar in the canvas's top-left corner, 400 × 100 units, filled to half from the left.
  Node* bar = e.CreateNode("Bar", canvas);
  bar->AddComponent<engine::RectTransform>(engine::Vec2{400, 100}, engine::Vec2{0, 1}, engine::Vec2{0, 1});
  auto* img = bar->AddComponent<engine::Image>();
  img->color = Color::Red();
  img->fillMethod = engine::FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  // A column at the canvas's bottom-left, 100 × 400 units, filled to a quarter from the top.
  Node* column = e.CreateNode("Column", canvas);
  column->AddComponent<engine::RectTransform>(engine::Vec2{100, 400}, engine::Vec2{0, 0}, engine::Vec2{0, 0});
  auto* col = column->AddComponent<engine::Image>();
  col->color = Color::Blue();
  col->fillMethod = engine::FillMethod::Vertical;
  col->fillOrigin = 1;
  col->fillAmount = 0.25f;
  // A caption in the bottom-right corner.
  Node* label = e.CreateNode("Label", canvas);
  label->AddComponent<engine::RectTransform>(engine::Vec2{300, 80}, engine::Vec2{1, 0}, engine::Vec2{1, 0});
  auto* text = label->AddComponent<engine::Text>("SIXES 12");
  text->color = Color::White();
  text->fontSize = 48;
  e.EndBuild();

  // 960 × 720: scale 0.75, the canvas 1280 × 960 units reaching every edge of the window.
  PngImage img960 = Shoot(e, 960, 720);
  ASSERT_FALSE(img960.pixels.empty());
  EXPECT_TRUE(Reddish(img960.At(10, 5)));     // the window's top-left corner
  EXPECT_TRUE(Reddish(img960.At(140, 70)));   // within the filled half (0..150 px)
  EXPECT_FALSE(Reddish(img960.At(160, 40)));  // the unfilled half
  EXPECT_FALSE(Reddish(img960.At(10, 80)));   // below the bar
  // The column spans rows 420..720 (75 × 300 px); only its top quarter (420..495) is filled.
  EXPECT_TRUE(Bluish(img960.At(30, 430)));
  EXPECT_FALSE(Bluish(img960.At(30, 510)));
  EXPECT_FALSE(Bluish(img960.At(30, 410)));  // above it
  // The caption's pixels: some white, inside its rect (225 × 60 px at the bottom right).
  int white = 0, outside = 0;
  for (int y = 0; y < img960.height; ++y)
    for (int x = 0; x < img960.width; ++x) {
      Rgb p = img960.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) {
        bool inLabel = x >= 960 - 225 - 1 && y >= 720 - 60 - 1;
        (inLabel ? white : outside)++;
      }
    }
  EXPECT_GT(white, 200);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace frontend::desktop
