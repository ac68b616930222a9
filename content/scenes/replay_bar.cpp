#include "content/scenes/replay_bar.h"

#include "content/prefabs/building_blocks.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// Canvas units, laid out for 1280 x 720 from the bottom left corner.
// The match's scoreboard is a bar of this height along the bottom edge; the panel stands on it.
constexpr float kScoreboardTop = 52;
constexpr float kGap = 4;
// 44 CSS pixels on a phone held sideways, whose 390 pixels of height hold the canvas's 720.
constexpr float kThumb = 84;
constexpr float kMargin = 12, kButtonGap = 6, kGroupGap = 14;
constexpr float kTitleRow = 36;
constexpr Vec2 kPanel{kMargin * 2 + 5 * kThumb + 3 * kButtonGap + kGroupGap,
                      kMargin + kThumb + kButtonGap + kTitleRow};
// The scoreboard's own colours: its dark bar, the gold line along its top.
constexpr Color kBarColor{0.02f, 0.04f, 0.14f, 0.82f};
constexpr Color kAccent{1, 0.784f, 0.157f, 1};
constexpr Color kMarkedCaption{0.02f, 0.04f, 0.14f, 1};
constexpr float kCaptionSize = 26;  // the match screen's buttons' (REPLAY, DONE, OK)

const char* const kSpeedCaptions[] = {"1\u00d7", "2\u00d7", "4\u00d7"};

// A rect placed from the panel's bottom left corner.
Vec2 FromCorner(Vec2 at, Vec2 size) { return at + size * 0.5f - kPanel * 0.5f; }

engine::Text* Caption(engine::Button* b) {
  Node* cap = b->node()->Find("Caption");
  return cap ? cap->GetComponent<engine::Text>() : nullptr;
}

engine::Button* BarButton(engine::Engine& e, const std::string& name, Node* panel,
                          const std::string& caption, float x, std::function<void()> onClick) {
  engine::Button* b = squad_scene::MakeButton(e, name, panel, caption, {kThumb, kThumb},
                                              FromCorner({x, kMargin}, {kThumb, kThumb}),
                                              squad_scene::kBlueButton, std::move(onClick));
  if (engine::Text* t = Caption(b)) t->fontSize = kCaptionSize;
  return b;
}

}  // namespace

ReplayBar::ReplayBar(engine::Engine& e, Actions actions) {
  Node* canvas = e.CreateNode("ReplayBarCanvas");
  auto* c = canvas->AddComponent<engine::Canvas>();
  c->overlay = true;
  c->sortingOrder = 50;  // over every scene's own canvases
  e.KeepAcrossLoads(canvas);
  canvas_ = canvas;
  // The bar's page spans the screen and takes no taps; only its panel and buttons do.
  Node* page = Group(e, "ReplayBar", canvas, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight},
                     {0, 0});
  engine::FillParent(*page);

  const Vec2 centre{engine::Canvas::kReferenceWidth / 2, engine::Canvas::kReferenceHeight / 2};
  Node* panel = squad_scene::Panel(e, "Panel", page, kPanel,
                                   Vec2{0, kScoreboardTop + kGap} + kPanel * 0.5f - centre, kBarColor);
  engine::Pin(*panel, {0, 0});
  panel_ = panel;
  Node* accent = squad_scene::Panel(e, "Accent", panel, {kPanel.x, 3}, FromCorner({0, kPanel.y - 3}, {kPanel.x, 3}),
                                    kAccent);
  accent->GetComponent<engine::Image>()->raycastTarget = false;

  const float rowY = kMargin + kThumb + kButtonGap;
  engine::Text* title = Label(e, "Title", panel, "REPLAY", {110, kTitleRow},
                              FromCorner({kMargin, rowY}, {110, kTitleRow}), 24, kAccent, true);
  title->alignment = engine::TextAnchor::MiddleLeft;
  const float whatX = kMargin + 110;
  what_ = Label(e, "What", panel, "", {kPanel.x - whatX - kMargin, kTitleRow},
                FromCorner({whatX, rowY}, {kPanel.x - whatX - kMargin, kTitleRow}), 22, Color::White());
  what_->alignment = engine::TextAnchor::MiddleLeft;

  float x = kMargin;
  for (int i = 0; i < 3; ++i) {
    const int speed = kSpeeds[i];
    speeds_[i] = BarButton(e, "Speed" + std::to_string(speed), panel, kSpeedCaptions[i], x,
                           [f = actions.speed, speed] {
                             if (f) f(speed);
                           });
    x += kThumb + kButtonGap;
  }
  x += kGroupGap - kButtonGap;
  skip_ = BarButton(e, "Skip", panel, "SKIP", x, std::move(actions.skip));
  x += kThumb + kButtonGap;
  back_ = BarButton(e, "Back", panel, "BACK", x, std::move(actions.back));
}

ReplayBar::~ReplayBar() {
  if (Node* n = canvas_.get(); n && !n->IsDestroying()) n->Destroy();
}

void ReplayBar::Show(const std::string& what, int speed) {
  if (engine::Text* t = what_.get()) t->text = what;
  if (speed == marked_) return;
  marked_ = speed;
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = speeds_[i].get();
    if (!b) continue;
    const bool marked = kSpeeds[i] == speed;
    if (engine::Image* face = b->targetGraphic.get()) face->color = marked ? kAccent : squad_scene::kBlueButton;
    if (engine::Text* t = Caption(b)) t->color = marked ? kMarkedCaption : Color::White();
  }
}

engine::Button* ReplayBar::speedButton(int speed) const {
  for (int i = 0; i < 3; ++i)
    if (kSpeeds[i] == speed) return speeds_[i].get();
  return nullptr;
}

engine::Button* ReplayBar::skipButton() const { return skip_.get(); }
engine::Button* ReplayBar::backButton() const { return back_.get(); }

std::string ReplayBar::what() const { return what_ ? what_->text : std::string(); }

}  // namespace content
