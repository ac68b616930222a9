// The embedded font is cut down at build time to the characters of frontend/render/game_glyphs.txt.
// Every text the game can put on screen must be drawable with it, or a player would see '?':
// the texts written in the game's code (pages, pop-ups, hints, the ad overlay), the roster's
// names, and every label of played matches, their result pages, scorecards and the records page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "frontend/render/font_atlas.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "menu/menu.h"
#include "squad/other_pages.h"
#include "squad/scorecard_page.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFont_size;

namespace {

using frontend::render::DecodeUtf8;
using frontend::render::FontAtlas;

const FontAtlas& Atlas() {
  static const FontAtlas* atlas = [] {
    auto* a = new FontAtlas;
    EXPECT_TRUE(a->Build(kEmbeddedFont, kEmbeddedFont_size));
    return a;
  }();
  return *atlas;
}

// Characters of `text` the atlas cannot draw, each with where it was met. Line breaks are the
// layout's own; a tab or another control character has no glyph and counts as missing.
class Missing {
 public:
  void Check(std::string_view text, const std::string& where) {
    for (std::uint32_t cp : DecodeUtf8(text))
      if (cp != '\n' && cp != '\r' && !Atlas().Has(cp) && !found_.count(cp))
        found_[cp] = where + ": \"" + std::string(text.substr(0, 80)) + "\"";
  }
  std::string Report() const {
    std::ostringstream out;
    for (const auto& [cp, where] : found_) out << "U+" << std::hex << std::uppercase << cp << " in " << where << "\n";
    return out.str();
  }
  bool empty() const { return found_.empty(); }

 private:
  std::map<std::uint32_t, std::string> found_;
};

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

struct Literal {
  std::string text;  // as the program holds it, escapes decoded
  int line;
};

// The string literals of a C++ source, comments and character literals skipped.
std::vector<Literal> StringLiterals(const std::string& src) {
  std::vector<Literal> out;
  int line = 1;
  const auto hex = [&](size_t& i, int maxDigits) {
    std::uint32_t v = 0;
    for (int n = 0; n < maxDigits && i < src.size() && std::isxdigit(static_cast<unsigned char>(src[i])); ++n, ++i)
      v = v * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(src[i])) ? src[i] - '0'
                                                                                                 : (src[i] | 0x20) - 'a' + 10);
    return v;
  };
  for (size_t i = 0; i < src.size(); ++i) {
    char c = src[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      --i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i) line += src[i] == '\n';
      ++i;
    } else if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
    } else if (c == '"' && i > 0 && src[i - 1] == 'R') {  // a raw string: R"delim( ... )delim"
      size_t open = src.find('(', i);
      std::string end = ")" + src.substr(i + 1, open - i - 1) + "\"";
      size_t close = src.find(end, open);
      Literal lit{src.substr(open + 1, close - open - 1), line};
      for (char k : lit.text) line += k == '\n';
      out.push_back(std::move(lit));
      i = close + end.size() - 1;
    } else if (c == '"') {
      Literal lit{"", line};
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          lit.text += src[i];
          continue;
        }
        char e = src[++i];
        switch (e) {
          case 'n': lit.text += '\n'; break;
          case 't': lit.text += '\t'; break;
          case 'r': lit.text += '\r'; break;
          case '0': lit.text += '\0'; break;
          case 'x': ++i; AppendUtf8(lit.text, hex(i, 2)); --i; break;
          case 'u': ++i; AppendUtf8(lit.text, hex(i, 4)); --i; break;
          case 'U': ++i; AppendUtf8(lit.text, hex(i, 8)); --i; break;
          default: lit.text += e;  // \" \\ \' \?
        }
      }
      out.push_back(std::move(lit));
    }
  }
  return out;
}

// Folders of the game whose texts reach the screen (frontend's terminal and trace output is
// left out: it is printed, not drawn).
const char* const kGameFolders[] = {"engine", "match_state", "match", "menu", "squad", "presentation",
                                    "ads", "content", "frontend/render", "frontend/desktop", "frontend/web"};

