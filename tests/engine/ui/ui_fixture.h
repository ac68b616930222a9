#pragma once
// A canvas on a screen of a chosen size with scripted pointer input, and helpers to add buttons
// and press them where the player would.

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

struct UiFixture {
  explicit UiFixture(int width = 1280, int height = 720) {
    engine.SetScreenSize(width, height);
    engine.SetInputSource(&input);
    canvas = engine.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A button of `size` whose centre sits `position` from the canvas centre; counts its clicks.
  Button* AddButton(const std::string& name, Vec2 position, Vec2 size, int* clicks,
                    Node* parent = nullptr) {
    Node* n = engine.CreateNode(name, parent ? parent : canvas);
    n->AddComponent<RectTransform>(size);
    n->localPosition = {position.x, position.y, 0};
    auto* image = n->AddComponent<Image>();
    auto* button = n->AddComponent<Button>();
    button->targetGraphic = image;
    if (clicks) button->onClick.AddSceneListener([clicks] { ++*clicks; });
    return button;
  }

  // A full-canvas panel with an image, drawn over everything made before it.
  Node* AddPanel(const std::string& name) {
    Node* n = engine.CreateNode(name, canvas);
    n->AddComponent<RectTransform>(Vec2{Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    n->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    return n;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }

  void Tap(const Button* b) {
    input.Tap(b->GetComponent<RectTransform>()->ScreenCenter());
    Frames(3);
  }

  Engine engine;
  ScriptedInput input;
  Node* canvas = nullptr;
};

}  // namespace engine::testing
