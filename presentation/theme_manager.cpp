/*
 * Puts the scene back to the day look with all theme nodes hidden, then shows the nodes of the
 * current stadium; stadium 3 also brings the night sky.
 */
#include "presentation/theme_manager.h"

#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "match_state/game_data.h"

void ThemeManager::Apply(const std::vector<engine::Node*>& theme1Stuff,
                         const std::vector<engine::Node*>& theme2Stuff,
                         const std::vector<engine::Node*>& theme3Stuff,
                         const std::shared_ptr<engine::Material>& skyDay,
                         const std::shared_ptr<engine::Material>& skyNight) {
  auto show = [](const std::vector<engine::Node*>& list, bool on) {
    for (engine::Node* n : list)
      if (n) n->SetActive(on);
  };
  // Hiding all three lists before showing one lets a node shared between lists end up visible when
  // the chosen list has it.
  show(theme1Stuff, false);
  show(theme2Stuff, false);
  show(theme3Stuff, false);
  auto& settings = engine::RenderSettings::Current();
  settings.skybox = skyDay;
  settings.night = false;
  switch (GameData::GetCurrentStadium()) {
    case 3:
      settings.skybox = skyNight;
      settings.night = true;
      show(theme3Stuff, true);
      break;
    case 2: show(theme2Stuff, true); break;
    case 1: show(theme1Stuff, true); break;
    // Any other number keeps the day sky and shows no theme nodes.
    default: break;
  }
}
