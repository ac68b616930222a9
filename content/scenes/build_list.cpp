#include "content/scenes/build_list.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  auto& scenes = engine.scenes();
  // Scenes not built yet stand empty, so the build list and its indices are already the real ones.
  scenes.Add("Loader", [](engine::Engine&) {});
  scenes.Add("Menu", [](engine::Engine&) {});
  scenes.Add("GameStart", [](engine::Engine&) {});
  scenes.Add("Game", [](engine::Engine&) {});
}

}  // namespace content
