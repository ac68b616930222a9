#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ButtonClickedEvent, RemoveAllListenersKeepsTheScenesListeners) {
  ButtonClickedEvent click;
  std::string calls;
  click.AddListener([&] { calls += "r1 "; });
  click.AddSceneListener([&] { calls += "s1 "; });
  click.AddListener([&] { calls += "r2 "; });
  click.AddSceneListener([&] { calls += "s2 "; });

  click.Invoke();
  EXPECT_EQ(calls, "s1 s2 r1 r2 ");  // scene listeners first, each kind in the order added

  calls.clear();
  click.RemoveAllListeners();
  click.Invoke();
  EXPECT_EQ(calls, "s1 s2 ");
  EXPECT_EQ(click.listenerCount(), 0);
  EXPECT_EQ(click.sceneListenerCount(), 2);
}

TEST(ButtonClickedEvent, ListenerChangesDuringAClickApplyFromTheNextClick) {
  // A pop-up's Yes action may re-wire the very button that is being clicked.
  ButtonClickedEvent click;
  int old = 0, fresh = 0;
  click.AddListener([&] {
    ++old;
    click.RemoveAllListeners();
    click.AddListener([&] { ++fresh; });
  });
  click.Invoke();
  EXPECT_EQ(old, 1);
  EXPECT_EQ(fresh, 0);
  click.Invoke();
  EXPECT_EQ(old, 1);
  EXPECT_EQ(fresh, 1);
}

}  // namespace
}  // namespace engine
