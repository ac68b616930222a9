// One page answers the back key at a time: a prompt that stands over the menu's page takes the
// press, and the page behind it does not move.

#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class BackKeyTest : public MenuSceneTest, public ::testing::WithParamInterface<bool> {};

// The rating prompt over the title page, before a star and after a high rating: Escape closes
// it, records nothing more, and the quit question does not open behind it. The next Escape is
// the title page's again.
TEST_P(BackKeyTest, ClosesTheRatingPromptAndNothingBehindIt) {
  const bool rated = GetParam();
  GameData::canRate = true;
  EnterMenu();
  engine::Node* panel = NodeAt("Canvas/Rating/Panel");
  ASSERT_TRUE(panel->activeInHierarchy());
  if (rated) Tap("Canvas/Rating/Panel/Box/Star4");
  ASSERT_TRUE(panel->activeInHierarchy());
  Back();
  Settle();
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_FALSE(menu->exitPage->activeInHierarchy()) << "no quit question behind the prompt";
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kIsRated), rated ? "true" : "");
  Back();
  EXPECT_TRUE(menu->exitPage->activeInHierarchy()) << "then the title page's back key";
}

INSTANTIATE_TEST_SUITE_P(RatingPrompt, BackKeyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AfterFourStars" : "BeforeAStar";
                         });

}  // namespace
}  // namespace menu_test
