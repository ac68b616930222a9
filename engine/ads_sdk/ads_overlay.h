#pragma once
// The full-screen overlay of the ad on screen, as the frontend draws it and the UI consults it.
// Static, like Input: it reads the running engine's AdsSdk and is quiet (not showing, captures
// nothing) when there is none. Coordinates are in the 1280 x 720 canvas, origin bottom left,
// fitted to the screen as the UI's pages are (scaled to fit, centred); the backdrop covers the
// whole screen.
//
// The UI must ignore the pointer while capturesPointer() is true, e.g.
//   ui.SetPointerBlocker([] { return engine::AdsOverlay::capturesPointer(); });

#include "engine/ads_sdk/ads_sdk.h"

namespace engine {

class AdsOverlay {
 public:
  static bool showing();
  static bool countsDown();    // false when the network ends the viewing itself (tests)
  static float secondsLeft();  // of the countdown; the reward comes at 0
  static AdsRect closeButtonRect() { return AdsSdk::kCloseButton; }
  static bool capturesPointer();
  // As if the close button had been pressed: the ad closes without its reward.
  static void Close();
};

}  // namespace engine
