// OpenURL hands only http and https addresses to the browser, unchanged; everything else is
// refused with a logged error and never reaches it.

#include "engine/platform/open_url.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"

namespace {

using ::testing::ElementsAre;

// The fixture replaces the launcher with an opener that appends each address to opened and answers
// with opens, so a test sees what would have reached the browser without starting one.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this, so it must not stay installed longer than the fixture lives; TearDown
    // takes it out again.
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return opens;
    });
  }
  void TearDown() override { engine::SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
  // The opener reads this at call time, so a test can change it after SetUp has run.
  bool opens = true;
};

struct UrlCase {
  std::string url;
  bool accepted;
};

TEST_F(OpenUrlTest, AcceptsOnlyWellFormedHttpAndHttps) {
  // The case with an embedded NUL gives its length, 19 characters of address + 1 NUL + 2 more =
  // 22; without the length the string would end at the NUL and become an accepted address.
  const UrlCase cases[] = {
      {"https://example.com/cricket", true},
      {"http://example.com", true},
      {"https://example.com/apps?id=cricket.game&hl=en#top", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://example.com/%20space", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"https://example.com/a b", false},
      {" https://example.com", false},
      {"https://example.com\n", false},
      {"https://example.com\t/x", false},
      {std::string("https://example.com\0/x", 22), false},
      {"https://example.com\x7f", false},
      {"http://", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:/example.com", false},
      {"ftp://example.com", false},
      {"httpx://example.com", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"/usr/bin/xterm", false},
      {"-e https://example.com", false},
      {"data:text/html,hi", false},
  };
  for (const UrlCase& c : cases) {
    // One fixture serves the whole table, so the last accepted address has to go before the next
    // case counts.
    opened.clear();
    // A new capture for each case keeps the error of a refused address from failing the accepted
    // one after it.
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::IsOpenableUrl(c.url), c.accepted) << c.url;
    EXPECT_EQ(engine::OpenURL(c.url), c.accepted) << c.url;
    if (c.accepted) {
      EXPECT_THAT(opened, ElementsAre(c.url)) << "handed over unchanged";
      EXPECT_FALSE(log.sink.HasErrors()) << c.url;
    } else {
      EXPECT_TRUE(opened.empty()) << c.url;
      EXPECT_TRUE(log.sink.HasErrors()) << c.url;
      EXPECT_TRUE(log.sink.Contains("OpenURL refused")) << c.url;
    }
  }
}

TEST_F(OpenUrlTest, ReportsWhetherTheOpenerTookTheAddress) {
  // The address is well formed and does reach the opener, so the false result can come only from
  // the opener's own answer.
  opens = false;
  EXPECT_FALSE(engine::OpenURL("https://example.com"));
  EXPECT_THAT(opened, ElementsAre("https://example.com"));
}

// The real launcher, with a stand-in browser first on PATH that writes down its arguments: the
// address arrives as one argument, byte for byte, and no shell ever interprets it.
TEST(OpenUrlLaunchTest, StartsTheBrowserWithTheAddressAsOneArgumentAndNoShell) {
  // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dirTemplate[] = "/tmp/open_url_test_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string args = dir + "/args", script = dir + "/xdg-open";
  {
    std::ofstream out(script);
    // The script prints the argument count and then each argument, each followed by a bar. It
    // writes to a .tmp file and renames it when done, so the polling loop below cannot read half a
    // line.
    out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << args << ".tmp\"\nmv \"" << args
        << ".tmp\" \"" << args << "\"\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  // The old PATH stays behind the new folder, since the script itself still has to find mv.
  setenv("PATH", (dir + ":" + savedPath).c_str(), 1);

  // The blank is written as %20 because a raw space would be refused; the dollar sign, quotes and
  // semicolons would change or split the text if a shell read it.
  const std::string url = "https://example.com/$(touch%20" + dir + "/pwned)';touch;'";
  engine::SetUrlOpener(nullptr);
  bool launched = engine::OpenURL(url);
  // PATH goes back before the assertion, which leaves the test at once when it fails.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(launched);

  std::string got;
  for (int i = 0; i < 500 && got.empty(); ++i) {  // the stand-in runs on its own; wait up to 5 s
    std::ifstream in(args);
    std::getline(in, got);
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(got, "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
  std::filesystem::remove_all(dir);
}

}  // namespace
