#pragma once
// Building blocks of the squad scene's builder (and of the pop-up panel): UI panels, labels and
// buttons placed from the parent's centre in canvas units, and the player figure.

#include <functional>
#include <memory>
#include <string>

#include "content/prefabs/building_blocks.h"
#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/ui/canvas.h"

class SkinController;

namespace engine {
class Button;
class Image;
class Text;
struct Material;
}  // namespace engine

namespace content::squad_scene {

// A rect of `size` whose centre sits `offset` from the parent's centre, with a plain image.
engine::Node* Panel(engine::Engine& e, const std::string& name, engine::Node* parent,
                    engine::Vec2 size, engine::Vec2 offset, engine::Color color);
// A button with a background and a caption; `onClick` is a scene listener.
engine::Button* MakeButton(engine::Engine& e, const std::string& name, engine::Node* parent,
                           const std::string& caption, engine::Vec2 size, engine::Vec2 offset,
                           engine::Color color, std::function<void()> onClick);
engine::Image* Picture(engine::Engine& e, const std::string& name, engine::Node* parent,
                       engine::Vec2 size, engine::Vec2 offset);

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color c);

// A player figure: body and head plus the eight kit parts under "D_Player", with its dress
// controller. `facing` is a world point the figure looks toward.
engine::Node* Figure(engine::Engine& e, const std::string& name, engine::Node* parent,
                     engine::Vec3 place, engine::Vec3 facing, SkinController** skin = nullptr);

// A page spans the reference canvas.
inline constexpr engine::Vec2 kFull{engine::Canvas::kReferenceWidth,
                                    engine::Canvas::kReferenceHeight};

// The palette of the squad scene's pages.
inline constexpr engine::Color kPageColor{0.04f, 0.09f, 0.2f, 0.9f};
inline constexpr engine::Color kBarColor{0.1f, 0.25f, 0.5f, 1};
inline constexpr engine::Color kGold{1, 0.8f, 0.2f, 1};
inline constexpr engine::Color kGreenButton{0.15f, 0.6f, 0.25f, 1};
inline constexpr engine::Color kBlueButton{0.2f, 0.4f, 0.85f, 1};

}  // namespace content::squad_scene
