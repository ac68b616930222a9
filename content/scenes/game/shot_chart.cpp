#include "content/scenes/game/shot_chart.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art/chart_painter.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::game_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// The shots by the direction of the swipe that plays them, in degrees counter-clockwise from
// screen right, each in the middle of its swipes (the pull also takes up-right, the sweep
// down-right), and the name the player reads.
struct ShotArrow {
  float degrees;
  const char* name;
};
constexpr ShotArrow kArrows[6] = {{0, "PULL"},   {90, "UPPER CUT"}, {135, "SQUARE CUT"},
                                  {180, "HOOK"}, {225, "LATE CUT"}, {270, "SWEEP"}};
constexpr float kLabelFont = 22;  // canvas units: some 12 CSS pixels on a phone held sideways
const Color kInk = Color::Hex(0xffe27a);

// Of a picture's side, how far its arrow reaches from the middle.
constexpr float kReach = 0.46f;

// One arrow from the middle of a square picture toward `degrees`, with its head.
std::shared_ptr<engine::Texture> ArrowPicture(float degrees) {
  constexpr int kSize = 96;
  return engine::Texture::Painted(
      "ShotArrow" + std::to_string(static_cast<int>(degrees)), kSize, kSize,
      [degrees](engine::Texture& t) {
        art::ChartPainter p(t);
        const float a = degrees * 3.14159265f / 180;
        const Vec2 dir{std::cos(a), -std::sin(a)};  // the picture's rows run down
        const Vec2 mid{kSize / 2.0f, kSize / 2.0f};
        const Vec2 tail = mid + dir * 8, tip = mid + dir * (kSize * kReach);
        p.Line(tail, tip, 6, Color::White());
        for (float side : {-1.0f, 1.0f}) {
          const float b = a + side * 2.5f;  // the head's barbs, some 145 degrees off the shaft
          p.Line(tip, tip + Vec2{std::cos(b), -std::sin(b)} * 16, 6, Color::White());
        }
      });
}

Node* Box(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
  Node* n = e.CreateNode(name, parent);
  n->AddComponent<engine::RectTransform>(size, Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f});
  n->localPosition = {pos.x, pos.y, 0};
  return n;
}

Vec2 Direction(const ShotArrow& s) {
  const float a = s.degrees * 3.14159265f / 180;
  return {std::cos(a), std::sin(a)};
}

// The arrow's picture with its tail at `from`.
void Arrow(engine::Engine& e, Node* parent, const ShotArrow& s, Vec2 from, float size) {
  Node* n = Box(e, std::string("Arrow ") + s.name, parent, from, {size, size});
  n->AddComponent<engine::RawImage>(ArrowPicture(s.degrees))->raycastTarget = false;
}

void Name(engine::Engine& e, Node* parent, const ShotArrow& s, Vec2 at, float width) {
  Node* n = Box(e, s.name, parent, at, {width, kLabelFont + 8});
  auto* t = n->AddComponent<engine::Text>(s.name);
  t->fontSize = kLabelFont;
  t->color = kInk;
  t->alignment = engine::TextAnchor::MiddleCenter;
}

Node* Backing(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
  Node* n = Box(e, name, parent, pos, size);
  n->AddComponent<engine::Image>(nullptr, Color(0, 0, 0, 0.7f))->raycastTarget = false;
  return n;
}

}  // namespace

Node* MakeShotCompass(engine::Engine& e, Node* parent, Vec2 pos, Vec2 size) {
  Node* chart = Backing(e, "ShotCompass", parent, pos, size);
  // Every arrow leaves the middle, where the thumb goes down; each name stands beyond its tip,
  // the ones at the sides narrower so that they stay inside.
  const float arrow = size.y * 0.48f;
  Node* spot = Box(e, "Thumb", chart, {0, 0}, {size.y * 0.05f, size.y * 0.05f});
  spot->AddComponent<engine::Image>(nullptr, Color::White())->raycastTarget = false;
  for (const ShotArrow& s : kArrows) {
    const Vec2 dir = Direction(s);
    Arrow(e, chart, s, {0, 0}, arrow);
    const bool side = std::fabs(dir.y) < 0.1f;
    Name(e, chart, s, Vec2{dir.x * size.x * 0.36f, dir.y * size.y * 0.42f},
         size.x * (side ? 0.28f : 0.44f));
  }
  return chart;
}

Node* MakeShotRow(engine::Engine& e, Node* parent, Vec2 pos, float width) {
  const float cell = width / 6;
  const float arrow = cell * 0.42f;
  Node* row = Backing(e, "ShotRow", parent, pos, {width, arrow + kLabelFont + 24});
  for (int i = 0; i < 6; ++i) {
    const float x = -width / 2 + cell * (static_cast<float>(i) + 0.5f);
    // Each arrow centred in its cell above its name.
    const Vec2 middle{x, kLabelFont / 2 + 6};
    Arrow(e, row, kArrows[i], middle - Direction(kArrows[i]) * (arrow * kReach / 2), arrow);
    Name(e, row, kArrows[i], {x, -arrow / 2 - 4}, cell);
  }
  return row;
}

}  // namespace content::game_scene
