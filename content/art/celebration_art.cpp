/*
 * Paints a 64-pixel burst star: a faint white disc first, then a white five-pointed star of the
 * same radius over it.
 */
#include "content/art/celebration_art.h"

#include "content/art/flag_painter.h"

namespace content::art {

std::shared_ptr<engine::Texture> MakeBurstStar() {
  return engine::Texture::Painted("BurstStar", 64, 64, [](engine::Texture& tex) {
    FlagPainter p(tex);
    p.Disc(0.5f, 0.5f, 0.46f, engine::Color(1, 1, 1, 0.25f));
    p.Star(0.5f, 0.52f, 0.46f, 0.19f, 5, engine::Color::White());
  });
}

}  // namespace content::art
