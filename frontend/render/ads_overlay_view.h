#pragma once
// The look of the rewarded video on screen: a full-screen backdrop over the game, a stand-in
// picture for the video, the countdown to the reward and the close button at the rect the SDK
// hit-tests, fitted to the screen as the UI's pages are.

#include "frontend/render/ui_renderer.h"

namespace frontend::render {

// Adds the overlay's quads when an ad shows; nothing otherwise.
void AddAdsOverlay(UiRenderer& ui, int width, int height, double seconds);

}  // namespace frontend::render
