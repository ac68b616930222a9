#include "content/scenes/build_list.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  auto& scenes = engine.scenes();
  // Scenes not built yet stand empty, so the build list and its indices are already the real ones.
  scenes.Add("Loader", [](engine::Engine& e) { void BuildLoaderScene(engine::Engine&); BuildLoaderScene(e); });
  scenes.Add("Menu", [](engine::Engine& e) { void BuildMenuScene(engine::Engine&); BuildMenuScene(e); });
  scenes.Add("GameStart", [](engine::Engine& e) { void BuildSquadScene(engine::Engine&); BuildSquadScene(e); });
  scenes.Add("Game", [](engine::Engine&) {});
}

}  // namespace content
