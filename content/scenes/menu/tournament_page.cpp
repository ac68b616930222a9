// The menu's tournament page and its button on the title page. Laid out for a phone held
// sideways: at 844 x 390 CSS pixels a canvas unit is about 0.54 of a pixel, so every button is
// at least 84 units tall (45 pixels) and every text at least 21 units (11 pixels).

#include <initializer_list>
#include <string>

#include "content/art/menu_art.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"

namespace content::menu_scene {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Rows, arrows and tabs share this height, so the vertical steps between stacked buttons must stay
// above 84.
constexpr float kButtonHeight = 84;
constexpr float kText = 24;
constexpr float kSmall = 22;
// The content's column, left of the next match and its buttons.
constexpr float kContentX = -230;
// The right column's centre. Its widest part, the 420 wide progress group, spans 200 to 620, clear
// of the fixture rows, which end at 155.
constexpr float kRightX = 410;

// Makes an empty label for the page to fill in later. The box is 6 units taller than the font, so
// kSmall gives a height of 28, and the anchor is set afterwards on the label itself.
engine::Text* Cell(engine::Engine& e, const std::string& name, Node* parent, float x, float y,
                   float width, TextAnchor anchor, float font = kSmall,
                   Color color = Color::White(), bool bold = false) {
  engine::Text* t = Label(e, name, parent, "", {width, font + 6}, {x, y}, font, color, bold);
  t->alignment = anchor;
  return t;
}

// Makes a button and wires it to the tournament page rather than to the menu. A null face falls
// back to the menu's ordinary button sprite, so callers name a face only for the yellow and gray
// buttons.
engine::Button* Button(engine::Engine& e, const std::string& name, Node* parent,
                       const std::string& caption, Vec2 size, Vec2 at, TournamentPage* page,
                       const std::string& call, engine::MessageArg arg = {},
                       std::shared_ptr<engine::Sprite> face = nullptr) {
  engine::Button* b =
      MakeButton(e, name, parent, caption, size, at, face ? face : art::GetMenuSprites().button);
  Wire(b, page, call, arg);
  return b;
}

// A node's name from its parts, "G0L1C2" (appended, not added: GCC 12 warns wrongly of
// overlapping copies in a chain of string additions).
std::string Name(std::initializer_list<std::string> parts) {
  std::string name;
  for (const std::string& p : parts) name += p;
  return name;
}

// Works because MakeButton adds the Button to the node that already carries its face Image.
engine::Image* FaceOf(engine::Button* b) {
  return b->node()->GetComponent<engine::Image>();
}

// Fills the group where a tournament is chosen: team, overs and level. The captions of the two
// choice rows stand at the left, with their buttons running to the right on the same y.
void BuildSetup(engine::Engine& e, Node* page, TournamentPage* t) {
  Node* setup = Group(e, "Setup", page, kFull, {0, 0});
  t->setup = setup;
  Label(e, "TeamCaption", setup, "YOUR TEAM", {400, 34}, {0, 120}, 26, kHeader, true);
  Button(e, "TeamPrevious", setup, "<", {100, kButtonHeight}, {-300, 60}, t, "OnTeamPrevious");
  t->teamTxt = Label(e, "Team", setup, "", {440, 60}, {0, 60}, 36, Color::White(), true);
  Button(e, "TeamNext", setup, ">", {100, kButtonHeight}, {300, 60}, t, "OnTeamNext");

  Label(e, "OversCaption", setup, "OVERS", {180, 34}, {-440, -45}, 26, kHeader, true);
  // The button passes the number of overs itself, not its index: the third one sends 10. Centres
  // run -250, -110, 30 and 170, leaving 20 units between buttons 120 wide.
  const int overs[4] = {2, 5, 10, 20};
  for (int i = 0; i < 4; ++i)
    t->oversFaces[static_cast<size_t>(i)] = FaceOf(
        Button(e, Name({"Overs", std::to_string(overs[i])}), setup, std::to_string(overs[i]),
               {120, kButtonHeight}, {-250.0f + 140 * i, -45}, t, "OnOvers", overs[i]));
  Label(e, "LevelCaption", setup, "LEVEL", {180, 34}, {-440, -145}, 26, kHeader, true);
  const char* levels[3] = {"EASY", "MEDIUM", "HARD"};
  // Levels are sent counting from 1, so EASY is 1 and HARD is 3, while levelFaces is indexed from
  // 0.
  for (int i = 0; i < 3; ++i)
    t->levelFaces[static_cast<size_t>(i)] =
        FaceOf(Button(e, Name({"Level", levels[i]}), setup, levels[i], {200, kButtonHeight},
                      {-210.0f + 220 * i, -145}, t, "OnLevel", i + 1));
  Button(e, "StartBtn", setup, "START", {300, 90}, {0, -255}, t, "OnStart", {},
         art::GetMenuSprites().yellow);
}

// Lays out one round at a time: its title between two arrows, and under it a fixed set of rows
// that the page fills. The arrows' inner edges are at -523 and 63, just outside the title's 560
// units.
void BuildFixtures(engine::Engine& e, Node* hub, TournamentPage* t) {
  Node* view = Group(e, "Fixtures", hub, kFull, {0, 0});
  t->fixturesView = view;
  Button(e, "RoundPrevious", view, "<", {84, kButtonHeight}, {kContentX - 335, 55}, t,
         "OnRoundPrevious");
  t->roundTxt = Label(e, "Round", view, "", {560, 36}, {kContentX, 55}, 26, kGold, true);
  Button(e, "RoundNext", view, ">", {84, kButtonHeight}, {kContentX + 335, 55}, t, "OnRoundNext");
  // Rows step down by 88 for buttons 84 tall, so 4 units part them: the first is at -40, the
  // second at -128. The empty caption leaves out the button's own label, since two cells take its
  // place, and the row's index from 0 is the click's argument.
  for (int r = 0; r < TournamentPage::kFixtureRows; ++r) {
    engine::Button* row = Button(e, Name({"Fixture", std::to_string(r + 1)}), view, "",
                                 {770, kButtonHeight}, {kContentX, -40.0f - 88 * r}, t, "OnFixtureRow", r);
    // A reference, so the pointers set below land in the page's own array.
    TournamentPage::FixtureRow& cells = t->rows[static_cast<size_t>(r)];
    cells.node = row->node();
    cells.match = Cell(e, "Match", row->node(), 0, 16, 780, TextAnchor::MiddleCenter, kText,
                       Color::White(), true);
    cells.result = Cell(e, "Result", row->node(), 0, -18, 780, TextAnchor::MiddleCenter, kSmall,
                        kGold);
  }
}

void BuildTable(engine::Engine& e, Node* hub, TournamentPage* t) {
  Node* view = Group(e, "Table", hub, kFull, {0, 0});
  t->tableView = view;
  const float x[6] = {-230, -60, 10, 80, 160, 270};  // from the content's centre
  const float w[6] = {300, 60, 60, 60, 80, 120};
  for (int g = 0; g < 2; ++g)
    for (int line = 0; line < 6; ++line) {
      // The first group runs from 70 down to -85 and the second from -130 down to -285, so a
      // taller step or another line would soon close the 45 units between them.
      const float y = (g == 0 ? 70.0f : -130.0f) - 31 * line;
      for (int c = 0; c < 6; ++c) {
        // Only the first column is aligned left, the others are centred under their headings. Text
        // starts empty in every cell, headings included.
        engine::Text* cell = Cell(e, Name({"G", std::to_string(g), "L", std::to_string(line), "C",
                                               std::to_string(c)}),
                                  view, kContentX + x[c], y, w[c],
                                  c == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
                                  kSmall, line == 0 ? kHeader : Color::White(), line == 0);
        t->table[static_cast<size_t>(g)][static_cast<size_t>(line)][static_cast<size_t>(c)] = cell;
      }
    }
}

// Draws the two semi-finals at the left, the final at the right halfway between them in height,
// and the lines that join them. The boxes' order in the array is first semi-final, second
// semi-final, final.
void BuildBracket(engine::Engine& e, Node* hub, TournamentPage* t) {
  Node* view = Group(e, "Bracket", hub, kFull, {0, 0});
  t->bracketView = view;
  const Color box = Color::Hex(0x12305e, 0.95f), line = kHeader;
  const Vec2 at[3] = {{kContentX - 200, 0}, {kContentX - 200, -200}, {kContentX + 200, -100}};
  const char* names[3] = {"SemiFinal1", "SemiFinal2", "Final"};
  for (int i = 0; i < 3; ++i) {
    Node* b = Panel(e, names[i], view, {340, 150}, at[i], box)->node();
    t->bracket[static_cast<size_t>(i)] = Label(e, "Text", b, "", {330, 140}, {0, 0}, kSmall);
  }
  Panel(e, "Line1", view, {60, 4}, {kContentX, 0}, line);
  Panel(e, "Line2", view, {60, 4}, {kContentX, -200}, line);
  // The upright stands on the final's left edge. Its height is 204 rather than 200 so that it
  // covers the full thickness of both level lines, from 2 to -202.
  Panel(e, "Line3", view, {4, 204}, {kContentX + 30, -100}, line);
  // Just under the final's box, which ends at -175, while this label starts at -190.
  t->championTxt = Label(e, "Champion", view, "", {380, 40}, {kContentX + 200, -210}, 28, kGold, true);
}

// Lays out a scorecard as two columns of text, one for each inning, under a title and a BACK
// button. The first line of each column is its gold heading.
void BuildCard(engine::Engine& e, Node* hub, TournamentPage* t) {
  Node* view = Group(e, "Card", hub, kFull, {0, 0});
  t->cardView = view;
  t->cardTitleTxt = Cell(e, "Title", view, kContentX - 60, 65, 620, TextAnchor::MiddleLeft,
                         kSmall, kGold, true);
  Button(e, "CardBack", view, "BACK", {150, kButtonHeight}, {kContentX + 320, 65}, t, "OnCardBack");
  // Columns are 390 wide and 400 apart, centred at -405 and -5, so 10 units part them. Lines step
  // down by 22 from 18, and the names count from 1: "I2L1" is card[1][0].
  for (int inning = 0; inning < 2; ++inning)
    for (int i = 0; i < TournamentPage::kCardLines; ++i)
      t->card[static_cast<size_t>(inning)][static_cast<size_t>(i)] =
          Cell(e, Name({"I", std::to_string(inning + 1), "L", std::to_string(i + 1)}), view,
               kContentX - 175 + 400 * inning, 18.0f - 22 * i, 390, TextAnchor::MiddleLeft, 21,
               i == 0 ? kGold : Color::White(), i == 0);
}

// Shows the winner: a trophy put together from plain panels at the left, with the team's name and
// a line of text beside it.
void BuildCup(engine::Engine& e, Node* hub, TournamentPage* t) {
  Node* view = Group(e, "Cup", hub, kFull, {0, 0});
  t->cupView = view;
  // The cup, in gold: bowl, handles, stem and base.
  Node* cup = Group(e, "Trophy", view, {260, 260}, {kContentX - 260, -90});
  // The parts are placed from the trophy's centre and meet by their sizes: the bowl's bottom is at
  // 50 - 60 = -10, where the stem's top is, and the stem's foot at -80 reaches into the base.
  // Resizing one part means moving its neighbours.
  Panel(e, "Bowl", cup, {150, 120}, {0, 50}, kGold);
  Panel(e, "Rim", cup, {180, 18}, {0, 116}, kGold);
  Panel(e, "HandleLeft", cup, {26, 80}, {-92, 56}, kGold);
  Panel(e, "HandleRight", cup, {26, 80}, {92, 56}, kGold);
  Panel(e, "Stem", cup, {34, 70}, {0, -45}, kGold);
  Panel(e, "Base", cup, {140, 28}, {0, -90}, Color{0.75f, 0.6f, 0.1f, 1});
  Label(e, "Champions", view, "CHAMPIONS", {520, 50}, {kContentX + 140, 20}, 40, kGold, true);
  t->cupTeamTxt = Label(e, "Team", view, "", {520, 60}, {kContentX + 140, -45}, 44,
                        Color::White(), true);
  t->cupLineTxt = Label(e, "Line", view, "", {540, 70}, {kContentX + 140, -130}, kSmall);
}

// Builds what shows during and after a tournament: tabs and five views in the left column, the
// next match, progress and main buttons in the right, and the question box over it all.
void BuildHub(engine::Engine& e, Node* page, TournamentPage* t) {
  Node* hub = Group(e, "Hub", page, kFull, {0, 0});
  t->hub = hub;
  const char* tabs[3] = {"FIXTURES", "TABLE", "BRACKET"};
  // The tab's index from 0 is both its argument and its place in tabFaces. Centres are -470, -225
  // and 20, with 15 units between tabs 230 wide.
  for (int i = 0; i < 3; ++i)
    t->tabFaces[static_cast<size_t>(i)] =
        FaceOf(Button(e, Name({"Tab", tabs[i]}), hub, tabs[i], {230, kButtonHeight},
                      {kContentX - 240.0f + 245 * i, 128}, t, "OnTab", i));
  // The views lie in the same area below the tabs, and each builder stores its root in the page so
  // that it can be switched on and off by itself.
  BuildFixtures(e, hub, t);
  BuildTable(e, hub, t);
  BuildBracket(e, hub, t);
  BuildCard(e, hub, t);
  BuildCup(e, hub, t);

  t->nextTxt = Label(e, "Next", hub, "", {400, 90}, {kRightX, 125}, 26, Color::White(), true);
  t->playBtn = Button(e, "PlayBtn", hub, "PLAY", {300, 90}, {kRightX, 20}, t, "OnPlay", {},
                      art::GetMenuSprites().yellow)
                   ->node();
  Node* progress = Group(e, "Progress", hub, {420, 90}, {kRightX, -95});
  t->progress = progress;
  t->progressTxt = Label(e, "Text", progress, "", {420, 30}, {0, 22}, kSmall);
  Panel(e, "Bar", progress, {380, 28}, {0, -18}, Color::Hex(0x061226, 1));
  // The fill has the bar's exact size and place, so at an amount of 1 it covers the bar and at 0.5
  // half of its width. It starts at 0, which shows the bar empty.
  t->progressFill = Panel(e, "Fill", progress, {380, 28}, {0, -18}, Color{0.3f, 0.8f, 0.35f, 1});
  t->progressFill->fillMethod = engine::FillMethod::Horizontal;
  t->progressFill->fillAmount = 0;
  t->abandonBtn = Button(e, "AbandonBtn", hub, "ABANDON", {300, kButtonHeight}, {kRightX, -235},
                         t, "OnAbandon", {}, art::GetMenuSprites().gray)
                      ->node();
  // Takes the same place as ABANDON, so only one of the two can be shown at a time without
  // covering the other.
  t->newBtn = Button(e, "NewBtn", hub, "NEW TOURNAMENT", {360, kButtonHeight}, {kRightX, -235}, t,
                     "OnNewTournament")
                  ->node();

  // The question before a tournament is thrown away, over the whole page.
  Node* confirm = Panel(e, "Confirm", page, kFull, {0, 0}, Color{0, 0, 0, 0.6f})->node();
  t->confirm = confirm;
  // The box hangs from the dark full-size panel, so switching that one node shows or hides the
  // whole question.
  Node* box = Panel(e, "Box", confirm, {640, 300}, {0, 0}, Color::White(), art::GetMenuSprites().panel)->node();
  Label(e, "Question", box, "ABANDON THIS TOURNAMENT?", {600, 50}, {0, 70}, 32, kGold, true);
  Label(e, "Detail", box, "Its results are lost; your records stay.", {600, 34}, {0, 20}, kSmall);
  Button(e, "YesBtn", box, "YES", {200, kButtonHeight}, {-130, -80}, t, "OnAbandonYes");
  Button(e, "NoBtn", box, "NO", {200, kButtonHeight}, {130, -80}, t, "OnAbandonNo");
  // Hidden here because the question belongs to the page, not the hub: hiding the hub would not
  // hide it, and it is not among the views that BuildTournamentPage switches off.
  confirm->SetActive(false);
}

}  // namespace

