// The result page's scorecard: its button on the result page and the page itself, with the
// scorecard of both innings, the wagon wheel and the run-rate worm, one view at a time.

#include "squad/scorecard_page.h"

#include <memory>
#include <string>

#include "content/art/match_pictures.h"
#include "content/scenes/squad/squad_scene.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_state/replay_request.h"
#include "squad/other_pages.h"

namespace content::squad_scene {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr int kBattingRows = 11;  // a whole side
constexpr int kBowlingRows = 8;   // more than any innings of the game's lengths has used
// Canvas units a line, and its text: 11 CSS pixels on a phone held sideways, the least a text
// is read at there.
constexpr float kRow = 23;
constexpr float kRowFont = 21;
constexpr float kThumb = 84;  // a tab's height, 44 CSS pixels on that phone
// Characters of the row font that fit the name and how-out columns (about 0.55 of the font
// size a character, measured on the embedded font's widest names).
constexpr int kNameChars = 13;
constexpr int kHowOutChars = 20;
constexpr int kWagonWheelPixels = 512;
constexpr Vec2 kWormSize{1000, 440};
const Color kHeader = Color::Hex(0x9fb4d8);

engine::Text* Cell(engine::Engine& e, const std::string& name, Node* row, const std::string& text,
                   float x, float width, float y, TextAnchor anchor, Color color = Color::White(),
                   float font = kRowFont, bool bold = false) {
  engine::Text* t = Label(e, name, row, text, {width, kRow}, {x, y}, font, color, bold);
  t->alignment = anchor;
  return t;
}

// One innings: title, batting with its header, extras and total, fall of wickets, bowling.
void InningsColumn(engine::Engine& e, Node* view, int i, ScorecardPage::InningsView& v) {
  Node* col = Group(e, "Innings" + std::to_string(i + 1), view, {620, 540}, {-320.0f + 640 * i, -25});
  v.title = Cell(e, "Title", col, "", 0, 610, 250, TextAnchor::MiddleLeft, kGold, 24, true);
  float y = 226;
  const TextAnchor L = TextAnchor::MiddleLeft, C = TextAnchor::MiddleCenter;
  const char* bat[7] = {"BATSMAN", "", "R", "B", "4s", "6s", "SR"};
  const float batX[7] = {-230, -32, 112, 152, 190, 226, 274};
  const float batW[7] = {150, 235, 40, 40, 36, 36, 60};
  for (int c = 0; c < 7; ++c)
    Cell(e, std::string("Head") + std::to_string(c), col, bat[c], batX[c], batW[c], y,
         c < 2 ? L : C, kHeader, kRowFont, true);
  for (int r = 0; r < kBattingRows; ++r) {
    y -= kRow;
    Node* row = Group(e, "Bat" + std::to_string(r + 1), col, {620, kRow}, {0, 0});
    ScorecardPage::BattingRow b;
    engine::Text** cells[7] = {&b.name, &b.howOut, &b.runs, &b.balls, &b.fours, &b.sixes,
                               &b.strikeRate};
    for (int c = 0; c < 7; ++c)
      *cells[c] = Cell(e, bat[c][0] ? bat[c] : "HowOut", row, "", batX[c], batW[c], y,
                       c < 2 ? L : C, c == 1 ? Color::Hex(0xc8d2e6) : Color::White());
    v.batting.push_back(b);
  }
  // What follows the batting moves up under the last batsman in (ScorecardPage::Show).
  Node* lower = Group(e, "Lower", col, {620, 540}, {0, 0});
  v.lower = lower;
  col = lower;
  y -= kRow * 1.2f;
  v.extras = Cell(e, "Extras", col, "", 0, 610, y, L, Color::White(), kRowFont, true);
  y -= kRow * 1.3f;
  v.fallOfWickets = Label(e, "FallOfWickets", col, "", {610, 2 * kRow}, {0, y}, kRowFont, kHeader);
  v.fallOfWickets->alignment = TextAnchor::UpperLeft;
  y -= kRow * 1.8f;
  const char* bowl[6] = {"BOWLER", "O", "R", "W", "NB", "ECON"};
  const float bowlX[6] = {-230, -20, 40, 100, 160, 240};
  const float bowlW[6] = {150, 50, 50, 50, 50, 80};
  for (int c = 0; c < 6; ++c)
    Cell(e, std::string("BowlHead") + std::to_string(c), col, bowl[c], bowlX[c], bowlW[c], y,
         c == 0 ? L : C, kHeader, kRowFont, true);
  for (int r = 0; r < kBowlingRows; ++r) {
    y -= kRow;
    Node* row = Group(e, "Bowl" + std::to_string(r + 1), col, {620, kRow}, {0, 0});
    ScorecardPage::BowlingRow b;
    engine::Text** cells[6] = {&b.name, &b.overs, &b.runs, &b.wickets, &b.noBalls, &b.economy};
    for (int c = 0; c < 6; ++c)
      *cells[c] = Cell(e, bowl[c], row, "", bowlX[c], bowlW[c], y, c == 0 ? L : C);
    v.bowling.push_back(b);
  }
}

void WagonWheelView(engine::Engine& e, Node* view, ScorecardPage& card) {
  auto texture = std::make_shared<engine::Texture>("WagonWheel", kWagonWheelPixels, kWagonWheelPixels);
  Node* picture = Group(e, "Picture", view, {500, 500}, {-220, -40});
  card.wagonWheel = picture->AddComponent<engine::RawImage>(texture);
  card.wagonWheel->raycastTarget = false;
  card.wagonWheelTitle = Label(e, "Title", view, "", {700, 36}, {260, 170}, 26, kGold, true);
  const int runs[4] = {1, 2, 4, 6};
  for (int i = 0; i < 4; ++i) {
    const float y = 100.0f - 50 * i;
    Panel(e, "Swatch" + std::to_string(runs[i]), view, {60, 8}, {110, y}, art::ShotColour(runs[i]));
    card.wagonWheelCounts[static_cast<size_t>(i)] =
        Cell(e, "Count" + std::to_string(runs[i]), view, "", 300, 300, y, TextAnchor::MiddleLeft,
             Color::White(), 22);
  }
  Label(e, "Note", view,
        "Each line runs from the striker to where a scoring shot was fielded, or to the rope "
        "for a four or a six. Bowler's end at the top.",
        {520, 130}, {330, -160}, kRowFont, kHeader)
      ->alignment = TextAnchor::UpperLeft;
}

void WormView(engine::Engine& e, Node* view, ScorecardPage& card) {
  auto texture = std::make_shared<engine::Texture>("Worm", static_cast<int>(kWormSize.x),
                                                   static_cast<int>(kWormSize.y));
  Node* picture = Group(e, "Picture", view, kWormSize, {40, -40});
  card.worm = picture->AddComponent<engine::RawImage>(texture);
  card.worm->raycastTarget = false;
  for (int i = 0; i < 12; ++i) {
    card.wormRunMarks.push_back(Cell(e, "Runs" + std::to_string(i), picture, "",
                                     -kWormSize.x / 2 - 30, 50, 0, TextAnchor::MiddleRight, kHeader,
                                     kRowFont));
    card.wormOverMarks.push_back(Cell(e, "Over" + std::to_string(i), picture, "", 0, 40,
                                      -kWormSize.y / 2 - 16, TextAnchor::MiddleCenter, kHeader,
                                      kRowFont));
  }
  Cell(e, "RunsCaption", picture, "RUNS", -kWormSize.x / 2 - 30, 80, kWormSize.y / 2 + 22,
       TextAnchor::MiddleCenter, kHeader, kRowFont, true);
  Cell(e, "OversCaption", picture, "OVERS", kWormSize.x / 2 - 40, 80, -kWormSize.y / 2 - 36,
       TextAnchor::MiddleCenter, kHeader, kRowFont, true);
  for (int i = 0; i < 2; ++i) {
    const float x = -420.0f + 360 * i;
    Panel(e, "Swatch" + std::to_string(i + 1), view, {40, 8}, {x, 225}, art::InningsColour(i));
    card.wormLegend[static_cast<size_t>(i)] =
        Cell(e, "Legend" + std::to_string(i + 1), view, "", x + 170, 290, 225,
             TextAnchor::MiddleLeft, Color::White(), 22, true);
  }
  card.wormTarget = Cell(e, "Target", view, "", 470, 260, 225, TextAnchor::MiddleLeft,
                         art::InningsColour(1), 22, true);
}

}  // namespace

