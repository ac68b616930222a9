/*
 * Paints two match pictures from the scorecard: the wagon wheel of one set of shots and the worm
 * of both innings. Each function sets up a small mapping from cricket units (metres, or balls and
 * runs) to pixels, then draws from back to front through a ChartPainter. Both mappings flip the
 * vertical axis, since pixels count down from the top. The painter raises the texture's version
 * when it goes out of scope at the end.
 */
#include "content/art/match_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/art/chart_painter.h"
#include "content/scenes/game/field_geometry.h"

namespace content::art {

using engine::Color;
using engine::Vec2;
namespace f = content::field;

namespace {

const Color kBackground = Color::Hex(0x0a1a3a);
const Color kOutfield = Color::Hex(0x3f8f3a);
const Color kRope = Color::Hex(0xb8c0c8);  // greyer than the singles, so they stand out
const Color kPitch = Color::Hex(0xc8b27a);
const Color kGrid = Color::Hex(0xffffff, 0.16f);

// The ground in the striker's frame (see ShotPoint), from where the scene puts it.
struct Ground {
  Vec2 centre;  // across, along
  float boundary = f::kBoundarySize;
  float pitchLength = std::abs(f::kBowlerStumpZ - f::kBatsmanStumpZ);
  float pitchHalfWidth = f::kPitchHalfWidth;
};

// Turns the scene's coordinates so that the bowler is always up the positive axis. Both axes
// change sign together, which is a half turn and not a mirror image, so the off and leg sides stay
// true.
Ground TheGround() {
  Ground g;
  const float toBowler = f::kBowlerStumpZ >= f::kBatsmanStumpZ ? 1.0f : -1.0f;
  g.centre = {f::kCentre.x * toBowler, (f::kCentre.z - f::kBatsmanStumpZ) * toBowler};
  return g;
}

// Where a ray from the striker along `dir` (a unit vector) meets the rope.
Vec2 OnTheRope(const Ground& g, Vec2 dir) {
  // |t dir - c| = R, the striker (t = 0) inside the circle: the positive root.
  const float b = dir.x * g.centre.x + dir.y * g.centre.y;
  const float c = g.centre.x * g.centre.x + g.centre.y * g.centre.y - g.boundary * g.boundary;
  // With the centre 10 m up the pitch and a 70 m boundary, a straight hit has b = 10 and c =
  // -4800, giving t = 10 + 70 = 80; straight behind, b = -10 gives 60.
  const float t = b + std::sqrt(std::max(0.0f, b * b - c));
  return {dir.x * t, dir.y * t};
}

}  // namespace

Color ShotColour(int runs) {
  switch (runs) {
    case 1:
      return Color::Hex(0xffffff);
    case 2:
      return Color::Hex(0xffd23c);
    case 4:
      return Color::Hex(0x3fa9ff);
    case 6:
      return Color::Hex(0xff4d8d);
    // Every other score, such as 0, 3 or 5, is grey.
    default:
      return Color::Hex(0x9aa3b5);
  }
}

Color InningsColour(int index) {
  return index == 0 ? Color::Hex(0xffcc33) : Color::Hex(0x59c3ff);
}

void PaintWagonWheel(engine::Texture& texture, const std::vector<Scorecard::Shot>& shots) {
  ChartPainter p(texture);
  const Ground g = TheGround();
  const float size = static_cast<float>(std::min(p.width(), p.height()));
  // A margin of 3% of the size stays clear round the rope: a 400-pixel picture gives the boundary
  // a radius of 188.
  const float scale = (size / 2 - size * 0.03f) / g.boundary;  // pixels per metre
  const Vec2 middle{p.width() / 2.0f, p.height() / 2.0f};
  const auto pixel = [&](Vec2 at) {
    return Vec2{middle.x + (at.x - g.centre.x) * scale, middle.y - (at.y - g.centre.y) * scale};
  };
  p.Fill(Color::Clear());
  p.Disc(middle, g.boundary * scale, kOutfield);
  p.Ring(middle, g.boundary * scale, std::max(2.0f, size / 160), kRope);
  const Vec2 pitch0 = pixel({-g.pitchHalfWidth, -1}), pitch1 = pixel({g.pitchHalfWidth, g.pitchLength + 1});
  // The flipped axis puts the bowler's end at the smaller y, so the corners are sorted before
  // drawing.
  p.Rect(std::min(pitch0.x, pitch1.x), std::min(pitch0.y, pitch1.y), std::max(pitch0.x, pitch1.x),
         std::max(pitch0.y, pitch1.y), kPitch);

  const Vec2 striker = pixel({0, 0});
  const float width = std::max(2.0f, size / 170);
  // Boundaries last, so the long lines are not hidden under the singles.
  for (int pass = 0; pass < 2; ++pass)
    for (const Scorecard::Shot& s : shots) {
      const bool boundary = s.runs >= 4;
      if (boundary != (pass == 1)) continue;
      Vec2 end{s.at.across, s.at.along};
      const float length = std::hypot(end.x, end.y);
      // A shot with no distance has no direction, and dividing by its length below would fail.
      if (length < 1e-3f) continue;
      // Boundaries are drawn out to the rope, whatever distance was recorded.
      if (boundary) end = OnTheRope(g, {end.x / length, end.y / length});
      const Vec2 to = pixel(end);
      p.Line(striker, to, width, ShotColour(s.runs));
      p.Disc(to, width * 1.4f, ShotColour(s.runs));
    }
  p.Disc(striker, width * 1.8f, kBackground);
}

void PaintWorm(engine::Texture& texture, const Scorecard& card) {
  ChartPainter p(texture);
  const WormScale scale = WormScaleOf(card);
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // At least one over, so that a card with no overs does not divide by zero in the mapping.
  const int balls = std::max(6, card.overs * 6);
  const auto pixel = [&](int ball, int runs) {
    return Vec2{w * ball / balls, h - h * static_cast<float>(runs) / scale.top};
  };
  p.Fill(kBackground);
  // Starts one step up and stops short of the top, so no line is drawn along the picture's edges.
  for (int r = scale.step; r < scale.top; r += scale.step)
    p.Line(pixel(0, r), pixel(balls, r), 1, kGrid);
  const int overStep = WormOverStep(card.overs);
  for (int o = overStep; o < card.overs; o += overStep)
    p.Line(pixel(o * 6, 0), pixel(o * 6, scale.top), 1, kGrid);

  if (card.innings[1].played) {
    // One more than the first innings' total, the score the chasing side needs to win.
    const int target = card.innings[0].total + 1;
    p.DashedLine(pixel(0, target), pixel(balls, target), 2, 10, InningsColour(1));
  }
  const float line = std::max(2.5f, h / 150);
  for (int i = 0; i < 2; ++i) {
    const std::vector<Scorecard::WormPoint>& worm = card.innings[static_cast<size_t>(i)].worm;
    // Starts from the second point, so an empty worm or a single point draws no line.
    for (size_t k = 1; k < worm.size(); ++k)
      p.Line(pixel(worm[k - 1].balls, worm[k - 1].total), pixel(worm[k].balls, worm[k].total), line,
             InningsColour(i));
  }
  for (int i = 0; i < 2; ++i)
    for (const Scorecard::WormPoint& pt : card.innings[static_cast<size_t>(i)].worm)
      if (pt.wicket) {
        // Wickets wait until both lines are down so that neither covers them; the larger dark disc
        // leaves a rim that parts the dot from its line.
        p.Disc(pixel(pt.balls, pt.total), line * 2.4f, kBackground);
        p.Disc(pixel(pt.balls, pt.total), line * 1.7f, InningsColour(i));
      }
}

}  // namespace content::art