// Adds the title page's button if that page is already on the canvas, then builds the tournament
// page and gives the menu its node and controller. Without a title page only the button is left
// out.
void BuildTournamentPage(engine::Engine& e, Node* canvas, Menu& menu) {
  const art::MenuSprites& sprites = art::GetMenuSprites();
  // Under the challenge, clear of the captain and of CONTINUE.
  if (Node* title = canvas->Find("TitlePage"))
    menu.menu_tournament = TitleButton(e, title, menu, "Tournament", "TOURNAMENT", {280, 84},
                                       {440, 192}, sprites.button, "OnTournamentPage");

  Node* page = BoardPage(e, "TournamentPage", canvas);
  menu.tournamentPage = page;
  // The controller must exist before the builders run, since they store nodes in its fields and
  // wire their buttons to it.
  auto* t = page->AddComponent<TournamentPage>();
  menu.tournament = t;
  t->selectedFace = sprites.yellow;
  t->normalFace = sprites.button;
  Label(e, "Caption", page, "TOURNAMENT", {900, 50}, {0, 232}, 40, kGold, true);
  t->subtitleTxt = Label(e, "Subtitle", page, "", {1000, 30}, {0, 193}, kText, kHeader, true);
  BuildSetup(e, page, t);
  // Must come before the loop below, which reads the view pointers this call fills. The setup
  // group is not in that loop and stays active.
  BuildHub(e, page, t);
  // One view shows at a time (the page's show step picks it): built hidden, none lies over another.
  for (Node* view : {t->hub, t->fixturesView, t->tableView, t->bracketView, t->cardView, t->cupView})
    view->SetActive(false);
}

}  // namespace content::menu_scene