void BuildScorecardPage(engine::Engine& e, Node* canvas, OtherPages& pages) {
  Node* holder = e.CreateNode("Scorecard", canvas);
  auto* card = holder->AddComponent<ScorecardPage>();
  pages.scorecard = card;
  card->nameChars = kNameChars;
  card->howOutChars = kHowOutChars;
  card->rowHeight = kRow;
  card->paintWagonWheel = [](engine::Texture& t, const std::vector<Scorecard::Shot>& shots) {
    art::PaintWagonWheel(t, shots);
  };
  card->paintWorm = [](engine::Texture& t, const Scorecard& c) { art::PaintWorm(t, c); };

  // The button sits in the result page's top bar and goes with the page.
  if (!pages.winObj.empty())
    if (Node* top = pages.winObj.front()->Find("Top"))
      MakeButton(e, "ScorecardBtn", top, "SCORECARD", {220, kThumb}, {510, 0}, kBlueButton,
                 [card] { card->Open(); });
  // The match's wickets, fours and sixes again, from its recording; the page comes back after.
  if (!pages.winObj.empty())
    MakeButton(e, "HighlightsBtn", pages.winObj.front(), "HIGHLIGHTS", {220, kThumb}, {510, 196},
               kBlueButton, [] { ReplayRequest::Ask(ReplayRequest::Kind::Highlights, 0); });

  // The page blocks everything under it; it is left by its close button or the back key.
  Node* page = Panel(e, "ScorecardPage", canvas, kFull, {0, 0}, Color::Hex(0x06101f));
  engine::FillParent(*page);
  page->SetActive(false);
  card->page = page;
  Node* bar = Panel(e, "Tabs", page, {1280, kThumb + 6}, {0, 315}, kPageColor);
  bar->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*bar, {0.5f, 1});
  const char* tabs[3] = {"SCORECARD", "WAGON WHEEL", "RUN RATE"};
  for (int i = 0; i < 3; ++i) {
    engine::Button* tab =
        MakeButton(e, std::string(tabs[i]) + "Tab", bar, tabs[i], {230, kThumb},
                   {-500.0f + 245 * i, 0}, kBarColor, [card, i] { card->ShowView(i); });
    card->tabs[static_cast<size_t>(i)] = tab->node();
  }
  MakeButton(e, "CloseBtn", bar, "CLOSE", {160, kThumb}, {540, 0}, kGreenButton,
             [card] { card->Close(); });
  card->matchTxt = Label(e, "Match", page, "", {1200, 28}, {0, 252}, 22, Color::White(), true);
  card->noRecordsTxt = Label(e, "NoRecords", page, "NO RECORDS", {800, 80}, {0, 0}, 44, kGold, true);

  for (int v = 0; v < 3; ++v)
    card->views[static_cast<size_t>(v)] =
        Group(e, std::string("View") + std::to_string(v), page, kFull, {0, 0});
  for (int i = 0; i < 2; ++i)
    InningsColumn(e, card->views[0], i, card->innings[static_cast<size_t>(i)]);
  WagonWheelView(e, card->views[1], *card);
  WormView(e, card->views[2], *card);
}

}  // namespace content::squad_scene
