// What the match screen tells the player: over-history symbols that read as "0" to "6", "Out"
// and "NB", a timing column shown only while batting and clear of the scoreboard with this
// ball's hit window, and a word after a swipe that does not connect saying why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/score_symbols.h"
#include "content/clips/match_clips.h"
#include "content/scenes/game/field_geometry.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match/swipe_feedback.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

using engine::Color;

float Luma(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The symbol as it shows in a cell: 2 x 2 pixels averaged (64 to 32, about the 46 canvas units
// of a cell), then split into ink (far from the tile's colour) and tile.
struct Seen {
  std::vector<bool> ink;
  int inkCount = 0, tileCount = 0;
  float contrast = 0;
};

Seen Look(const engine::Texture& t) {
  const int n = t.width / 2;
  std::vector<Color> small;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Color s{0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Color c = t.GetPixel(2 * x + dx, 2 * y + dy);
          s = {s.r + c.r / 4, s.g + c.g / 4, s.b + c.b / 4, s.a + c.a / 4};
        }
      small.push_back(s);
    }
  const Color tile = small[static_cast<size_t>(n / 2 * n + 1)];  // at the left edge, mid-height
  Seen seen;
  float inkLuma = 0;
  for (const Color& c : small) {
    const bool opaque = c.a > 0.9f;
    const bool ink = opaque && std::fabs(Luma(c) - Luma(tile)) > 0.3f;
    seen.ink.push_back(ink);
    seen.inkCount += ink;
    seen.tileCount += opaque && !ink;
    if (ink) inkLuma += Luma(c);
  }
  if (seen.inkCount) seen.contrast = std::fabs(inkLuma / seen.inkCount - Luma(tile));
  return seen;
}

TEST_F(MatchFixture, OverHistorySymbolsAreDistinctAndLegible) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  const auto& symbols = gm()->scoreSymbol;
  ASSERT_EQ(symbols.size(), static_cast<size_t>(content::art::kScoreSymbolCount));
  std::vector<Seen> seen;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(content::art::kScoreSymbolTexts[i]);
    EXPECT_EQ(match_rules::SymbolIndexOf(content::art::kScoreSymbolTexts[i]), i);
    seen.push_back(Look(*symbols[static_cast<size_t>(i)]));
    const Seen& s = seen.back();
    const int cells = static_cast<int>(s.ink.size());
    // A glyph on a tile, not a plain tile: a fair share of ink that stands out from it.
    EXPECT_GT(s.inkCount, cells / 20);
    EXPECT_GT(s.tileCount, cells / 3);
    EXPECT_GT(s.contrast, 0.45f);
  }
  EXPECT_EQ(Look(*symbols[9]).inkCount, 0) << "the blank cell";
  // Every two symbols differ in the shape of their ink, not only in the tile's colour: by a
  // whole stroke at least (a sixth of the ink), as a 2 from a 3.
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b) {
      int differ = 0;
      for (size_t k = 0; k < seen[a].ink.size(); ++k) differ += seen[a].ink[k] != seen[b].ink[k];
      EXPECT_GT(differ, std::min(seen[a].inkCount, seen[b].inkCount) / 6)
          << content::art::kScoreSymbolTexts[a] << " and " << content::art::kScoreSymbolTexts[b];
    }
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_F(MatchFixture, TheTimingColumnIsHiddenWhileThePlayerBowls) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_NE(gm()->swipeFeedback->timingColumn, nullptr);
  EXPECT_FALSE(gm()->swipeFeedback->timingColumn->activeInHierarchy());
}

