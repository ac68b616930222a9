#include "content/art/menu_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/art/flag_painter.h"
#include "content/art/value_noise.h"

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
  // The paint argument is a plain function pointer, so the lambdas passed in cannot capture
  // anything.
  auto tex = std::make_shared<Texture>(name, w, h);
  FlagPainter p(*tex);
  paint(p);
  return Sprite::Whole(tex, name);
}

// A rounded face with a darker rim: the look of every button of the menu.
void Face(FlagPainter& p, Color fill, Color rim) {
  p.Fill(Color{0, 0, 0, 0});
  const float a = p.aspect();
  // Two crossed rectangles leave a clear 0.1 square at each corner, which reads as rounding. The
  // fill repeats the shape 0.08 further in, so the rim shows around it. Widths come from the
  // aspect: 2 for a 96 × 48 button.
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
      // Replaces the pixels of the fill instead of blending with them, so the inside keeps its own
      // opacity of 0.92 and the fill remains as a border.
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
    // Same geometry as the lit star, so one can take the other's place without a shift.
    s.starUnlit = Painted("menu_star_unlit", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0});
      p.Star(0.5f, 0.52f, 0.48f, 0.2f, 5, Color::Hex(0x5a5a5a));
    });
    s.lock = Painted("menu_lock", 64, 64, [](FlagPainter& p) {
      p.Fill(Color{0, 0, 0, 0.55f});
      // The shackle is a whole ring; the body painted next covers its lower part.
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
// texture's rows run from the top of the sky (first row) down to below the horizon, its columns
// once round. `clouds` (0: a clear sky) scatters fair-weather clouds over the lower sky.
std::shared_ptr<engine::Material> SkyGradient(const char* name, Color zenith, Color horizon,
                                              Color below, Color glow, float glowWidth, float clouds) {
  constexpr int kRows = 128;
  const int columns = clouds > 0 ? 512 : 4;
  auto tex = engine::Texture::Painted(std::string(name), columns, kRows, [=](engine::Texture& t) {
    // Value noise in 0..1 that wraps round the sky: its lattice repeats every `period` cells across.
    auto noise = [](float u, float v, int period) {
      return ValueNoise(u, v, [period](int i, int k) {
        const std::uint32_t wrapped = static_cast<std::uint32_t>(((i % period) + period) % period);
        return static_cast<float>(LatticeHash(wrapped, static_cast<std::uint32_t>(k)) & 0xffff) /
               65535.0f;
      });
    };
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
      for (int x = 0; x < columns; ++x) {
        Color p = c;
        if (clouds > 0 && elevation > 0.02f && elevation < 0.6f) {
          // Flattened toward the horizon, as clouds far off are seen edge on.
          const float u = static_cast<float>(x) / columns, v = elevation / (0.25f + elevation);
          const float n = 0.55f * noise(u * 16, v * 6, 16) + 0.3f * noise(u * 40, v * 14, 40) +
                          0.15f * noise(u * 96, v * 30, 96);
          const float band = std::clamp((elevation - 0.02f) * 12, 0.0f, 1.0f) *
                             std::clamp((0.6f - elevation) * 4, 0.0f, 1.0f);
          const float cover = std::clamp((n - (1 - clouds * 0.62f)) * 4.5f, 0.0f, 1.0f) * band;
          // Sunlit tops, a greyer underside.
          const Color cloud = Color::Lerp(Color::Hex(0xc4ccd6), Color::Hex(0xfbfcfd), std::clamp(n * 1.4f - 0.3f, 0.0f, 1.0f));
          p = Color::Lerp(c, cloud, cover * 0.92f);
          p.a = 1;
        }
        t.SetPixel(x, y, p);
      }
    }
  });
  auto m = engine::Material::Colored(name, Color::White());
  m->texture = tex;
  m->unlit = true;
  return m;
}

}  // namespace

std::shared_ptr<engine::Material> MakeSkyDay() {
  return SkyGradient("SkyDay", Color::Hex(0x2f6fc4), Color::Hex(0xbcd8ef), Color::Hex(0x9fb8c8),
                     Color::Hex(0xe8f0f4, 0.5f), 0.08f, 0.8f);
}

std::shared_ptr<engine::Material> MakeSkyNight() {
  return SkyGradient("SkyNight", Color::Hex(0x02040f), Color::Hex(0x1a2450), Color::Hex(0x0b1030),
                     Color::Hex(0x5a6a9a, 0.8f), 0.12f, 0);
}

}  // namespace content::art
