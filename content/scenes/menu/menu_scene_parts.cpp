/*
 * Builds the shared pieces of the menu pages, each layer resting on the one below. Panel puts an
 * Image on a placed group, MakeButton adds a Button to that same node, and TitleButton wraps one
 * in a holder and passes it to Wire. Wire both records the call in one shared list and adds the
 * click listener that makes it.
 */
#include "content/scenes/menu/menu_scene_parts.h"

#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/menu.h"

namespace content::menu_scene {

using engine::Node;
using engine::Vec2;

// One list for the whole program, made on the first call. Wire only appends, so it must be emptied
// before a rebuild to hold a single build's calls.
std::vector<WiredCall>& WiredCalls() {
  static std::vector<WiredCall> calls;
  return calls;
}

void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation,
          engine::MessageArg arg) {
  // An unknown name is only logged: the call is still recorded and the listener still added.
  if (!target->messages().Has(operation))
    engine::LogError("Menu scene: no operation " + operation + " to wire to " +
                     button->node()->name);
  WiredCalls().push_back({target, operation, arg});
  // The listener holds a Ref and its own copies, so a click after the target is gone does nothing.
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
  // The caption is 45% of the height: 84 gives 37.8. Without a caption there is no "Text" child.
  if (!caption.empty())
    Label(e, "Text", image->node(), caption, size, {0, 0}, size.y * 0.45f, engine::Color::White(),
          true);
  return button;
}

Node* Page(engine::Engine& e, const std::string& name, Node* canvas, engine::Vec3 hidden) {
  Node* page = Group(e, name, canvas, kFull, {0, 0});
  engine::FillParent(*page);
  page->localPosition = hidden;
  return page;
}

Node* BoardPage(engine::Engine& e, const std::string& name, Node* canvas) {
  Node* page = Page(e, name, canvas, kOffRight);
  Panel(e, "Back", page, {1240, 600}, {0, -50}, engine::Color::Hex(0x0a1a3a, 0.95f));
  return page;
}

Node* TitleButton(engine::Engine& e, Node* title, Menu& menu, const std::string& name,
                  const std::string& caption, Vec2 size, Vec2 at,
                  std::shared_ptr<engine::Sprite> face, const std::string& operation) {
  Node* holder = Group(e, name + "Holder", title, size, at);
  engine::Button* button = MakeButton(e, name + "Btn", holder, caption, size, {0, 0}, std::move(face));
  Wire(button, &menu, operation);
  return button->node();
}

}  // namespace content::menu_scene
