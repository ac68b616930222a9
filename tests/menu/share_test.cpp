// SHARE on the settings page: the share sheet says nothing of its own; a copied address and a
// system that cannot share each say so in a line.

#include "engine/platform/game_page.h"
#include "presentation/toast.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class ShareTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    engine::SetSharer(nullptr);
    MenuSceneTest::TearDown();
  }
  std::string Said() {
    Toast* t = Toast::instance.get();
    return t && t->node()->activeInHierarchy() ? t->lineTxt->text : "";
  }
};

TEST_F(ShareTest, EachWayOfSharingIsTold) {
  struct Case {
    engine::ShareResult result;
    const char* said;
  } const cases[] = {{engine::ShareResult::Shared, ""},
                     {engine::ShareResult::Copied,
                      "The game's address is copied: paste it to a friend"},
                     {engine::ShareResult::Failed, "Sharing is not available here"}};
  EnterMenu();
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  for (const Case& c : cases) {
    std::vector<std::string> titles;
    engine::SetSharer([&](const std::string& title) {
      titles.push_back(title);
      return c.result;
    });
    Step(static_cast<int>(Toast::kSeconds * 60) + 2);  // the last line gone
    Tap("Canvas/SettingsPage/Box/ShareBtn");
    EXPECT_EQ(titles, std::vector<std::string>{"Field Day Cricket"});
    EXPECT_EQ(Said(), c.said);
  }
}

}  // namespace
}  // namespace menu_test
