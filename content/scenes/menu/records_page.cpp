// The menu's records page and its button on the title page: the last 20 matches on the left,
// the bests on the right. The page waits off to the right like every later page.

#include "menu/records_page.h"

#include <algorithm>
#include <string>

#include "content/art/menu_art.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/menu.h"

namespace content::menu_scene {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// A line and its text: 11 CSS pixels on a phone held sideways, the least a text is read at.
constexpr float kRow = 23;
constexpr float kFont = 21;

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
  // The title page's button, under MORE GAMES.
  if (Node* title = canvas->Find("TitlePage"))
    menu.menu_records = TitleButton(e, title, menu, "Records", "RECORDS", {260, 84}, {-260, -292},
                                    sprites.button, "OnRecordsPage");

  Node* page = BoardPage(e, "RecordsPage", canvas);
  menu.recordsPage = page;
  auto* records = page->AddComponent<RecordsPage>();
  menu.records = records;
  Label(e, "Caption", page, "RECORDS", {900, 50}, {0, 225}, 40, kGold, true);
  records->noRecordsTxt = Label(e, "NoRecords", page, "NO RECORDS", {800, 80}, {0, -40}, 44,
                                Color::White(), true);

  Node* table = Group(e, "Table", page, kFull, {0, 0});
  records->table = table;
  // The last matches, newest first.
  const char* heads[6] = {"DATE", "MATCH", "OVERS", "LEVEL", "RESULT", "YOUR SCORE"};
  const float x[6] = {-555, -340, -150, -70, 15, 120};
  const float w[6] = {125, 250, 70, 90, 80, 120};
  const TextAnchor L = TextAnchor::MiddleLeft, C = TextAnchor::MiddleCenter;
  float y = 192;
  for (int c = 0; c < 6; ++c)
    Cell(e, std::string("Head") + heads[c], table, heads[c], x[c], w[c], y, c < 2 ? L : C, kHeader,
         kFont, true);
  for (int r = 0; r < RecordsPage::kRows; ++r) {
    y -= kRow;
    Node* row = Group(e, "Match" + std::to_string(r + 1), table, {760, kRow}, {0, 0});
    RecordsPage::Row cells;
    engine::Text** slot[6] = {&cells.date, &cells.teams, &cells.overs, &cells.difficulty,
                              &cells.result, &cells.score};
    for (int c = 0; c < 6; ++c) *slot[c] = Cell(e, heads[c], row, "", x[c], w[c], y, c < 2 ? L : C);
    records->rows.push_back(cells);
  }

  // The bests, over every match ever recorded.
  Node* bests = Panel(e, "Bests", table, {420, 470}, {395, -40}, Color::Hex(0x12305e, 0.9f))->node();
  Label(e, "BestsCaption", bests, "BESTS", {400, 40}, {0, 208}, 30, kGold, true);
  struct Line {
    const char* caption;
    engine::Text** value;
  } lines[3] = {{"HIGHEST SCORE", &records->highestScoreTxt},
                {"BEST BOWLING", &records->bestBowlingTxt},
                {"MOST SIXES IN A MATCH", &records->mostSixesTxt}};
  float by = 165;
  for (const Line& l : lines) {
    Cell(e, l.caption, bests, l.caption, 0, 390, by, L, kHeader, kFont, true);
    // Two lines under its caption: a long name and team wrap rather than run into it.
    *l.value = Label(e, std::string(l.caption) + "Value", bests, "", {390, 2 * kRow},
                     {0, by - 1.5f * kRow - 3}, kFont, Color::White());
    (*l.value)->alignment = TextAnchor::UpperLeft;
    by -= 3 * kRow + 14;
  }
  Cell(e, "ByDifficulty", bests, "WINS AND LOSSES", 0, 390, by, L, kHeader, kFont, true);
  for (int d = 0; d < 3; ++d)
    records->difficultyTxt[static_cast<size_t>(d)] =
        Cell(e, "Difficulty" + std::to_string(d + 1), bests, "", 0, 390,
             by - (kRow + 3) * static_cast<float>(d + 1), L, Color::White(), kFont);
  records->tournamentsWonTxt = Cell(e, "TournamentsWon", bests, "", 0, 390,
                                    by - (kRow + 3) * 4.0f, L, Color::White(), kFont);

  // Under the bests, right of the list: WATCH plays the chosen match again where it was
  // recorded, SHARE gives a link that plays it, < and > choose among the matches with a replay.
  struct Control {
    const char* name;
    const char* caption;
    float x, width;
    const char* call;
    engine::Node** slot;
  } const controls[4] = {
      {"RecordPrevious", "<", 230, 84, "OnRecordPrevious", &records->previousButton},
      {"RecordWatch", "WATCH", 338, 120, "OnWatchSelected", &records->watchButton},
      {"RecordShare", "SHARE", 464, 120, "OnShareSelected", &records->shareButton},
      {"RecordNext", ">", 572, 84, "OnRecordNext", &records->nextButton}};
  for (const Control& c : controls) {
    engine::Button* button =
        MakeButton(e, c.name, table, c.caption, {c.width, 84}, {c.x, -300}, sprites.button);
    if (auto* caption = button->node()->Find("Text"))
      if (auto* t = caption->GetComponent<engine::Text>()) t->fontSize = std::min(t->fontSize, 26.0f);
    Wire(button, records, c.call);
    *c.slot = button->node();
    button->node()->SetActive(false);
  }
}

}  // namespace content::menu_scene
