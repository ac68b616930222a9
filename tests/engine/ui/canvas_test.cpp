#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A button hung from the canvas's bottom-right corner, 20 units in and 30 up: its canvas rect
// is (1060, 30)-(1260, 110), centre (1160, 70), on any screen.
TEST(Canvas, ButtonCentreMapsToTheScreenForEveryWindowShape) {
  struct Case {
    int width, height;
    float scale;
    Vec2 offset;  // the letterbox bars' size at the left and bottom
  };
  const Case cases[] = {
      {1280, 720, 1, {0, 0}},
      {1920, 1080, 1.5f, {0, 0}},
      {1024, 768, 0.8f, {0, 96}},  // 4:3, bars above and below
      {2560, 720, 1, {640, 0}},    // very wide, bars at the sides
  };
  for (const Case& c : cases) {
    UiFixture ui(c.width, c.height);
    int clicks = 0;
    Button* b = ui.AddButton("Corner", {0, 0}, {200, 80}, &clicks);
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchor = {1, 0};
    rt->pivot = {1, 0};
    rt->SetAnchoredPosition({-20, 30});

    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale) << c.width << "x" << c.height;
    Vec2 expected = c.offset + Vec2{1160, 70} * c.scale;
    ExpectNear(rt->ScreenCenter(), expected, "screen centre");
    ExpectNear(ScreenPointToCanvas(expected), {1160, 70}, "back to canvas");
    UiRect screen = rt->ScreenRect();
    EXPECT_NEAR(screen.size.x, 200 * c.scale, 1e-3);
    EXPECT_NEAR(screen.size.y, 80 * c.scale, 1e-3);

    ui.Tap(b);
    EXPECT_EQ(clicks, 1) << c.width << "x" << c.height;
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

TEST(Canvas, PointsInTheLetterboxBarsHitNothing) {
  UiFixture ui(1024, 768);  // bars of 96 pixels above and below
  int clicks = 0;
  Button* b = ui.AddButton("Wide", {0, 0}, {2000, 2000}, &clicks);  // larger than the canvas
  auto& events = ui.engine.GetSystem<UiEventSystem>();
  EXPECT_EQ(events.ButtonAt({512, 100}), b);
  EXPECT_EQ(events.ButtonAt({512, 50}), nullptr);
  EXPECT_EQ(events.ButtonAt({512, 700}), nullptr);
}

}  // namespace
}  // namespace engine
