// Every page of every scene, as the UI model lays it out on a phone held sideways (844 x 390 CSS
// pixels), a 4:3 tablet (1024 x 768) and a wide phone (2400 x 1080): each button at least a
// thumb's 44 x 44 CSS pixels, each text at least 11 CSS pixels high, nothing beyond the screen's
// edges, and no two buttons or two texts of a page over each other.
//
// The pages are found, not listed: every node under a scene's canvas that spans the canvas
// (`RectTransform::fill` on both axes) is a page, shown on its own in its place; every other
// child of the canvas is furniture that shows over the pages (the match's scoreboard, its hints,
// the menu's coin bar). So a page a scene gains is measured from the moment it is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "content/roster/game_save_builder.h"
#include "content/scenes/game/game_scene.h"
#include "content/scenes/menu/menu_scene.h"
#include "content/scenes/replay_bar.h"
#include "content/scenes/squad/squad_scene.h"
#include "engine/ads_sdk/ads_sdk.h"
#include "engine/ads_sdk/scripted_ad_network.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "menu/menu.h"
#include "presentation/menu_link.h"
#include "squad/other_pages.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_seed.h"

namespace {

using engine::Node;
using engine::UiRect;
using engine::Vec2;

struct ScreenShape {
  int width, height;  // CSS pixels
  const char* name;
};
constexpr ScreenShape kScreens[] = {
    {844, 390, "phone 844x390"},
    {1024, 768, "tablet 1024x768"},
    {2400, 1080, "wide 2400x1080"},
};
constexpr float kThumb = 44;     // CSS pixels, the least a button may measure either way
constexpr float kSmallest = 11;  // CSS pixels, the least line height of a text
constexpr float kSlack = 0.5f;   // canvas units of rounding

// A button or a text where it lies, and which page or piece of furniture it belongs to.
struct Item {
  const Node* node;
  UiRect rect;
  bool button;
  int group;
};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x &&
         a.min.y + kSlack < b.max().y && b.min.y + kSlack < a.max().y;
}

bool IsAncestor(const Node* a, const Node* b) {
  for (const Node* n = b->parent(); n; n = n->parent())
    if (n == a) return true;
  return false;
}

