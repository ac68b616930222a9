// Text layout from the embedded font: wrapping, alignment and UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/render/font_atlas.h"

// Declared outside the namespaces so that the names refer to the global symbols of the embedded
// font data.
extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFont_size;

namespace frontend::render {
namespace {

using engine::TextAnchor;
using engine::UiRect;

// One atlas is built for the whole suite and shared by its tests, so no test may change or rebuild
// it.
class TextLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new FontAtlas;
    ASSERT_TRUE(font_->Build(kEmbeddedFont, kEmbeddedFont_size));
  }
  static void TearDownTestSuite() { delete font_; }
  static FontAtlas* font_;
};
FontAtlas* TextLayout::font_ = nullptr;

struct Extent {
  // The bounds start inside out so that the first glyph replaces all four. With no glyphs they
  // stay that way, and the width comes out negative.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Extent ExtentOf(const std::vector<GlyphQuad>& q) {
  Extent e;
  for (const auto& g : q) {
    e.x0 = std::min(e.x0, g.x0);
    e.y0 = std::min(e.y0, g.y0);
    e.x1 = std::max(e.x1, g.x1);
    e.y1 = std::max(e.y1, g.y1);
  }
  return e;
}

TEST_F(TextLayout, AlignsInsideItsRect) {
  UiRect rect{{100, 200}, {600, 100}};
  struct Case {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which edge the text must hug (within 12 px)
  } cases[] = {{TextAnchor::UpperLeft, true, false, true, false},
               {TextAnchor::MiddleRight, false, true, false, false},
               {TextAnchor::LowerCenter, false, false, false, true}};
  // Glyph quads carry the distance field's margin around the ink.
  const float margin = FontAtlas::kSdfPadding * 40.0f / FontAtlas::kBakePixels + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    Extent e = ExtentOf(font_->Layout("Overs 20", rect, 40, c.anchor));
    EXPECT_GE(e.x0, rect.min.x - margin);
    EXPECT_LE(e.x1, rect.max().x + margin);
    EXPECT_GE(e.y0, rect.min.y - margin);
    EXPECT_LE(e.y1, rect.max().y + margin);
    // These checks are one-sided, since the margin checks above already limit how far the text may
    // stick out. Here y grows upwards, so the top edge is max().y.
    if (c.left) { EXPECT_LT(e.x0 - rect.min.x, 12); }
    if (c.right) { EXPECT_LT(rect.max().x - e.x1, 12); }
    if (c.top) { EXPECT_LT(rect.max().y - e.y1, 12); }
    if (c.bottom) { EXPECT_LT(e.y0 - rect.min.y, 12); }
    // A case that names no edge would test no alignment, so it fails instead of passing quietly.
    if (!c.left && !c.right && !c.top && !c.bottom) FAIL();
  }
  Extent centred = ExtentOf(font_->Layout("Overs 20", rect, 40, TextAnchor::MiddleCenter));
  // The rect runs from x 100 to 700, so its centre is 400.
  EXPECT_NEAR((centred.x0 + centred.x1) / 2, rect.center().x, 4);
}

TEST_F(TextLayout, WrapsAtSpacesToTheRectWidthAndKeepsNewlines) {
  UiRect narrow{{0, 0}, {200, 400}};
  const char* text = "Do you want to watch a video for double coins?";
  Extent e = ExtentOf(font_->Layout(text, narrow, 30, TextAnchor::UpperLeft));
  EXPECT_LE(e.x1, 200 + FontAtlas::kSdfPadding * 30.0f / FontAtlas::kBakePixels + 1);
  EXPECT_GT(e.y1 - e.y0, 30 * 3);  // several lines
  Extent one = ExtentOf(font_->Layout("A\nB", {{0, 0}, {1000, 400}}, 30, TextAnchor::UpperLeft));
  EXPECT_GT(one.y1 - one.y0, 30);
  // A single word longer than the rect stays whole on its line.
  Extent word = ExtentOf(font_->Layout("Wicketkeeper", {{0, 0}, {40, 400}}, 30, TextAnchor::UpperLeft));
  // At line height 30 a second line would push the height past 40, while a width over 100 in a
  // 40-wide rect shows the word was not squeezed or cut.
  EXPECT_LT(word.y1 - word.y0, 40);
  EXPECT_GT(word.x1 - word.x0, 100);
}

TEST_F(TextLayout, ScalesWithTheLineHeight) {
  float small = font_->Measure("SCORE 145/3", 20), big = font_->Measure("SCORE 145/3", 40);
  EXPECT_GT(small, 50);
  // Doubling the height from 20 to 40 must double the width, so one set of baked glyphs serves
  // every size.
  EXPECT_NEAR(big / small, 2, 0.01);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // The bytes c3 a9 give 3 × 64 + 0x29 = 0xe9, and the three-byte sequence gives 0x20b9.
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xb9"), (std::vector<std::uint32_t>{'a', 0xe9, 0x20b9}));
  // The literal is split because "\xffb" would be read as one long hex escape.
  EXPECT_EQ(DecodeUtf8("\xff" "b"), (std::vector<std::uint32_t>{0xfffd, 'b'}));
  // A sequence cut short gives one replacement for each of its bytes, not one for the whole.
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::vector<std::uint32_t>{0xfffd, 0xfffd}));
  // The broken lead byte is replaced alone; the A after it must survive.
  EXPECT_EQ(DecodeUtf8("\xc3" "A"), (std::vector<std::uint32_t>{0xfffd, 'A'}));
}

}  // namespace
}  // namespace frontend::render
