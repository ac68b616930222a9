#pragma once
// Pieces of the match scene's builder, shared by its source files.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"

class GameManager;
class DeliveryReplay;
class SkinController;

namespace engine {
class Button;
}

namespace content::game_scene {

// A button click wired to a named operation: the scene-walk test resolves every one of them.
struct WiredCall {
  engine::Ref<engine::Behaviour> target;
  std::string operation;
};
// The calls wired by the last build of the match scene.
std::vector<WiredCall>& WiredCalls();
void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation);

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color c);

// A player figure: body, head and the eight kit parts under "D_Player", dressed by its
// SkinController.
engine::Node* MakeFigure(engine::Engine& e, const std::string& name, engine::Vec3 place,
                         engine::Vec3 facing, SkinController** skin);

// The match screen: scoreboard, over history, force bar, timing needle, hints and pages.
void BuildMatchUi(engine::Engine& e, GameManager& gm);

// The instant replay's recorder, ghost ball, path, marks and camera (its page is the UI's).
DeliveryReplay* BuildReplayStage(engine::Engine& e, GameManager& gm);

}  // namespace content::game_scene
