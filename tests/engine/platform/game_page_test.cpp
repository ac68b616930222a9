// The game's own page is found beside the program, by a bare file name only, and opened through
// the URL opener even though it is a file: address; sharing goes to the front end's sharer.

#include "engine/platform/game_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/open_url.h"

namespace {

TEST(GamePage, ABareNameBesideTheProgramOpensAnythingElseIsNoPage) {
  const std::string page = engine::GamePageAddress("about.html");
  ASSERT_EQ(page.rfind("file:///", 0), 0u) << page;
  EXPECT_EQ(page.substr(page.size() - 11), "/about.html");

  for (const char* bad : {"", ".", "..", "../about.html", "/etc/passwd", "a b.html",
                          "sub/about.html", "about.html?x", "no-such-page.html", "%2e%2e"})
    EXPECT_EQ(engine::GamePageAddress(bad), "") << bad;

  std::vector<std::string> opened;
  engine::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(engine::OpenGamePage("about.html"));
  EXPECT_FALSE(engine::OpenGamePage("no-such-page.html"));
  EXPECT_FALSE(engine::OpenURL(page)) << "a file: address from elsewhere stays refused";
  engine::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{page});
}

TEST(GamePage, SharingIsTheFrontEndsAndFailsWithoutOne) {
  EXPECT_EQ(engine::ShareGame("Field Day Cricket"), engine::ShareResult::Failed);
  std::string shared;
  engine::SetSharer([&](const std::string& title) {
    shared = title;
    return engine::ShareResult::Copied;
  });
  EXPECT_EQ(engine::ShareGame("Field Day Cricket"), engine::ShareResult::Copied);
  EXPECT_EQ(shared, "Field Day Cricket");
  engine::SetSharer(nullptr);
}

}  // namespace
