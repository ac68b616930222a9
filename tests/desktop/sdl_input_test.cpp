// The window's events as the game's pointer and back key.
#include <gtest/gtest.h>

#include "frontend/desktop/sdl_input.h"

namespace frontend::desktop {
namespace {

// SDL_Event is a union, so only the member that belongs to `type` may be filled: writing both
// would overwrite one with the other.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down from the top, not
// as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// Stands for one game frame. Polling uses up what was queued, so the number and order of these
// calls matter in each test.
engine::InputFrame Next(SdlInput& in) {
  engine::InputFrame f;
  in.Poll(f);
  return f;
}

// A high-DPI window: 640 × 360 points, 1280 × 720 drawable pixels.
const WindowMetrics kRetina{640, 360, 1280, 720};

// Press and release both arrive before the first poll, yet must come out on separate frames, or
// the game would miss the click. The point (100, 60) doubles to (200, 120) in drawable pixels, and
// flipping y gives 720 - 120 = 600.
TEST(SdlInput, ClickInOneFrameIsPressThenReleaseInDrawablePixelsFromTheBottom) {
  SdlInput in;
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), kRetina);
  in.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 60), kRetina);
  engine::InputFrame f1 = Next(in), f2 = Next(in), f3 = Next(in);
  EXPECT_TRUE(f1.pointerDown);
  EXPECT_TRUE(f1.pointerHeld);
  EXPECT_FALSE(f1.pointerUp);
  EXPECT_EQ(f1.pointerPosition, (engine::Vec2{200, 720 - 120}));
  EXPECT_FALSE(f2.pointerDown);
  EXPECT_FALSE(f2.pointerHeld);
  EXPECT_TRUE(f2.pointerUp);
  EXPECT_FALSE(f3.pointerDown || f3.pointerHeld || f3.pointerUp);
}

TEST(SdlInput, SwipeIsPressMoveRelease) {
  SdlInput in;
  const WindowMetrics m{1280, 720, 1280, 720};
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 600, 400), m);
  engine::InputFrame down = Next(in);
  in.Handle(Mouse(SDL_MOUSEMOTION, 700, 300), m);
  in.Handle(Mouse(SDL_MOUSEMOTION, 800, 200), m);
  engine::InputFrame held = Next(in);
  in.Handle(Mouse(SDL_MOUSEBUTTONUP, 820, 190), m);
  engine::InputFrame up = Next(in);
  EXPECT_TRUE(down.pointerDown);
  EXPECT_TRUE(held.pointerHeld);
  EXPECT_FALSE(held.pointerDown);
  // Both moves fell between two polls, so only the second shows: y is 720 - 200 = 520.
  EXPECT_EQ(held.pointerPosition, (engine::Vec2{800, 520}));  // the latest position
  EXPECT_TRUE(up.pointerUp);
  EXPECT_EQ(up.pointerPosition, (engine::Vec2{820, 530}));
}

TEST(SdlInput, OtherButtonsAndTouchMiceAreIgnoredFingersCount) {
  SdlInput in;
  const WindowMetrics m{1280, 720, 1280, 720};
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), m);
  // SDL also reports touches as mouse events under this id. Taking them as well as the finger
  // events would press twice for one touch.
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), m);
  EXPECT_FALSE(Next(in).pointerDown);
  // The first finger is the pointer; a second finger does nothing.
  in.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), m);
  in.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), m);
  in.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), m);
  engine::InputFrame f = Next(in);
  EXPECT_TRUE(f.pointerDown);
  // A quarter of 1280 is 320; a quarter of 720 is 180 from the top, so 540 from the bottom. Had
  // finger 8 taken over, x would be 1152.
  EXPECT_EQ(f.pointerPosition, (engine::Vec2{320, 540}));
  // Finger 8 has already lifted, but that must not release the pointer finger 7 still holds.
  EXPECT_FALSE(Next(in).pointerUp);
  in.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), m);
  EXPECT_TRUE(Next(in).pointerUp);
}

TEST(SdlInput, EscapeAndAndroidBackAreTheBackKeyOncePerPress) {
  SdlInput in;
  const WindowMetrics m{1280, 720, 1280, 720};
  // The result tells whether the event was used: true for Escape here, false for Space below.
  EXPECT_TRUE(in.Handle(Key(SDLK_ESCAPE), m));
  in.Handle(Key(SDLK_ESCAPE, true), m);  // auto-repeat
  in.Handle(Key(SDLK_AC_BACK), m);
  EXPECT_FALSE(in.Handle(Key(SDLK_SPACE), m));
  // Two real presses came in before any poll, and each gets a frame of its own. The third poll
  // finds nothing, which shows the auto-repeat was not queued.
  EXPECT_TRUE(Next(in).backPressed);
  EXPECT_TRUE(Next(in).backPressed);
  EXPECT_FALSE(Next(in).backPressed);
}

TEST(SdlInput, LosingFocusLetsGoOfTheHeldPointer) {
  SdlInput in;
  const WindowMetrics m{1280, 720, 1280, 720};
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), m);
  // This poll must come before the reset, so that the press has been delivered and the pointer is
  // really held.
  EXPECT_TRUE(Next(in).pointerHeld);
  in.Reset();
  EXPECT_TRUE(Next(in).pointerUp);
  // The release that comes after the focus returns is not a second one.
  in.Handle(Mouse(SDL_MOUSEBUTTONUP, 5, 5), m);
  EXPECT_FALSE(Next(in).pointerUp);
}

}  // namespace
}  // namespace frontend::desktop
