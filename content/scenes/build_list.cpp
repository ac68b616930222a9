#include "content/scenes/build_list.h"

#include "content/scenes/game_scene.h"
#include "content/scenes/loader_scene.h"
#include "content/scenes/menu_scene.h"
#include "content/scenes/squad_scene.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.Add("Loader", BuildLoaderScene);
  scenes.Add("Menu", BuildMenuScene);
  scenes.Add("GameStart", BuildSquadScene);
  scenes.Add("Game", BuildGameScene);
}

}  // namespace content
