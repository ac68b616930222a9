/*
 * Helpers shared by the match scene's builders: button wiring, plain coloured materials and player
 * figures. A wired button carries an operation's name, which is both recorded in one process-wide
 * list and sent to the target's messages on a click.
 */
#include "content/scenes/game/game_scene_parts.h"

#include "content/prefabs/player_figure.h"

#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "presentation/skin_controller.h"

namespace content::game_scene {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;

// Wire only appends, so entries from an earlier build stay until a caller clears the list through
// this reference.
std::vector<WiredCall>& WiredCalls() {
  static std::vector<WiredCall> calls;
  return calls;
}

void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation) {
  WiredCalls().push_back({target, operation});
  // The listener can outlive the target, so it holds a Ref and looks the target up at each click;
  // a null result makes the click do nothing.
  engine::Ref<engine::Behaviour> ref(target);
  button->onClick.AddSceneListener([ref, operation] {
    if (engine::Behaviour* b = ref.get()) b->messages().Call(operation);
  });
}

std::shared_ptr<engine::Material> Paint(const std::string& name, Color c) {
  return engine::Material::Colored(name, c);
}

Node* MakeFigure(engine::Engine& e, const std::string& name, Vec3 place, Vec3 facing,
                 SkinController** skin) {
  using prefabs::FigureKind;
  // The match is exact and case-sensitive: "NonStriker" gets the Batsman kind, while an unlisted
  // name, even a misspelt "keeper", falls through to Fielder without an error.
  const FigureKind kind = name == "Batsman" || name == "NonStriker" ? FigureKind::Batsman
                          : name == "Keeper"                        ? FigureKind::Keeper
                          : name == "Umpire"                        ? FigureKind::Umpire
                          : name == "Bowler"                        ? FigureKind::Bowler
                                                                    : FigureKind::Fielder;
  prefabs::Figure f = prefabs::MakeFigure(e, name, nullptr, place, facing, kind);
  // Callers that don't need the skin controller may pass null.
  if (skin) *skin = f.skin;
  return f.root;
}

}  // namespace content::game_scene
