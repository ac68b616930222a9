/*
 * Plays scripted presses, moves and releases against two buttons and counts which clicks arrive. A
 * click needs both a press and a release on the same button, which must still be usable at the
 * release, so the tests disturb one part of that path at a time: the pointer's route, what lies
 * over the button, its state, or a blocker in front of the whole canvas. Input is only queued by
 * the script and takes effect while frames run, so counts are read after Frames or the fixture's
 * Tap.
 */
#include "engine/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// On the default 1280 x 720 screen canvas units equal pixels. The canvas centre is (640, 360),
// which puts A's centre at (440, 360) and B's at (840, 360), with a gap between them.
struct Clicks : UiFixture {
  Clicks() {
    a = AddButton("A", {-200, 0}, {160, 60}, &aClicks);
    b = AddButton("B", {200, 0}, {160, 60}, &bClicks);
  }
  Vec2 At(const Button* button) const {
    return button->GetComponent<RectTransform>()->ScreenCenter();
  }

  // The buttons' listeners keep pointers to these counters, so a Clicks object must stay where it
  // was built.
  int aClicks = 0, bClicks = 0;
  Button* a;
  Button* b;
};

// Records in its Update how many clicks had landed by then.
class ClickProbe : public Behaviour {
 public:
  // Has to be set before the first frame, as Update reads through it unchecked.
  const int* clicks = nullptr;
  // -1 means Update has not run yet, which 0 clicks could not tell apart.
  int seenInUpdate = -1;
  void Update() override { seenInUpdate = *clicks; }
};

TEST(UiEventSystem, PressAndReleaseOnOneButtonClickItOnceBeforeUpdate) {
  Clicks ui;
  auto* probe = ui.engine.CreateNode("Probe")->AddComponent<ClickProbe>();
  probe->clicks = &ui.aClicks;
  ui.input.Press(ui.At(ui.a));
  ui.Frames(1);
  EXPECT_TRUE(ui.a->pressed());
  EXPECT_EQ(ui.aClicks, 0);  // a press alone is no click
  ui.input.Release(ui.At(ui.a));
  ui.Frames(1);
  EXPECT_EQ(ui.aClicks, 1);
  EXPECT_EQ(probe->seenInUpdate, 1);  // the click ran before this frame's Update
  EXPECT_FALSE(ui.a->pressed());
  // Idle frames show that one release does not click again later.
  ui.Frames(5);
  EXPECT_EQ(ui.aClicks, 1);
  EXPECT_EQ(ui.bClicks, 0);
}

TEST(UiEventSystem, ReleaseOverAnotherButtonClicksNeither) {
  Clicks ui;
  ui.input.Press(ui.At(ui.a));
  ui.input.MoveTo(ui.At(ui.b));
  ui.input.Release(ui.At(ui.b));
  // Three events are queued, and the frame count leaves at least one frame for each; the other
  // sequences here do the same.
  ui.Frames(4);
  EXPECT_EQ(ui.aClicks, 0);
  EXPECT_EQ(ui.bClicks, 0);

  // Dragging off and back before the release still clicks the pressed button.
  ui.input.Press(ui.At(ui.a));
  ui.input.MoveTo(ui.At(ui.b));
  ui.input.MoveTo(ui.At(ui.a));
  ui.input.Release(ui.At(ui.a));
  ui.Frames(5);
  EXPECT_EQ(ui.aClicks, 1);
  EXPECT_EQ(ui.bClicks, 0);

  // Releasing on empty canvas clicks nothing either.
  ui.input.Press(ui.At(ui.a));
  // Well above both buttons, whose rects only reach from y = 330 to 390.
  ui.input.Release({640, 600});
  ui.Frames(3);
  // Still the one click from the drag before; the counter is not reset between the parts.
  EXPECT_EQ(ui.aClicks, 1);
}

