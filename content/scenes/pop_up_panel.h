#pragma once
// The pop-up panel with its three button groups, ready for any scene's canvas (the menu holds
// one). It starts hidden at scale zero; OK and No close it.

#include "engine/core/engine.h"

class PopUpManager;
class Toast;

namespace content {

PopUpManager* BuildPopUpPanel(engine::Engine& engine, engine::Node* canvas);
// The short line that says why a tap was refused, at the foot of the canvas; add it last, so it
// shows over the pages.
Toast* BuildToast(engine::Engine& engine, engine::Node* canvas);

}  // namespace content
