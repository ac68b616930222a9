// The autopilot in the menu: the pages from the title to the toss, set up as the plan says.

#include "frontend/headless/autopilot.h"

namespace frontend::headless {

bool Autopilot::ThinkMenu() { return false; }

}  // namespace frontend::headless