std::string PathOf(const Node* n) {
  std::string path = n->name;
  for (const Node* p = n->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Where a text's letters lie: a line of its height, about 0.55 of it a character (the embedded
// font's average; 0.62 in bold, whose captions are capitals), placed in its rect by its
// alignment, reaching past the rect when too long.
// Label rects are drawn generously; two texts clash only where their letters would.
UiRect Ink(const engine::Text& text, const UiRect& rect, float lineHeight) {
  const float perCharacter = text.bold ? 0.62f : 0.55f;
  const Vec2 size{perCharacter * lineHeight * static_cast<float>(text.text.size()),
                  std::min(rect.size.y, lineHeight)};
  const Vec2 at = engine::TextAnchorPoint(text.alignment);
  const Vec2 room = rect.size - size;
  return {{rect.min.x + room.x * at.x, rect.min.y + room.y * at.y}, size};
}

bool IsPage(const Node& n) {
  const auto* rt = n.GetComponent<engine::RectTransform>();
  return rt && rt->fill.x && rt->fill.y;
}

// Puts what waits hidden at scale zero (a pop-up, the settings page, a button before its grow
// animation) at its shown size; everything else stays as the scene leaves it.
void Unshrink(Node& n) {
  if (n.localScale.x == 0 || n.localScale.y == 0) n.localScale = {1, 1, 1};
  for (Node* c : n.children()) Unshrink(*c);
}

class PageLayoutTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    engine::Random::InitState(test_support::TestSeed(27));
    Menu::stadiumOpenCount = 0;
    GameData::canRate = false;
    GameData::currentInning = 1;
    OtherPages::action = "VS";
    MenuLink::Reset();
    AdController::SetDefaultAdRewardId(AdController::kTestAdRewardId);
    engine::SetUrlOpener([](const std::string&) { return true; });
    engine.SetInputSource(&input);
    engine.GetSystem<engine::AdsSdk>().SetNetwork(&ads);
    GameData::SetYourCurrentTeam("India");
    GameData::SetOppCurrentTeam("Australia");
    GameData::YouChoose("Bat");
    GameData::SetCurrentOvers(2);
    auto& scenes = engine.scenes();
    scenes.Add("Loader", [](engine::Engine&) {});
    scenes.Add("Menu", content::BuildMenuScene);
    scenes.Add("GameStart", content::BuildSquadScene);
    scenes.Add("Game", content::BuildGameScene);
    Build([&] { content::MakeGameSave(engine); });
    const auto& india = GameSave::instance->GetPlayerDetailOfCountry("India");
    const auto& australia = GameSave::instance->GetPlayerDetailOfCountry("Australia");
    GameData::SetFirstStricker(india[0].playerName);
    GameData::SetSecondStricker(india[1].playerName);
    GameData::SetCurrentBowler(australia.back().playerName);
  }
  void TearDown() override {
    engine::SetUrlOpener(nullptr);
    EngineTest::TearDown();
  }

  void Enter(int scene, float seconds) {
    engine.SetScreenSize(1280, 720);
    engine.LoadSceneNow(scene);
    Step(static_cast<int>(seconds * 60));
  }

  // Shows each page of every canvas in turn, the furniture with it, and measures both on every
  // screen; `also` runs after a page is put up (the menu's coin bar comes in with its pages).
  void CheckEveryPage(const std::string& scene, const std::function<void(Node&)>& also = {}) {
    int pagesSeen = 0;
    for (engine::Canvas* canvas : engine.FindComponents<engine::Canvas>()) {
      Node& root = *canvas->node();
      std::vector<Node*> pages, furniture;
      for (Node* child : root.children()) (IsPage(*child) ? pages : furniture).push_back(child);
      // Furniture that the scene has up now shows with every page; the rest (hints, a toast)
      // comes one piece at a time and is measured on its own against what is always up.
      std::set<const Node*> standing;
      for (Node* f : furniture)
        if (f->activeSelf()) standing.insert(f);
      for (Node* page : pages) {
        for (Node* other : pages) other->SetActive(other == page);
        page->localPosition = {0, 0, 0};
        page->localScale = {1, 1, 1};
        Unshrink(*page);
        for (Node* f : furniture) f->SetActive(standing.count(f) > 0);
        if (also) also(*page);
        Measure(scene, *canvas, page, furniture, standing);
        ++pagesSeen;
      }
      // The pieces of furniture that come and go, each over the standing ones.
      for (Node* page : pages) page->SetActive(false);
      for (Node* f : furniture) {
        if (standing.count(f)) continue;
        for (Node* g : furniture) g->SetActive(g == f || standing.count(g) > 0);
        Unshrink(*f);
        Measure(scene, *canvas, f, furniture, standing);
      }
    }
    EXPECT_GT(pagesSeen, 0) << scene;
  }

  void Measure(const std::string& scene, const engine::Canvas& canvas, Node* shown,
               const std::vector<Node*>& furniture, const std::set<const Node*>& standing) {
    // Which top-level piece each node hangs from: 0 the piece on show, 1.. the standing ones.
    auto groupOf = [&](const Node* n) {
      while (n->parent() && n->parent() != canvas.node()) n = n->parent();
      if (n == shown) return 0;
      int g = 1;
      for (Node* f : furniture) {
        if (f == n) return g;
        ++g;
      }
      return -1;
    };
    for (const ScreenShape& screen : kScreens) {
      engine.SetScreenSize(screen.width, screen.height);
      const float css = engine::Canvas::ScaleFactor();
      const Vec2 size = engine::Canvas::Size();
      std::vector<Item> items;
      // Everything under the piece on show and the standing furniture, shown or waiting (a
      // question's buttons, the toss's second step): each is measured where it would show, and
      // what shows now is checked for overlaps.
      auto visit = [&](Node& node) {
        const UiRect rect = engine::CanvasRectOf(node);
        const bool button = node.GetComponent<engine::Button>() != nullptr;
        const auto* text = node.GetComponent<engine::Text>();
        if (!button && !(text && text->enabled)) return;
        const int group = groupOf(&node);
        if (group < 0) return;
        const float grow = std::fabs(engine::FrameOf(node).scale.y);
        if (!node.activeInHierarchy()) {
          // measured below, but not among what shows now
        } else if (button) {
          items.push_back({&node, rect, true, group});
        } else if (!text->text.empty()) {
          items.push_back({&node, Ink(*text, rect, text->fontSize * grow), false, group});
        }
        const std::string where = scene + ", " + screen.name + ": " + PathOf(&node);
        if (button) {
          EXPECT_GE(rect.size.x * css, kThumb - 0.01f) << where << " is too narrow to tap";
          EXPECT_GE(rect.size.y * css, kThumb - 0.01f) << where << " is too low to tap";
        }
        if (text) {
          const float height = text->fontSize * grow * css;
          EXPECT_GE(height, kSmallest - 0.01f) << where << " \"" << text->text << "\" is too small";
        }
        // A button's caption lies on its face, not beyond its edges.
        if (text && !text->text.empty() && node.activeInHierarchy())
          if (const auto* face = node.GetComponentInParent<engine::Button>()) {
            const UiRect ink = Ink(*text, rect, text->fontSize * grow);
            const UiRect button = engine::CanvasRectOf(*face->node());
            EXPECT_TRUE(ink.min.x >= button.min.x - kSlack &&
                        ink.max().x <= button.max().x + kSlack)
                << where << " \"" << text->text << "\" runs off its button";
          }
        const bool inside = rect.min.x >= -kSlack && rect.min.y >= -kSlack &&
                            rect.max().x <= size.x + kSlack && rect.max().y <= size.y + kSlack;
        EXPECT_TRUE(inside) << where << " is cut off: (" << rect.min.x << ", " << rect.min.y
                            << ")-(" << rect.max().x << ", " << rect.max().y << ") on a canvas of "
                            << size.x << " x " << size.y
                            << (group > 0 ? " (a page waiting off the screen? a page's root fills "
                                            "the canvas, engine::FillParent, and is measured in "
                                            "its place)"
                                          : "");
      };
      std::function<void(Node&)> walk = [&](Node& n) {
        if (n.IsDestroying()) return;
        visit(n);
        for (Node* c : n.children()) walk(*c);
      };
      for (Node* top : canvas.node()->children())
        if (top->activeSelf()) walk(*top);
      // Two buttons, or two texts, of the piece on show over each other or over what stands.
      for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
          const Item& a = items[i];
          const Item& b = items[j];
          if (a.button != b.button || (a.group != 0 && b.group != 0)) continue;
          if (IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node)) continue;
          // A page that takes a tap anywhere (the replay's) covers everything by design.
          if (a.node == shown || b.node == shown) continue;
          EXPECT_FALSE(Overlap(a.rect, b.rect)) << scene << ", " << screen.name << ": "
                                                << PathOf(a.node) << " overlaps " << PathOf(b.node);
        }
    }
    engine.SetScreenSize(1280, 720);
  }

  engine::ScriptedInput input;
  engine::ScriptedAdNetwork ads;
};

TEST_F(PageLayoutTest, MenuPagesFitEveryScreenAndThumb) {
  Enter(1, 3);
  ASSERT_TRUE(Menu::instance);
  CheckEveryPage("menu", [](Node& page) {
    // Every page but the title has the coin bar along its top edge.
    if (Node* bar = page.parent()->Find("TopBar")) {
      bar->SetActive(page.name != "TitlePage");
      bar->localPosition = {0, 0, 0};
    }
  });
}

TEST_F(PageLayoutTest, SquadPagesFitEveryScreenAndThumb) {
  Enter(2, 1);
  ASSERT_TRUE(OtherPages::intance);
  CheckEveryPage("squad");
}

TEST_F(PageLayoutTest, MatchScreenFitsEveryScreenAndThumb) {
  Enter(3, 1);
  // With the bar a replay puts over it, measured as a page of its own canvas.
  content::ReplayBar bar(engine, {});
  CheckEveryPage("match");
}

}  // namespace
