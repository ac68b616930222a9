/*
 * Paints a player's role as a small symbol built from flat shapes. MakeRoleSymbol creates the
 * texture, wraps it in a painter and lets the role choose the helpers, which place shapes in
 * fractions of the tile with y running downward. Later shapes cover earlier ones, so drawing order
 * matters.
 */
#include "content/art/role_symbols.h"

#include "content/art/flag_painter.h"

namespace content {
namespace {

using art::FlagPainter;
using engine::Color;

constexpr int kSize = 32;
const Color kLeather = Color::Hex(0xB3202A);
const Color kSeam = Color::Hex(0xF2E6C9);
const Color kWillow = Color::Hex(0xE3C28B);
const Color kGrip = Color::Hex(0x2B2B2B);
const Color kGlove = Color::Hex(0xF4F4F4);
const Color kGloveTrim = Color::Hex(0x2E7D32);

void Ball(FlagPainter& p, float cx, float cy, float r) {
  p.Disc(cx, cy, r, kLeather);
  // The seam's ends lie 0.7r out on both axes, about 0.99r from the centre, just inside the ball's
  // edge.
  p.Stroke({cx - r * 0.7f, cy - r * 0.7f}, {cx + r * 0.7f, cy + r * 0.7f}, r * 0.09f, kSeam);
}

void Bat(FlagPainter& p, float x) {
  p.Rect(x - 0.03f, 0.04f, x + 0.03f, 0.34f, kGrip);
  p.Rect(x - 0.11f, 0.34f, x + 0.11f, 0.96f, kWillow);
}

void Glove(FlagPainter& p, float x0) {
  for (int finger = 0; finger < 4; ++finger) {
    float fx = x0 + 0.03f + finger * 0.085f;
    p.Rect(fx, 0.12f, fx + 0.06f, 0.5f, kGlove);
  }
  // The palm starts at 0.42, above the fingertips' far end at 0.5, so no gap shows between them.
  p.Rect(x0, 0.42f, x0 + 0.38f, 0.86f, kGlove);
  p.Rect(x0, 0.78f, x0 + 0.38f, 0.9f, kGloveTrim);
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeRoleSymbol(playerType type) {
  const char* name = type == playerType::bowler    ? "Bowler Symbol"
                     : type == playerType::batsman ? "Batsman Symbol"
                     : type == playerType::keeper  ? "Keeper Symbol"
                                                   : "All-rounder Symbol";
  auto tex = std::make_shared<engine::Texture>(name, kSize, kSize);  // transparent to begin with
  FlagPainter p(*tex);
  switch (type) {
    case playerType::bowler:
      Ball(p, 0.5f, 0.5f, 0.36f);
      break;
    case playerType::batsman:
      Bat(p, 0.5f);
      break;
    case playerType::keeper:
      Glove(p, 0.06f);
      Glove(p, 0.56f);
      break;
    case playerType::both:
      // The bat ends at x = 0.45 and the ball starts at 0.52, keeping them apart.
      Bat(p, 0.34f);
      Ball(p, 0.72f, 0.72f, 0.2f);
      break;
  }
  return engine::Sprite::Whole(std::move(tex));
}

}  // namespace content
