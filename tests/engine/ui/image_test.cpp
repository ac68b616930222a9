/*
 * Checks how an Image limits its fill amount and how that amount cuts down the rectangle to draw.
 * fillAmount is used like a plain field, yet what is read back can differ from what was written,
 * since it is held between 0 and 1. FilledRect then combines the amount with the fill method and
 * origin.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float written, read;
  };
  // NaN has its own row because it compares false with everything, so a clamp made of simple
  // comparisons could let it through; it must read as 0.
  const Case cases[] = {{-0.5f, 0},
                        {0, 0},
                        {0.4f, 0.4f},
                        {1, 1},
                        {1.3f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    Image image;
    image.fillAmount = c.written;
    EXPECT_FLOAT_EQ(image.fillAmount, c.read) << "written " << c.written;
  }

  // Stepping a bar past its ends, as the force bar does every frame.
  Image bar;
  bar.fillAmount = 0.99f;
  // The compound operators must clamp as well: 0.99 + 0.02 would be 1.01 but reads as 1.
  bar.fillAmount += 0.02f;
  EXPECT_FLOAT_EQ(bar.fillAmount, 1);
  bar.fillAmount = 0.01f;
  bar.fillAmount -= 0.02f;
  EXPECT_FLOAT_EQ(bar.fillAmount, 0);
}

TEST(Image, FilledRectFollowsMethodAndOrigin) {
  const UiRect full{{100, 50}, {200, 40}};
  struct Case {
    FillMethod method;
    int origin;
    UiRect expected;
  };
  // Rects are given as min corner and size. A quarter of 200 is 50 and of 40 is 10. Origin 0 keeps
  // the min edge, origin 1 the far one: 100 + 200 - 50 = 250 and 50 + 40 - 10 = 80. None ignores
  // the amount.
  const Case cases[] = {
      {FillMethod::None, 0, full},
      {FillMethod::Horizontal, 0, {{100, 50}, {50, 40}}},
      {FillMethod::Horizontal, 1, {{250, 50}, {50, 40}}},
      {FillMethod::Vertical, 0, {{100, 50}, {200, 10}}},
      {FillMethod::Vertical, 1, {{100, 80}, {200, 10}}},
  };
  for (const Case& c : cases) {
    Image image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = 0.25f;
    UiRect r = image.FilledRect(full);
    EXPECT_FLOAT_EQ(r.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(r.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x);
    EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y);
  }
}

}  // namespace
}  // namespace engine