TEST(GameGlyphs, EveryTextInTheGamesCodeIsInTheFont) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists("frontend/render/game_glyphs.txt")) << "run from the source folder";
  Missing missing;
  int files = 0;
  for (const char* folder : kGameFolders)
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      ++files;
      for (const Literal& lit : StringLiterals(text.str())) {
        // Escapes written for the terminal or a format string are not drawn: only printable text.
        std::string shown;
        for (char ch : lit.text)
          if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') shown += ch;
        missing.Check(shown, entry.path().string() + ":" + std::to_string(lit.line));
      }
    }
  EXPECT_GT(files, 100);
  EXPECT_TRUE(missing.empty()) << "characters the embedded font lacks (add them to "
                                  "frontend/render/game_glyphs.txt):\n" << missing.Report();
}

TEST(GameGlyphs, TheLexerFindsTextsAndDecodesTheirEscapes) {
  auto lits = StringLiterals("// \"not this\"\nauto a = 'x'; int n = 1'000;\nconst char* s = \"It\\u2019s\\n\";"
                             " /* \"nor this\" */ auto r = R\"(raw \"q\")\";");
  ASSERT_EQ(lits.size(), 2u);
  EXPECT_EQ(lits[0].text, "It\xe2\x80\x99s\n");
  EXPECT_EQ(lits[0].line, 3);
  EXPECT_EQ(lits[1].text, "raw \"q\"");
  // The apostrophe is drawn; a character the cut font lacks is reported.
  Missing m;
  m.Check(lits[0].text, "here");
  EXPECT_TRUE(m.empty()) << m.Report();
  m.Check("Caf\xc3\xa9", "there");
  EXPECT_NE(m.Report().find("U+E9 in there"), std::string::npos) << m.Report();
}

TEST(GameGlyphs, EveryRosterNameIsInTheFont) {
  Missing missing;
  const CricketDetail roster = content::MakeRoster();
  ASSERT_GE(roster.countryAndPlayer.size(), 10u);
  for (const CountryDetail& team : roster.countryAndPlayer) {
    missing.Check(team.countryName, "team");
    for (const PlayerDetail& p : team.players) missing.Check(p.playerName, team.countryName);
  }
  EXPECT_TRUE(missing.empty()) << missing.Report();
}

// Reads every label of the scene, shown or not, every few frames.
class TextWatch : public engine::EngineSystem {
 public:
  explicit TextWatch(engine::Engine& e) : engine_(e) {}
  void EarlyUpdate(float) override {
    if (frame_++ % 6 == 0) Read();
  }
  void Read() {
    for (const engine::Text* t : engine_.FindComponents<engine::Text>(true)) {
      if (t->text.empty()) continue;
      ++texts;
      missing.Check(t->text, "label " + t->node()->name);
    }
  }
  Missing missing;
  long texts = 0;

 private:
  engine::Engine& engine_;
  long frame_ = 0;
};

TEST(GameGlyphs, EveryLabelOfPlayedMatchesScorecardsAndRecordsIsInTheFont) {
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  content::ResetSessionState();
  engine::Random::InitState(7);
  engine::Engine e;
  content::RegisterScenes(e);
  TextWatch& watch = e.GetSystem<TextWatch>();
  // Three matches on one store, so the records page has lines and bests to show.
  frontend::ParseResult parsed = frontend::ParseOptions({"--headless", "--seed", "7", "--overs", "2",
                                                         "--matches", "3", "--quiet"});
  ASSERT_EQ(frontend::headless::Run(e, parsed.options, 7), 0);

  OtherPages::action = "GameComplete";
  e.LoadSceneNow(2);
  e.Step(1.0f / 60);
  ScorecardPage* card = OtherPages::intance ? OtherPages::intance->scorecard : nullptr;
  ASSERT_NE(card, nullptr);
  card->Open();
  for (int view : {ScorecardPage::kWagonWheel, ScorecardPage::kWorm}) {
    e.Step(1.0f / 60);
    watch.Read();
    card->ShowView(view);
  }
  e.Step(1.0f / 60);
  watch.Read();

  GameData::canRate = false;
  e.LoadSceneNow(1);
  e.Step(1.0f / 60);
  Menu* menu = Menu::Live();
  ASSERT_NE(menu, nullptr);
  menu->OnRecordsPage();
  for (int i = 0; i < 40; ++i) e.Step(1.0f / 60);
  watch.Read();
  EXPECT_GT(watch.texts, 1000);
  EXPECT_TRUE(watch.missing.empty()) << watch.missing.Report();
  engine::RenderSettings::Reset();
}

}  // namespace
