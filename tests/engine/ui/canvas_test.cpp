#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A button hung from the canvas's bottom-right corner, 20 units in and 30 up, and one at the
// centre: the corner one follows the screen's corner on every shape (the canvas takes the
// screen's shape, never letterboxed), the centre one stays at the centre, and both keep their
// size in canvas units.
TEST(Canvas, TheCanvasTakesTheScreensShapeAndCornersFollowIt) {
  struct Case {
    int width, height;
    float scale;
    Vec2 canvas;  // the canvas's size in canvas units
  };
  const Case cases[] = {
      {1280, 720, 1, {1280, 720}},
      {1920, 1080, 1.5f, {1280, 720}},
      {1024, 768, 0.8f, {1280, 960}},  // 4:3: the layout's width, more height
      {2560, 720, 1, {2560, 720}},     // very wide: the layout's height, more width
      {844, 390, 390.0f / 720, {844 * 720.0f / 390, 720}},
  };
  for (const Case& c : cases) {
    UiFixture ui(c.width, c.height);
    int clicks = 0, centreClicks = 0;
    Button* b = ui.AddButton("Corner", {0, 0}, {200, 80}, &clicks);
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchor = {1, 0};
    rt->pivot = {1, 0};
    rt->SetAnchoredPosition({-20, 30});
    Button* centre = ui.AddButton("Centre", {0, 0}, {100, 50}, &centreClicks);

    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale) << c.width << "x" << c.height;
    ExpectNear(Canvas::Size(), c.canvas, "canvas size");
    const Vec2 corner{c.canvas.x - 120, 70};
    ExpectNear(rt->ScreenCenter(), corner * c.scale, "screen centre");
    ExpectNear(ScreenPointToCanvas(corner * c.scale), corner, "back to canvas");
    ExpectNear(centre->GetComponent<RectTransform>()->ScreenCenter(),
               {c.width * 0.5f, c.height * 0.5f}, "centre");
    UiRect screen = rt->ScreenRect();
    EXPECT_NEAR(screen.size.x, 200 * c.scale, 1e-3);
    EXPECT_NEAR(screen.size.y, 80 * c.scale, 1e-3);

    ui.Tap(b);
    ui.Tap(centre);
    EXPECT_EQ(clicks, 1) << c.width << "x" << c.height;
    EXPECT_EQ(centreClicks, 1) << c.width << "x" << c.height;
  }
}

// A page that fills its parent spans the whole screen, whatever its laid-out size; a bar that
// fills across and is pinned to the top keeps to the top edge; a node pinned to a corner keeps
// its distance from it.
TEST(Canvas, FilledAndPinnedNodesFollowTheScreensEdges) {
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
    UiFixture ui(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Node* page = ui.AddPanel("Page");
    FillParent(*page);
    Node* bar = ui.engine.CreateNode("Bar", page);
    bar->AddComponent<RectTransform>(Vec2{1280, 80})->fill.x = true;
    bar->localPosition = {0, 320, 0};  // laid out along the top of 1280 x 720
    Pin(*bar, {0.5f, 1});
    Node* badge = ui.engine.CreateNode("Badge", page);
    badge->AddComponent<RectTransform>(Vec2{60, 40});
    badge->localPosition = {-580, -320, 0};  // 30 units in from the bottom-left corner
    Pin(*badge, {0, 0});

    const Vec2 size = Canvas::Size();
    const std::string shape = std::to_string(static_cast<int>(screen.x)) + "x" +
                              std::to_string(static_cast<int>(screen.y));
    ExpectNear(CanvasRectOf(*page).min, {0, 0}, shape.c_str());
    ExpectNear(CanvasRectOf(*page).size, size, shape.c_str());
    ExpectNear(CanvasRectOf(*bar).min, {0, size.y - 80}, shape.c_str());
    ExpectNear(CanvasRectOf(*bar).size, {size.x, 80}, shape.c_str());
    ExpectNear(CanvasRectOf(*badge).min, {30, 20}, shape.c_str());
  }
}

TEST(Canvas, ParentScaleAndPivotCarryDownToChildren) {
  UiFixture ui;
  // A page of 400 x 200 hung from the top-left corner by its own top-left corner, shrunk by half.
  Node* page = ui.engine.CreateNode("Page", ui.canvas);
  page->AddComponent<RectTransform>(Vec2{400, 200}, Vec2{0, 1}, Vec2{0, 1});
  page->localPosition = {100, -50, 0};
  page->localScale = {0.5f, 0.5f, 1};
  // A grouping node without a rect, moved by 40 (page units).
  Node* group = ui.engine.CreateNode("Group", page);
  group->localPosition = {40, 0, 0};
  // A 100 x 20 label centred in the group's (the page's) rect.
  Node* label = ui.engine.CreateNode("Label", group);
  label->AddComponent<RectTransform>(Vec2{100, 20});

  UiRect pageRect = CanvasRectOf(*page);
  ExpectNear(pageRect.min, {100, 570}, "page min");  // top at 720 - 50, 100 units tall
  ExpectNear(pageRect.size, {200, 100}, "page size");
  UiRect labelRect = CanvasRectOf(*label);
  // Page centre (200, 620), group moved 40 * 0.5 = 20 right, label 50 x 10 around it.
  ExpectNear(labelRect.center(), {220, 620}, "label centre");
  ExpectNear(labelRect.size, {50, 10}, "label size");
  EXPECT_EQ(CanvasOf(*label), ui.canvas->GetComponent<Canvas>());
}

TEST(Canvas, EveryPixelOfTheScreenBelongsToTheCanvas) {
  UiFixture ui(1024, 768);  // 4:3: no bars above or below
  int clicks = 0;
  Button* b = ui.AddButton("Wide", {0, 0}, {2000, 2000}, &clicks);  // larger than the canvas
  auto& events = ui.engine.GetSystem<UiEventSystem>();
  EXPECT_EQ(events.ButtonAt({512, 100}), b);
  EXPECT_EQ(events.ButtonAt({512, 2}), b);
  EXPECT_EQ(events.ButtonAt({512, 766}), b);
  EXPECT_EQ(events.ButtonAt({512, 800}), nullptr);  // off the screen
}

}  // namespace
}  // namespace engine