TEST(UiEventSystem, WhatStopsAClick) {
  struct Case {
    const char* name;
    // Changes the scene before the tap; expectedClicks counts A's clicks alone.
    std::function<void(Clicks&)> setUp;
    int expectedClicks;
  };
  const Case cases[] = {
      {"plain button", [](Clicks&) {}, 1},
      {"inactive", [](Clicks& ui) { ui.a->node()->SetActive(false); }, 0},
      {"parent inactive",
       [](Clicks& ui) {
         Node* page = ui.engine.CreateNode("Page", ui.canvas);
         // Only the page is switched off. A's own active flag stays on, so the check has to look
         // at its ancestors too.
         ui.a->node()->SetParent(page, false);
         page->SetActive(false);
       },
       0},
      {"not interactable", [](Clicks& ui) { ui.a->interactable = false; }, 0},
      {"covered by a panel", [](Clicks& ui) { ui.AddPanel("Dim"); }, 0},
      {"covered by a transparent panel",
       [](Clicks& ui) { ui.AddPanel("Glass")->GetComponent<Image>()->color = Color::Clear(); }, 0},
      {"panel below the button in draw order",
       [](Clicks& ui) {
         // Children draw after their parent, so A ends up above the panel although the panel was
         // made later.
         Node* dim = ui.AddPanel("Dim");
         ui.a->node()->SetParent(dim, false);
       },
       1},
      {"panel scaled to nothing",
       [](Clicks& ui) { ui.AddPanel("PopUp")->localScale = Vec3::Zero(); }, 1},
      {"panel image disabled",
       [](Clicks& ui) { ui.AddPanel("Off")->GetComponent<Image>()->enabled = false; }, 1},
      {"panel not a raycast target",
       [](Clicks& ui) { ui.AddPanel("Deco")->GetComponent<Image>()->raycastTarget = false; }, 1},
      {"label over the button",
       [](Clicks& ui) {
         // The text's rect fills the canvas just as the covering panels do, but text does not
         // catch the pointer.
         Node* label = ui.engine.CreateNode("Caption", ui.canvas);
         label->AddComponent<RectTransform>(Vec2{1280, 720});
         label->AddComponent<Text>("PLAY");
       },
       1},
      {"icon inside the button",
       [](Clicks& ui) {
         // The icon's image lies right under the pointer, yet it belongs to A's subtree, so the
         // hit must be passed up to A.
         Node* icon = ui.engine.CreateNode("Icon", ui.a->node());
         icon->AddComponent<RectTransform>(Vec2{40, 40});
         icon->AddComponent<Image>();
       },
       1},
      {"a later button on top takes the press",
       [](Clicks& ui) {
         // 300 x 300 around A's centre hides all of A's 160 x 60, and the tap counts for B's
         // counter instead.
         ui.AddButton("Over", {-200, 0}, {300, 300}, &ui.bClicks);
       },
       0},
      {"a non-interactable button on top still covers",
       [](Clicks& ui) {
         ui.AddButton("Dead", {-200, 0}, {300, 300}, nullptr)->interactable = false;
       },
       0},
      {"a canvas drawn above covers",
       [](Clicks& ui) {
         Node* overlay = ui.engine.CreateNode("Overlay");
         overlay->AddComponent<Canvas>()->sortingOrder = 10;
         Node* dim = ui.engine.CreateNode("Dim", overlay);
         dim->AddComponent<RectTransform>(Vec2{1280, 720});
         dim->AddComponent<Image>();
         // Made before the overlay, but drawn later by sorting order: the main canvas goes on top.
         ui.canvas->GetComponent<Canvas>()->sortingOrder = 20;
       },
       1},
  };
  for (const Case& c : cases) {
    // A new scene for each row, so no change carries over to the next.
    Clicks ui;
    c.setUp(ui);
    // The position is read after setUp, so the tap goes to wherever A now is.
    ui.input.Tap(ui.At(ui.a));
    ui.Frames(3);
    EXPECT_EQ(ui.aClicks, c.expectedClicks) << c.name;
  }
}

TEST(UiEventSystem, ButtonSwitchedOffBetweenPressAndReleaseDoesNotClick) {
  for (bool deactivate : {false, true}) {
    Clicks ui;
    ui.input.Press(ui.At(ui.a));
    // Lets the press land on A while it is still usable, so that only the release meets the
    // changed state.
    ui.Frames(1);
    if (deactivate)
      ui.a->node()->SetActive(false);
    else
      ui.a->interactable = false;
    ui.input.Release(ui.At(ui.a));
    ui.Frames(2);
    EXPECT_EQ(ui.aClicks, 0) << (deactivate ? "deactivated" : "made non-interactable");
  }
}

TEST(UiEventSystem, ClicksWorkWhileTheGameIsPaused) {
  Clicks ui;
  // Frames still run at time scale 0 but game time stands still, so input must not depend on it.
  ui.engine.SetTimeScale(0);
  ui.Tap(ui.a);
  EXPECT_EQ(ui.aClicks, 1);
}

TEST(UiEventSystem, PointerBlockerKeepsPressesFromTheCanvas) {
  Clicks ui;
  bool overlayOpen = true;
  auto& events = ui.engine.GetSystem<UiEventSystem>();
  // The blocker is asked again as frames run, and it captures the flag by reference, so flipping
  // overlayOpen is enough to open or close the overlay.
  events.SetPointerBlocker([&] { return overlayOpen; });
  ui.Tap(ui.a);
  EXPECT_EQ(ui.aClicks, 0);

  // A press made before the overlay opened does not click when released after it closes.
  overlayOpen = false;
  ui.input.Press(ui.At(ui.a));
  ui.Frames(1);
  overlayOpen = true;
  // The frame in which the blocker is seen while A is held; it has to drop the press, even though
  // the overlay is gone again by the release.
  ui.Frames(1);
  overlayOpen = false;
  ui.input.Release(ui.At(ui.a));
  ui.Frames(1);
  EXPECT_EQ(ui.aClicks, 0);

  // The dropped press must leave nothing behind that would stop an ordinary tap.
  ui.Tap(ui.a);
  EXPECT_EQ(ui.aClicks, 1);
}

TEST(UiEventSystem, ButtonFollowsItsTweenedPosition) {
  Clicks ui;
  // Slide A onto B's place, as a page slides in.
  Tween::MoveLocal(ui.a->node(), {200, 200, 0}, 0.25f);
  // The tween takes 15 frames, so A has come to rest, 200 units above B's centre.
  ui.Frames(20);
  EXPECT_EQ(ui.engine.GetSystem<UiEventSystem>().ButtonAt({440, 360}), nullptr);  // where it was
  ui.input.Tap(Canvas::CanvasToScreen({840, 560}));  // canvas centre + (200, 200)
  ui.Frames(3);
  EXPECT_EQ(ui.aClicks, 1);
}

}  // namespace
}  // namespace engine
