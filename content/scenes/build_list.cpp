/*
 * Hands the engine a builder function for each scene name, and separately puts back the static
 * state that survives scene loads.
 */
#include "content/scenes/build_list.h"

#include "content/prefabs/music_controller_prefab.h"
#include "content/scenes/game/game_scene.h"
#include "content/scenes/loader/loader_scene.h"
#include "content/scenes/menu/menu_scene.h"
#include "content/scenes/scene_statics.h"
#include "content/scenes/squad/squad_scene.h"
#include "match_state/replay_request.h"
#include "presentation/menu_link.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  // The music service is made from its template by whichever scene first needs it.
  prefabs::RegisterMusicController();
  // Keep this order in step with the indices listed in build_list.h; the builders are passed here,
  // not called.
  auto& scenes = engine.scenes();
  scenes.Add("Loader", BuildLoaderScene);
  scenes.Add("Menu", BuildMenuScene);
  scenes.Add("GameStart", BuildSquadScene);
  scenes.Add("Game", BuildGameScene);
}

void ResetSessionState() {
  PutStaticValues(FreshStaticValues());
  MenuLink::Reset();
  ReplayRequest::Clear();
  ReplayRequest::backToRecords = false;
}

}  // namespace content