// While the player bats the column stands clear of the scoreboard, the over history and the
// pause button; its band shows only while a ball is in flight.
TEST_F(MatchFixture, TheTimingColumnStandsClearAndItsBandWaitsForTheBall) {
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  engine::Node* column = gm()->swipeFeedback->timingColumn;
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(column->activeInHierarchy());
  const engine::UiRect rect = engine::ScreenRectOf(*column);
  for (const char* other : {"Canvas/Scoreboard", "Canvas/OverHistory", "Canvas/PauseButton"})
    EXPECT_FALSE(Overlap(rect, engine::ScreenRectOf(*engine_->Find(other)))) << other;
  const engine::Node* band = column->Find("HitWindow");
  ASSERT_NE(band, nullptr);
  EXPECT_FALSE(band->activeSelf()) << "no ball, no window";
  ASSERT_TRUE(StepUntil([&] { return !gm()->stopSwipeTimingNeedle; }, 20));
  Step();
  EXPECT_TRUE(band->activeSelf());
  const auto* r = band->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(r->anchoredPosition().y, gm()->swipeFeedback->window().x);
  EXPECT_FLOAT_EQ(r->anchoredPosition().y + r->size.y, gm()->swipeFeedback->window().y);
}

// The band is this ball's window: with his ring on the ball's line, a swipe released while the
// needle stands in the band meets the ball, whatever its pace and the shot; one well below it
// is early and one well above it late. Real deliveries of the computer's, every pace and length
// its bar and mark give; the swipe is placed by the band the column shows.
TEST_F(MatchFixture, ASwipeInThisBallsBandConnectsAndOneOutsideItDoesNot) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 50);
  LoadGame();
  Step();
  struct Case {
    float at;      // where in the band, 0 its low end and 1 its high end
    float beyond;  // needle units past the band's end on that side
    const char* word;  // "" for a hit
  };
  const engine::Vec2 shots[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-0.7f, -0.7f}, {-0.7f, 0.7f}};
  const Case cases[] = {{0, 0, ""},    {0.5f, 0, ""},     {1, 0, ""},
                        {0, -40, "early"}, {1, 40, "late"}};
  int n = 0;
  for (const Case& c : cases) {
    int judged = 0;
    for (int attempt = 0; attempt < 16 && judged < 4; ++attempt, ++n) {
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      Plan plan = Plan::LeaveEveryBall();  // the swipe is the watch's
      const engine::Vec2 swipe = shots[n % 6];
      SCOPED_TRACE(::testing::Message() << "band at " << c.at << " + " << c.beyond << ", swipe "
                                        << swipe.x << "," << swipe.y << ", delivery " << n);
      bool hit = false, out = false, onLine = true, queued = false;
      int sinceQueued = -1;
      float released = -1, lastNeedle = 0;
      engine::Vec2 band;
      std::string word;
      ASSERT_TRUE(PlayDelivery(plan, [&] {
        GameManager* g = gm();
        hit |= g->isBatsManHit;
        out |= g->isWicket;
        if (g->swipeFeedback->word->node()->activeSelf() && word.empty())
          word = g->swipeFeedback->word->text;
        // The press and the release take the two frames after the swipe is queued: the needle
        // is read where it stands when the release has been taken.
        if (queued) {
          if (released < 0 && ++sinceQueued == 2) released = g->needleSwipeTimer->anchoredPosition().y;
          return;
        }
        if (g->stopSwipeTimingNeedle) return;
        band = g->swipeFeedback->window();
        onLine = g->swipeFeedback->onLine();
        const float target = c.beyond == 0 ? band.x + c.at * (band.y - band.x)
                                           : (c.at < 0.5f ? band.x : band.y) + c.beyond;
        // Queued so that the release comes as the needle reaches the target, at this pace; at the
        // band's high end, in the last frame before it passes it (the needle climbs a few units
        // a frame, and a release at the first frame past it lands beyond the band).
        const float needle = g->needleSwipeTimer->anchoredPosition().y;
        const float climb = lastNeedle > 0 ? needle - lastNeedle : 0;
        lastNeedle = needle;
        const bool highEnd = c.beyond == 0 && c.at == 1;
        if (climb > 0 && needle + (highEnd ? 3 : 2) * climb >= target) {
          queued = true;
          sinceQueued = 0;
          input_.Press({640, 300});
          input_.Release(engine::Vec2{640, 300} + swipe * 150);
        }
      }));
      if (out || !onLine || released < 0) continue;  // bowled first, or not on his line
      if (*c.word == 0) {
        if (released < band.x || released > band.y) continue;  // the needle jumped past the band
        EXPECT_TRUE(hit) << "released at " << released << " in " << band.x << ".." << band.y;
      } else {
        EXPECT_FALSE(hit) << "released at " << released << " outside " << band.x << ".." << band.y;
        EXPECT_EQ(word, c.word);
      }
      ++judged;
    }
    EXPECT_EQ(judged, 4) << "band at " << c.at << " + " << c.beyond;
  }
}

