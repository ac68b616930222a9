// A tap on a button that is shown but not interactable is refused: its refusal listeners run
// (so the game can say why) and its click does not; a tap it can take runs the click alone.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

TEST(RefusedTap, RunsTheRefusalOfAShutButtonOnlyForAPressAndReleaseOnIt) {
  UiFixture ui;
  int clicks = 0, refusals = 0;
  Button* b = ui.AddButton("Slot", {0, 0}, {200, 80}, &clicks);
  b->onRefused.AddListener([&] { ++refusals; });

  ui.Tap(b);  // open: the click, no refusal
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(refusals, 0);

  b->interactable = false;
  ui.Tap(b);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(refusals, 1);

  // Pressed on it, released elsewhere: nothing, as for a click.
  const Vec2 on = b->GetComponent<RectTransform>()->ScreenCenter();
  ui.input.Press(on);
  ui.input.Release({on.x + 400, on.y});
  ui.Frames(3);
  EXPECT_EQ(refusals, 1);

  // Hidden: nothing to refuse.
  b->node()->SetActive(false);
  ui.input.Tap(on);
  ui.Frames(3);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
