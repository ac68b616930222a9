#include "content/art/menu_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/art/flag_painter.h"

namespace content::art {

using engine::Color;
using engine::Sprite;
using engine::Texture;

namespace {

// The loudspeaker of the sound switch, on and off alike.
void Speaker(FlagPainter& p) {
  p.Polygon(
      {{0.15f, 0.35f}, {0.35f, 0.35f}, {0.6f, 0.1f}, {0.6f, 0.9f}, {0.35f, 0.65f}, {0.15f, 0.65f}},
      Color::White());
}

std::shared_ptr<Sprite> Painted(const std::string& name, int w, int h,
                                void (*paint)(FlagPainter&)) {
  auto tex = std::make_shared<Texture>(name, w, h);
  FlagPainter p(*tex);
  paint(p);
  return Sprite::Whole(tex, name);
}

// A rounded face with a darker rim: the look of every button of the menu.
void Face(FlagPainter& p, Color fill, Color rim) {
  p.Fill(Color{0, 0, 0, 0});
  const float a = p.aspect();
  p.Rect(0.1f, 0, a - 0.1f, 1, rim);
  p.Rect(0, 0.1f, a, 0.9f, rim);
  p.Rect(0.16f, 0.08f, a - 0.16f, 0.92f, fill);
  p.Rect(0.08f, 0.16f, a - 0.08f, 0.84f, fill);
}

}  // namespace

const MenuSprites& GetMenuSprites() {
  static const MenuSprites sprites = [] {
    MenuSprites s;
    s.yellow = Painted("menu_option_selected", 96, 48,
                       [](FlagPainter& p) { Face(p, Color::Hex(0xffc72c), Color::Hex(0xb07d00)); });
    s.gray = Painted("menu_option", 96, 48,
                     [](FlagPainter& p) { Face(p, Color::Hex(0xb8bcc4), Color::Hex(0x6a6e76)); });
    s.button = Painted("menu_button", 96, 48,
                       [](FlagPainter& p) { Face(p, Color::Hex(0x1f7a3a), Color::Hex(0x0d3f1c)); });
    s.panel = Painted("menu_panel", 64, 64, [](FlagPainter& p) {
      p.Fill(Color::Hex(0x0d2d5a, 0.9f));
      p.Rect(0.04f, 0.04f, 0.96f, 0.96f, Color::Hex(0x163f7a, 0.92f));
    });
    s.logo = Painted("menu_logo", 256, 128, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      p.Disc(0.5f, 0.5f, 0.42f, Color::Hex(0xb01818));  // a ball
      p.Stroke({0.3f, 0.2f}, {0.7f, 0.8f}, 0.02f, Color::White());
      p.Rect(0.95f, 0.35f, 1.9f, 0.65f, Color::Hex(0xe0c080));  // a bat
      p.Rect(0.75f, 0.44f, 0.95f, 0.56f, Color::Hex(0x402010));
    });
    s.soundOn = Painted("menu_sound_on", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      Speaker(p);
      p.Ring(0.6f, 0.5f, 0.22f, 0.28f, Color::White());
    });
    s.soundOff = Painted("menu_sound_off", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      Speaker(p);
      p.Stroke({0.1f, 0.1f}, {0.9f, 0.9f}, 0.05f, Color::Hex(0xe03030));
    });
    s.star = Painted("menu_star", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      p.Star(0.5f, 0.52f, 0.48f, 0.2f, 5, Color::Hex(0xffd23c));
    });
    s.starUnlit = Painted("menu_star_unlit", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      p.Star(0.5f, 0.52f, 0.48f, 0.2f, 5, Color::Hex(0x5a5a5a));
    });
    s.lock = Painted("menu_lock", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0.55f});
      p.Ring(0.5f, 0.35f, 0.12f, 0.2f, Color::Hex(0xd0d0d0));
      p.Rect(0.28f, 0.42f, 0.72f, 0.8f, Color::Hex(0xd0a020));
    });
    s.coin = Painted("menu_coin", 48, 48, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      p.Disc(0.5f, 0.5f, 0.46f, Color::Hex(0xb08000));
      p.Disc(0.5f, 0.5f, 0.36f, Color::Hex(0xffd23c));
    });
    return s;
  }();
  return sprites;
}

namespace {

// A sky from the horizon (`horizon`) up to the top (`zenith`), on a sphere round the eye: the
// texture's rows run from the top of the sky (first row) down to below the horizon.
std::shared_ptr<engine::Material> SkyGradient(const char* name, Color zenith, Color horizon,
                                              Color below, Color glow, float glowWidth) {
  constexpr int kRows = 128;
  auto tex = std::make_shared<engine::Texture>(std::string(name), 4, kRows);
  for (int y = 0; y < kRows; ++y) {
    // Elevation of this row: +1 straight up, 0 at the horizon, -1 straight down.
    const float elevation = 1 - 2 * (static_cast<float>(y) + 0.5f) / kRows;
    Color c;
    if (elevation >= 0) {
      const float up = std::pow(elevation, 0.55f);
      c = Color::Lerp(horizon, zenith, up);
      // The glow over the stands: daylight haze, or the floodlights' spill at night.
      const float g = std::exp(-elevation / glowWidth);
      c = Color::Lerp(c, glow, g * glow.a);
    } else {
      c = Color::Lerp(horizon, below, std::min(1.0f, -elevation * 4));
    }
    c.a = 1;
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, c);
  }
  auto m = engine::Material::Colored(name, Color::White());
  m->texture = tex;
  m->unlit = true;
  return m;
}

}  // namespace

std::shared_ptr<engine::Material> MakeSkyDay() {
  return SkyGradient("SkyDay", Color::Hex(0x2f6fc4), Color::Hex(0xbcd8ef), Color::Hex(0x9fb8c8),
                     Color::Hex(0xe8f0f4, 0.5f), 0.08f);
}

std::shared_ptr<engine::Material> MakeSkyNight() {
  return SkyGradient("SkyNight", Color::Hex(0x02040f), Color::Hex(0x1a2450), Color::Hex(0x0b1030),
                     Color::Hex(0x5a6a9a, 0.8f), 0.12f);
}

}  // namespace content::art
