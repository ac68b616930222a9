#pragma once
// The nodes every scene builder puts together: a UI rect placed from its parent's centre in
// canvas units, a text label on one, and a mesh node scaled to its size.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/renderers.h"

namespace engine {
class Text;
}  // namespace engine

namespace content {

// A rect of `size` whose centre sits `offset` from the parent's centre, holding no image: a
// group that moves and hides its children together.
engine::Node* Group(engine::Engine& e, const std::string& name, engine::Node* parent,
                    engine::Vec2 size, engine::Vec2 offset);
engine::Text* Label(engine::Engine& e, const std::string& name, engine::Node* parent,
                    const std::string& text, engine::Vec2 size, engine::Vec2 offset, float fontSize,
                    engine::Color color = engine::Color::White(), bool bold = false);

// A mesh at local `at`, its scale `size`, drawn with `material` or in a plain colour.
engine::Node* Mesh(engine::Engine& e, const std::string& name, engine::Node* parent,
                   engine::Vec3 at, engine::Vec3 size, engine::Primitive p,
                   std::shared_ptr<engine::Material> material);
engine::Node* Mesh(engine::Engine& e, const std::string& name, engine::Node* parent,
                   engine::Vec3 at, engine::Vec3 size, engine::Primitive p, engine::Color color);

}  // namespace content