// A swipe long before the ball comes says "early", one after it has gone says "late", one at a
// ball that does not come through his zone "wrong line"; the word stays for a second. A hit says
// nothing.
TEST_F(MatchFixture, ASwipeThatDoesNotConnectSaysWhyForASecond) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  struct Case {
    float needle, delay;
    float offLine;     // the ball held this far beside his zones from its release, if not 0
    const char* word;  // "" for a hit
  };
  for (const Case& c : {Case{60, 0, 0, "early"}, Case{300, 0.8f, 0, "late"}, Case{305, 0, 0, ""},
                        Case{305, 0, 2.5f, "wrong line"}}) {
    // The late swing's ball is built at a high pace once it pitches, so that 0.8 s after the
    // needle's 300 it has surely gone by (a slow ball may still be short of the zones, and read
    // early).
    const bool late = std::string(c.word) == "late";
    SCOPED_TRACE(::testing::Message() << "swipe at needle " << c.needle << " +" << c.delay);
    int judged = 0;
    for (int attempt = 0; attempt < 10 && judged < 2; ++attempt) {
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      Plan plan;
      plan.swipeNeedle = c.needle;
      plan.swipeDelay = c.delay;
      std::string word;
      double shownAt = -1, hiddenAt = -1;
      bool hit = false, out = false, opened = false;
      const auto fast = BallAtHisZones(20);
      const auto wide = StraightBallAtHisZones(10);
      ASSERT_TRUE(PlayDelivery(plan, [&] {
        if (late) fast();
        GameManager* g = gm();
        if (c.offLine != 0 && g->releaseTime() > 0 && !g->isBatsManHit) {
          wide();
          engine::Vec3 b = g->ball->node()->position();
          if (b.z < g->batsmanSideStump->position().z) {
            b.x = g->batsManMovable->node()->position().x + content::field::kZoneOffsetX + c.offLine;
            g->ball->node()->SetPosition(b);
          }
        }
        hit |= g->isBatsManHit;
        out |= g->isWicket;
        opened |= !g->stopSwipeTimingNeedle;
        const bool shown = g->swipeFeedback->word->node()->activeSelf();
        if (shown && shownAt < 0) {
          shownAt = engine_->time();
          word = g->swipeFeedback->word->text;
        }
        if (!shown && shownAt >= 0 && hiddenAt < 0) hiddenAt = engine_->time();
      }));
      // Bowled before the shot was judged, or the over ended before the ball.
      if (out || !opened) continue;
      if (*c.word == 0) {
        // In the window a ball off his line may still be missed; a hit never shows a word.
        if (!hit) continue;
        EXPECT_LT(shownAt, 0) << "a word after a hit: " << word;
      } else {
        // A slow ball still level with the zones when the late swing comes is beside them.
        if (late && word == "wrong line") continue;
        EXPECT_FALSE(hit);
        EXPECT_EQ(word, c.word);
        if (hiddenAt >= 0) {
          EXPECT_NEAR(hiddenAt - shownAt, 1.0, 0.05);
        }
      }
      ++judged;
    }
    EXPECT_EQ(judged, 2);
  }
}

}  // namespace
}  // namespace match_test
