// The menu's records page and its button on the title page: the last 20 matches on the left,
// the bests on the right. The page waits off to the right like every later page.

#include <string>

#include "content/art/menu_art.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu/menu.h"
#include "menu/records_page.h"

namespace content::menu_scene {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Vec2 kFull{1280, 720};
constexpr engine::Vec3 kOffRight{2048, 0, 0};
constexpr Color kGold{1, 0.82f, 0.2f, 1};
constexpr Color kHeader{0.62f, 0.71f, 0.85f, 1};
constexpr float kRow = 21;
constexpr float kFont = 16;

engine::Text* Cell(engine::Engine& e, const std::string& name, Node* parent,
                   const std::string& text, float x, float width, float y, TextAnchor anchor,
                   Color color = Color::White(), float font = kFont, bool bold = false) {
  engine::Text* t = Label(e, name, parent, text, {width, kRow}, {x, y}, font, color, bold);
  t->alignment = anchor;
  return t;
}

}  // namespace

void BuildRecordsPage(engine::Engine& e, Node* canvas, Menu& menu) {
  const art::MenuSprites& sprites = art::GetMenuSprites();
  // The title page's button, in a holder that marks its place, like the title's other buttons.
  if (Node* title = canvas->Find("TitlePage")) {
    Node* holder = Group(e, "RecordsHolder", title, {260, 60}, {-260, -290});
    engine::Button* button =
        MakeButton(e, "RecordsBtn", holder, "RECORDS", {260, 60}, {0, 0}, sprites.button);
    Wire(button, &menu, "OnRecordsPage");
    menu.menu_records = button->node();
  }

  Node* page = Group(e, "RecordsPage", canvas, kFull, {0, 0});
  page->localPosition = kOffRight;
  menu.recordsPage = page;
  auto* records = page->AddComponent<RecordsPage>();
  menu.records = records;
  Panel(e, "Back", page, {1240, 600}, {0, -50}, Color::Hex(0x0a1a3a, 0.95f));
  Label(e, "Caption", page, "RECORDS", {900, 50}, {0, 225}, 40, kGold, true);
  records->noRecordsTxt = Label(e, "NoRecords", page, "NO RECORDS", {800, 80}, {0, -40}, 44,
                                Color::White(), true);

  Node* table = Group(e, "Table", page, kFull, {0, 0});
  records->table = table;
  // The last matches, newest first.
  const char* heads[6] = {"DATE", "MATCH", "OVERS", "LEVEL", "RESULT", "YOUR SCORE"};
  const float x[6] = {-555, -330, -130, -50, 40, 130};
  const float w[6] = {110, 300, 60, 90, 80, 100};
  const TextAnchor L = TextAnchor::MiddleLeft, C = TextAnchor::MiddleCenter;
  float y = 185;
  for (int c = 0; c < 6; ++c)
    Cell(e, std::string("Head") + heads[c], table, heads[c], x[c], w[c], y, c < 2 ? L : C, kHeader,
         14, true);
  for (int r = 0; r < RecordsPage::kRows; ++r) {
    y -= kRow + 1;
    Node* row = Group(e, "Match" + std::to_string(r + 1), table, {760, kRow}, {0, 0});
    RecordsPage::Row cells;
    engine::Text** slot[6] = {&cells.date, &cells.teams, &cells.overs, &cells.difficulty,
                              &cells.result, &cells.score};
    for (int c = 0; c < 6; ++c) *slot[c] = Cell(e, heads[c], row, "", x[c], w[c], y, c < 2 ? L : C);
    records->rows.push_back(cells);
    // WATCH plays the match again, where it was recorded; SHARE gives a link that plays it.
    for (int b = 0; b < 2; ++b) {
      engine::Button* button = MakeButton(e, b == 0 ? "Watch" : "Share", row, b == 0 ? "WATCH" : "SHARE",
                                          {58, kRow - 1}, {b == 0 ? -252.0f : -190.0f, y}, sprites.button);
      if (auto* caption = button->node()->Find("Text"))
        if (auto* t = caption->GetComponent<engine::Text>()) t->fontSize = 12;
      Wire(button, records, b == 0 ? "OnWatch" : "OnShare", r);
      button->node()->SetActive(false);
      (b == 0 ? records->watchButtons : records->shareButtons).push_back(button->node());
    }
  }

  // The bests, over every match ever recorded.
  Node* bests = Panel(e, "Bests", table, {420, 470}, {395, -40}, Color::Hex(0x12305e, 0.9f))->node();
  Label(e, "BestsCaption", bests, "BESTS", {400, 40}, {0, 205}, 30, kGold, true);
  struct Line {
    const char* caption;
    engine::Text** value;
  } lines[3] = {{"HIGHEST SCORE", &records->highestScoreTxt},
                {"BEST BOWLING", &records->bestBowlingTxt},
                {"MOST SIXES IN A MATCH", &records->mostSixesTxt}};
  float by = 160;
  for (const Line& l : lines) {
    Cell(e, l.caption, bests, l.caption, 0, 390, by, L, kHeader, 15, true);
    *l.value = Cell(e, std::string(l.caption) + "Value", bests, "", 0, 390, by - 24, L,
                    Color::White(), 17);
    by -= 64;
  }
  Cell(e, "ByDifficulty", bests, "WINS AND LOSSES", 0, 390, by, L, kHeader, 15, true);
  for (int d = 0; d < 3; ++d)
    records->difficultyTxt[static_cast<size_t>(d)] =
        Cell(e, "Difficulty" + std::to_string(d + 1), bests, "", 0, 390, by - 24 - 26.0f * d, L,
             Color::White(), 17);
  records->tournamentsWonTxt = Cell(e, "TournamentsWon", bests, "", 0, 390, by - 24 - 26.0f * 3, L,
                                    Color::White(), 17);
}

}  // namespace content::menu_scene
