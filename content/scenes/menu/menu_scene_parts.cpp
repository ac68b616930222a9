#include "content/scenes/menu/menu_scene_parts.h"

#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::menu_scene {

using engine::Node;
using engine::Vec2;

std::vector<WiredCall>& WiredCalls() {
  static std::vector<WiredCall> calls;
  return calls;
}

void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation,
          engine::MessageArg arg) {
  if (!target->messages().Has(operation))
    engine::LogError("Menu scene: no operation " + operation + " to wire to " +
                     button->node()->name);
  WiredCalls().push_back({target, operation, arg});
  engine::Ref<engine::Behaviour> ref(target);
  button->onClick.AddSceneListener([ref, operation, arg] {
    if (engine::Behaviour* b = ref.get()) b->messages().Call(operation, arg);
  });
}

engine::Image* Panel(engine::Engine& e, const std::string& name, Node* parent, Vec2 size,
                     Vec2 offset, engine::Color color, std::shared_ptr<engine::Sprite> sprite) {
  Node* n = Group(e, name, parent, size, offset);
  return n->AddComponent<engine::Image>(std::move(sprite), color);
}

engine::Button* MakeButton(engine::Engine& e, const std::string& name, Node* parent,
                           const std::string& caption, Vec2 size, Vec2 offset,
                           std::shared_ptr<engine::Sprite> face, engine::Color tint) {
  engine::Image* image = Panel(e, name, parent, size, offset, tint, std::move(face));
  auto* button = image->node()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  if (!caption.empty())
    Label(e, "Text", image->node(), caption, size, {0, 0}, size.y * 0.45f, engine::Color::White(),
          true);
  return button;
}

}  // namespace content::menu_scene
