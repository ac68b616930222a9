/*
 * Creates the nodes that scene builders assemble: UI groups, text labels and coloured or textured
 * meshes. Label puts its text on a node made by Group, and the colour form of Mesh makes a
 * material and hands over to the material form, so placement is set in one place for each kind.
 */
#include "content/prefabs/building_blocks.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

using engine::Node;

Node* Group(engine::Engine& e, const std::string& name, Node* parent, engine::Vec2 size,
            engine::Vec2 offset) {
  Node* n = e.CreateNode(name, parent);
  n->AddComponent<engine::RectTransform>(size);
  n->localPosition = {offset.x, offset.y, 0};
  return n;
}

// Returns the text component, not its node, so callers can change the wording later.
engine::Text* Label(engine::Engine& e, const std::string& name, Node* parent,
                    const std::string& text, engine::Vec2 size, engine::Vec2 offset, float fontSize,
                    engine::Color color, bool bold) {
  Node* n = Group(e, name, parent, size, offset);
  auto* t = n->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

Node* Mesh(engine::Engine& e, const std::string& name, Node* parent, engine::Vec3 at,
           engine::Vec3 size, engine::Primitive p, std::shared_ptr<engine::Material> material) {
  Node* n = e.CreateNode(name, parent);
  n->localPosition = at;
  n->localScale = size;
  n->AddComponent<engine::MeshRenderer>(p, std::move(material));
  return n;
}

// The new material takes the node's name.
Node* Mesh(engine::Engine& e, const std::string& name, Node* parent, engine::Vec3 at,
           engine::Vec3 size, engine::Primitive p, engine::Color color) {
  return Mesh(e, name, parent, at, size, p, engine::Material::Colored(name, color));
}

}  // namespace content
