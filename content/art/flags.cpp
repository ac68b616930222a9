/*
 * Builds a team's flag by looking its country up in a table of painter functions and running the
 * one found on a fresh 96 by 64 texture, which is then wrapped in a sprite. Each painter layers
 * plain shapes, and later shapes cover earlier ones, so the order of calls is part of the design:
 * borders, crescents and rings come from painting a smaller shape over a larger one.
 */
#include "content/art/flags.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "content/art/flag_painter.h"

namespace content {
namespace {

using art::FlagPainter;
using engine::Color;

constexpr int kWidth = 96;
constexpr int kHeight = 64;  // units below: 1 = the flag's height, so the width is 1.5

const Color kWhite = Color::Hex(0xFFFFFF);

// Quarter canton with a white cross on red, as both southern fern-and-star flags carry.
void Canton(FlagPainter& p, Color field) {
  p.Rect(0, 0, 0.75f, 0.5f, field);
  // White diagonals go down first, then the white cross, then a narrower red cross that leaves a
  // white edge: upright 0.15 wide under 0.07 of red, so 0.04 shows on each side.
  p.Stroke({0, 0}, {0.75f, 0.5f}, 0.05f, kWhite);
  p.Stroke({0, 0.5f}, {0.75f, 0}, 0.05f, kWhite);
  p.Rect(0.3f, 0, 0.45f, 0.5f, kWhite);
  p.Rect(0, 0.19f, 0.75f, 0.31f, kWhite);
  p.Rect(0.34f, 0, 0.41f, 0.5f, Color::Hex(0xC8102E));
  p.Rect(0, 0.22f, 0.75f, 0.28f, Color::Hex(0xC8102E));
}

void India(FlagPainter& p) {
  p.Rect(0, 0, 1.5f, 1 / 3.0f, Color::Hex(0xFF9933));
  p.Rect(0, 1 / 3.0f, 1.5f, 2 / 3.0f, kWhite);
  p.Rect(0, 2 / 3.0f, 1.5f, 1, Color::Hex(0x138808));
  // 0.75 is half of the 1.5 width, so the wheel sits in the middle of the white band.
  p.Ring(0.75f, 0.5f, 0.11f, 0.14f, Color::Hex(0x000080));
  p.Disc(0.75f, 0.5f, 0.035f, Color::Hex(0x000080));
}

void Australia(FlagPainter& p) {
  const Color navy = Color::Hex(0x012169);
  p.Fill(navy);
  Canton(p, navy);
  p.Star(0.375f, 0.76f, 0.13f, 0.06f, 7, kWhite);
  p.Star(1.12f, 0.80f, 0.07f, 0.03f, 7, kWhite);
  p.Star(0.93f, 0.46f, 0.07f, 0.03f, 7, kWhite);
  p.Star(1.12f, 0.18f, 0.07f, 0.03f, 7, kWhite);
  p.Star(1.30f, 0.40f, 0.07f, 0.03f, 7, kWhite);
  p.Star(1.20f, 0.55f, 0.04f, 0.018f, 5, kWhite);
}

void England(FlagPainter& p) {
  p.Fill(kWhite);
  p.Rect(0.65f, 0, 0.85f, 1, Color::Hex(0xCE1124));
  p.Rect(0, 0.4f, 1.5f, 0.6f, Color::Hex(0xCE1124));
}

void Pakistan(FlagPainter& p) {
  const Color green = Color::Hex(0x01411C);
  p.Fill(green);
  p.Rect(0, 0, 0.375f, 1, kWhite);
  p.Disc(0.92f, 0.52f, 0.30f, kWhite);
  // The green disc is smaller and shifted up and right by 0.07 each way, about 0.1 in all. That is
  // more than the 0.04 difference in radius, so it breaks through the white rim and leaves an open
  // crescent.
  p.Disc(0.99f, 0.45f, 0.26f, green);
  p.Star(1.05f, 0.36f, 0.09f, 0.036f, 5, kWhite);
}

void SouthAfrica(FlagPainter& p) {
  p.Rect(0, 0, 1.5f, 0.5f, Color::Hex(0xE03C31));
  p.Rect(0, 0.5f, 1.5f, 1, Color::Hex(0x001489));
  // The lying Y: two arms from the hoist corners meeting in one band to the fly.
  for (auto [width, colour] : {std::pair{0.2f, kWhite}, std::pair{0.12f, Color::Hex(0x007749)}}) {
    // The width is measured to each side of the line, so green at 0.12 over white at 0.2 leaves a
    // white edge of 0.08.
    p.Stroke({0, 0}, {0.5f, 0.5f}, width, colour);
    p.Stroke({0, 1}, {0.5f, 0.5f}, width, colour);
    p.Stroke({0.5f, 0.5f}, {1.5f, 0.5f}, width, colour);
  }
  // Painted after the arms to cover their hoist ends; the smaller black triangle then leaves a
  // gold border.
  p.Polygon({{0, 0.14f}, {0.36f, 0.5f}, {0, 0.86f}}, Color::Hex(0xFFB81C));
  p.Polygon({{0, 0.24f}, {0.26f, 0.5f}, {0, 0.76f}}, Color::Black());
}

void NewZealand(FlagPainter& p) {
  const Color navy = Color::Hex(0x00247D);
  p.Fill(navy);
  Canton(p, navy);
  const Color red = Color::Hex(0xCC142B);
  for (auto [x, y, r] : {std::tuple{1.12f, 0.82f, 0.085f}, std::tuple{0.95f, 0.45f, 0.075f},
                         std::tuple{1.13f, 0.18f, 0.07f}, std::tuple{1.30f, 0.38f, 0.075f}}) {
    p.Star(x, y, r, r * 0.42f, 5, kWhite);
    // The red star has nearly the same proportions as the white one (0.29 / 0.7 is about 0.41), so
    // the white shows as an even outline.
    p.Star(x, y, r * 0.7f, r * 0.29f, 5, red);
  }
}

void SriLanka(FlagPainter& p) {
  const Color gold = Color::Hex(0xFFBE29);
  // The gold ground is left showing as the outer border and as the gap from 0.45 to 0.5 between
  // the panels.
  p.Fill(gold);
  p.Rect(0.05f, 0.05f, 0.25f, 0.95f, Color::Hex(0x00534E));
  p.Rect(0.25f, 0.05f, 0.45f, 0.95f, Color::Hex(0xEB7400));
  p.Rect(0.5f, 0.05f, 1.45f, 0.95f, Color::Hex(0x8D153A));
  p.Disc(0.975f, 0.5f, 0.22f, gold);
  p.Disc(0.975f, 0.5f, 0.12f, Color::Hex(0x8D153A));
}

void WestIndies(FlagPainter& p) {
  p.Fill(Color::Hex(0x7B0A2A));
  p.Disc(0.75f, 0.42f, 0.26f, Color::Hex(0xFCD116));
  p.Rect(0.73f, 0.3f, 0.77f, 0.8f, Color::Hex(0x6B4423));  // palm trunk
  p.Polygon({{0.75f, 0.3f}, {0.52f, 0.42f}, {0.98f, 0.42f}}, Color::Hex(0x009E49));
  // The island comes last so that it hides the foot of the trunk, which runs on down to 0.8.
  p.Polygon({{0.4f, 0.8f}, {0.75f, 0.7f}, {1.1f, 0.8f}, {0.75f, 0.86f}}, Color::Hex(0x009E49));
}

void Bangladesh(FlagPainter& p) {
  p.Fill(Color::Hex(0x006A4E));
  // Set towards the hoist: 0.675 is 45% of the width, not half.
  p.Disc(0.675f, 0.5f, 0.3f, Color::Hex(0xF42A41));
}

void Afghanistan(FlagPainter& p) {
  p.Rect(0, 0, 0.5f, 1, Color::Black());
  p.Rect(0.5f, 0, 1.0f, 1, Color::Hex(0xD32011));
  p.Rect(1.0f, 0, 1.5f, 1, Color::Hex(0x007A36));
  p.Ring(0.75f, 0.5f, 0.17f, 0.22f, kWhite);
  p.Polygon({{0.68f, 0.58f}, {0.75f, 0.38f}, {0.82f, 0.58f}}, kWhite);
}

struct Design {
  std::string_view country;
  void (*paint)(FlagPainter&);
};

// Names are compared exactly, case included, so a country spelled differently from its row gets
// the grey field.
constexpr Design kDesigns[] = {
    {"India", India},
    {"Australia", Australia},
    {"England", England},
    {"Pakistan", Pakistan},
    {"South Africa", SouthAfrica},
    {"New Zealand", NewZealand},
    {"Sri Lanka", SriLanka},
    {"West Indies", WestIndies},
    {"Bangladesh", Bangladesh},
    {"Afghanistan", Afghanistan},
};

}  // namespace

std::shared_ptr<engine::Sprite> MakeFlag(std::string_view country) {
  auto design = std::find_if(std::begin(kDesigns), std::end(kDesigns),
                             [&](const Design& d) { return d.country == country; });
  // The paint function keeps this pointer and not `country`, whose characters belong to the
  // caller. Null means there is no design.
  const Design* found = design != std::end(kDesigns) ? &*design : nullptr;  // the table is static
  auto tex = engine::Texture::Painted(std::string(country) + " Flag", kWidth, kHeight,
                                      [found](engine::Texture& t) {
                                        FlagPainter p(t);
                                        if (found)
                                          found->paint(p);
                                        else
                                          p.Fill(Color::Gray());
                                      });
  return engine::Sprite::Whole(std::move(tex));
}

}  // namespace content
