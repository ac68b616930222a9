// The squad scene's canvas: the match preview, the two team sheets, the result page, the
// reward panel and the loading page.

#include "content/scenes/squad/squad_scene.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "squad/other_pages.h"
#include "squad/team_detail.h"

namespace content::squad_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// An odd count leaves the second column one short: (11 + 1) / 2 gives 6 rows, so slots 0 to 5
// stand on the left and 6 to 10 on the right.
constexpr int kSlots = 11;  // a full side
constexpr Vec2 kFlagSize{120, 80};
// A thumb's height, 44 CSS pixels on a phone held sideways (390 pixels for the canvas's 720).
constexpr float kThumb = 84;
// The team sheet: two columns of slots, each a thumb high, so a side fits above the buttons.
constexpr int kSheetRows = (kSlots + 1) / 2;
constexpr Vec2 kSlotSize{610, kThumb};
// A gap of 4 separates the rows: 84 + 4 makes a step of 88, and six steps make the sheet 528 high.
constexpr float kSlotStep = kThumb + 4;

// Makes a page as a reference-sized panel that is then stretched over its parent. It comes back
// inactive, so its caller can go on adding children while it is hidden, and it stays hidden until
// something activates it.
Node* Page(engine::Engine& e, const std::string& name, Node* canvas, Color color) {
  Node* page = Panel(e, name, canvas, kFull, {0, 0}, color);
  engine::FillParent(*page);
  page->SetActive(false);
  return page;
}

// A column of slots, one per player, each with name, role symbol, batting hand and skill bar.
TeamDetail* Sheet(engine::Engine& e, const std::string& name, Node* page, bool bowling) {
  Node* column = Group(e, name, page, {1240, kSlotStep * kSheetRows}, {0, 20});
  auto* sheet = column->AddComponent<TeamDetail>();
  // Set for the bowling sheet alone; the batting sheet keeps the default that TeamDetail gives
  // this field.
  if (bowling) sheet->detailOf = "Bowler";
  for (int i = 0; i < kSlots; ++i) {
    // The first six slots go left and the rest right, with 14 units between the columns: (610 +
    // 14) / 2 puts their centres at x -312 and 312.
    const float x = (i < kSheetRows ? -0.5f : 0.5f) * (kSlotSize.x + 14);
    // Rows are centred on the column, the first on top. Row 0 lies at 88 * 2.5 = 220 and row 5 at
    // -220; slot 10 is row 4 of the right column, at -132.
    const float y = kSlotStep * (0.5f * (kSheetRows - 1) - static_cast<float>(i % kSheetRows));
    Node* slot =
        Panel(e, "Slot" + std::to_string(i + 1), column, kSlotSize, {x, y}, TeamDetail::kAvailable);
    // The slot's own background doubles as the button's graphic. The listeners below capture i by
    // value, because the loop variable is gone by the time a tap arrives.
    auto* button = slot->AddComponent<engine::Button>();
    button->targetGraphic = slot->GetComponent<engine::Image>();
    if (bowling)
      button->onClick.AddSceneListener([sheet, i] { sheet->OnClickBowler(i); });
    else
      button->onClick.AddSceneListener([sheet, i] { sheet->OnClick(i); });
    TextAndImage t;
    // Offsets are from the centre of a slot reaching 305 to either side. The name takes -285 to
    // 45, the role symbol 58 to 102, the hand 110 to 230 and the skill bar 235 to 295, so widening
    // one means moving its neighbours.
    t.txt = Label(e, "Name", slot, "", {330, 40}, {-120, 0}, 26, Color::Black(), true);
    t.txt->alignment = engine::TextAnchor::MiddleLeft;
    t.img = Picture(e, "Role", slot, {44, 44}, {80, 0});
    t.styleTxt = Label(e, "Hand", slot, "", {120, 40}, {170, 0}, 22, Color::Hex(0x333333));
    Panel(e, "SkillBack", slot, {60, 14}, {265, 0}, Color::Hex(0x9aa3b5));
    // Has the same size and place as SkillBack, which shows through wherever the horizontal fill
    // stops short.
    t.skillValue = Picture(e, "Skill", slot, {60, 14}, {265, 0});
    t.skillValue->color = Color::Hex(0xf0a020);
    t.skillValue->fillMethod = engine::FillMethod::Horizontal;
    // The id, the entry's position in teamNameTxt and the index passed to the click handlers must
    // agree. Node names count from one, so "Slot1" is index 0.
    t.id = i;
    sheet->teamNameTxt.push_back(t);
  }
  return sheet;
}

// Shown over a sheet while the computer picks: says so, and keeps the player's taps off it.
Node* Indicator(engine::Engine& e, const std::string& name, Node* page, const std::string& text) {
  // The cover's image is fully transparent, so the sheet remains visible while the opponent's
  // picks go in.
  Node* cover = Panel(e, name, page, kFull, {0, 0}, Color::Clear());
  engine::FillParent(*cover);
  // The whole bottom band, opaque: while the opponent picks, the player's AUTO SELECT and PLAY
  // buttons there are covered rather than shown through the message.
  Node* strip = Panel(e, "Strip", cover, {1280, 96}, {0, -312}, kBarColor);
  strip->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*strip, {0.5f, 0});
  Label(e, "Text", strip, text, {1000, 50}, {0, 0}, 30, kGold, true);
  cover->SetActive(false);
  return cover;
}

// Adds the hint's strip and text, but no button or listener of its own.
void TapHint(engine::Engine& e, Node* page) {
  Node* strip = Panel(e, "TapToContinue", page, {420, 44}, {0, -335}, Color::Hex(0x000000, 0.6f));
  engine::Pin(*strip, {0.5f, 0});
  Label(e, "Text", strip, "TAP TO CONTINUE", {400, 40}, {0, 0}, 26, Color::White(), true);
}

}  // namespace

// Builds the preview with its flags and value texts still blank, and hands their pointers to the
// controller, which needs them to fill the page in.
void BuildPreviewPage(engine::Engine& e, Node* canvas, OtherPages& pages) {
  // See-through in the middle, where the two captains stand.
  Node* page = Page(e, "VsPage", canvas, Color::Clear());
  // Goes to the front, so the page is vsObj[0] even though the captains' group was pushed earlier,
  // when the figures were built.
  pages.vsObj.insert(pages.vsObj.begin(), page);
  Node* top = Panel(e, "Top", page, {1280, 80}, {0, 320}, kPageColor);
  top->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*top, {0.5f, 1});
  Label(e, "Title", top, "MATCH PREVIEW", {600, 60}, {0, 0}, 40, kGold, true);
  // Side 0 is the player's team, at negative x like its captain's figure; side 1 is the opponent.
  // Both blocks share one layout and differ in the fields they are stored in.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -450.0f : 450.0f;
    Node* block =
        Panel(e, side == 0 ? "Yours" : "Opponent", page, {320, 260}, {x, 110}, kPageColor);
    engine::Image* flag = Picture(e, "Flag", block, kFlagSize, {0, 65});
    engine::Text* country =
        Label(e, "Country", block, "", {300, 44}, {0, -10}, 32, Color::White(), true);
    Label(e, "CaptainCaption", block, "CAPTAIN", {300, 24}, {0, -52}, 22, kGold);
    engine::Text* captain = Label(e, "Captain", block, "", {300, 34}, {0, -85}, 24);
    if (side == 0) {
      pages.yourFlag_VS = flag;
      pages.yourCountry_VS = country;
      pages.yourCaptain_VS = captain;
    } else {
      pages.yppFlag_VS = flag;
      pages.oppCountry_VS = country;
      pages.oppCaptain_VS = captain;
    }
  }
  Label(e, "Vs", page, "VS", {200, 100}, {0, 180}, 80, kGold, true);
  Node* bottom = Panel(e, "Settings", page, {1280, 110}, {0, -250}, kPageColor);
  bottom->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*bottom, {0.5f, 0});
  const char* captions[4] = {"OVERS", "DIFFICULTY", "STADIUM", "PITCH"};
  // Addresses of the controller's fields, so the loop can store each new label straight into its
  // field. The order must match the captions: swapping two entries here alone would show the overs
  // under DIFFICULTY.
  engine::Text** values[4] = {&pages.oversTxt_VS, &pages.difficulty_VS, &pages.stadium_VS,
                              &pages.pitch_VS};
  for (int i = 0; i < 4; ++i) {
    // Four columns 320 apart, at -480, -160, 160 and 480. Labels 300 wide leave 20 between them
    // and stay inside the 1280 of the bar.
    const float x = -480.0f + 320.0f * i;
    Label(e, std::string(captions[i]) + "Caption", bottom, captions[i], {300, 30}, {x, 25}, 22,
          kGold);
    *values[i] = Label(e, captions[i], bottom, "", {300, 44}, {x, -18}, 32, Color::White(), true);
  }
  TapHint(e, page);
}

// Builds both team sheets from one layout, batting first and then bowling. The flag `bowling`
// picks the node names, the handlers and the controller fields, so a change to the layout reaches
// both pages.
void BuildSelectionPages(engine::Engine& e, Node* canvas, OtherPages& pages) {
  for (int which = 0; which < 2; ++which) {
    const bool bowling = which == 1;
    Node* page = Page(e, bowling ? "BowlerSelection" : "BatsmanSelection", canvas, kPageColor);
    Node* top = Panel(e, "Top", page, {1280, 70}, {0, 325}, kBarColor);
    top->GetComponent<engine::RectTransform>()->fill.x = true;
    engine::Pin(*top, {0.5f, 1});
    engine::Text* header = Label(e, "Header", top, "", {700, 56}, {0, 0}, 34, kGold, true);
    engine::Image* flag = Picture(e, "Flag", top, {84, 56}, {-560, 0});
    TeamDetail* sheet = Sheet(e, bowling ? "BowlerSheet" : "BatsmanSheet", page, bowling);
    // The PLAY listener runs long after this function has returned, so it keeps a copy of this
    // pointer. The controller has to live as long as the button.
    OtherPages* controller = &pages;
    // AUTO SELECT acts on the sheet directly, while PLAY goes through the controller. Two lambdas
    // have different types, so both arms of the conditional are wrapped in std::function to give
    // it one common type.
    engine::Button* autoSelect =
        MakeButton(e, "AutoSelect", page, "AUTO SELECT", {260, kThumb}, {-220, -312}, kBlueButton,
                   bowling ? std::function<void()>([sheet] { sheet->SelectYourSelfBowler(); })
                           : std::function<void()>([sheet] { sheet->SelectYourSelfBatsMan(); }));
    engine::Button* play = MakeButton(
        e, "Play", page, "PLAY", {260, kThumb}, {220, -312}, kGreenButton,
        bowling ? std::function<void()>([controller] { controller->OnSelectBowler(); })
                : std::function<void()>([controller] { controller->OnSelectBatsman(); }));
    engine::Pin(*autoSelect->node(), {0.5f, 0});
    engine::Pin(*play->node(), {0.5f, 0});
    // Made after the sheet and the buttons, since it has to lie over them to cover them.
    Node* indicator = Indicator(e, bowling ? "OpponentSelectingBowler" : "OpponentSelectingBatsMan",
                                page, "OPPONENT IS SELECTING...");
    if (bowling) {
      pages.bowlerSelection = page;
      pages.bowlerSelectTeamPageHeader = header;
      pages.bowlerFlag = flag;
      pages.bowlerTeamDetail = sheet;
      pages.opponentSelectingBowler = indicator;
    } else {
      pages.batsmanSelection = page;
      pages.batsManSelectTeamPageHeader = header;
      pages.batsManFlag = flag;
      pages.batsmanTeamDetail = sheet;
      pages.opponentSelectingBatsMan = indicator;
    }
  }
}

// Builds the result page, the reward panel and the loading page, all of them hidden at first.
void BuildResultPages(engine::Engine& e, Node* canvas, OtherPages& pages) {
  Node* result = Page(e, "ResultPage", canvas, Color::Clear());
  // Put ahead of the winner's figure group, which is already in the list, so the page is
  // winObj[0].
  pages.winObj.insert(pages.winObj.begin(), result);
  Node* top = Panel(e, "Top", result, {1280, 120}, {0, 300}, kPageColor);
  top->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*top, {0.5f, 1});
  // Shifted 60 to the right to clear the flag: the text spans -340 to 460 and the flag -530 to
  // -410.
  pages.winnerCountryTxt = Label(e, "Winner", top, "", {800, 64}, {60, 18}, 52, kGold, true);
  pages.winnerMarginTxt = Label(e, "Margin", top, "", {800, 36}, {60, -36}, 28, Color::White(), true);
  pages.winnerFlag = Picture(e, "Flag", top, kFlagSize, {-470, 0});
  Node* facts = Panel(e, "Facts", result, {1280, 130}, {0, -240}, kPageColor);
  facts->GetComponent<engine::RectTransform>()->fill.x = true;
  engine::Pin(*facts, {0.5f, 0});
  const char* captions[3] = {"CAPTAIN", "SCORE", "REWARD"};
  // Same scheme as on the preview page: entry i receives the label under captions[i], so both
  // arrays must keep one order.
  engine::Text** values[3] = {&pages.winnerCaptainTxt, &pages.winnerScoreTxt,
                              &pages.winnerRewardTxt};
  for (int i = 0; i < 3; ++i) {
    const float x = -400.0f + 400.0f * i;
    Label(e, std::string(captions[i]) + "Caption", facts, captions[i], {360, 30}, {x, 30}, 22,
          kGold);
    *values[i] = Label(e, captions[i], facts, "", {360, 50}, {x, -15}, 36, Color::White(), true);
  }
  TapHint(e, result);

  // The reward panel dims and blocks the page under it: it is left only by its buttons.
  Node* panel = Page(e, "RewardPanel", canvas, Color::Hex(0x000000, 0.6f));
  pages.rewardPanel = panel;
  Node* box = Panel(e, "Box", panel, {640, 440}, {0, 0}, kPageColor);
  Label(e, "Title", box, "YOUR REWARD", {600, 60}, {0, 170}, 40, kGold, true);
  Label(e, "CoinsCaption", box, "COINS", {300, 30}, {0, 118}, 22, kGold);
  pages.rewardTxt = Label(e, "Reward", box, "", {400, 70}, {0, 70}, 60, Color::White(), true);
  OtherPages* controller = &pages;
  MakeButton(e, "Claim", box, "CLAIM", {260, kThumb}, {-150, -50}, kGreenButton,
             [controller] { controller->OnClaim(); });
  // The caption starts empty because its text is stored below as reward2XTxt, for the controller
  // to fill.
  engine::Button* twice = MakeButton(e, "Claim2X", box, "", {260, kThumb}, {150, -50}, kBlueButton,
                                     [controller] { controller->OnClaim2X(); });
  // Hangs just above its button: the button's top edge is 42 from its centre, and this label spans
  // 44 to 68.
  Label(e, "VideoCaption", twice->node(), "WATCH VIDEO FOR", {250, 24}, {0, 56}, 21, kGold);
  // Depends on the child name "Caption" that MakeButton gives its label; renaming it there would
  // break this lookup.
  pages.reward2XTxt = twice->node()->Find("Caption")->GetComponent<engine::Text>();
  // The 1000 is plain caption text, not tied to what OnWatchToGetCoins pays, so the two have to be
  // changed together.
  MakeButton(e, "WatchToGetCoins", box, "WATCH VIDEO: +1000 COINS", {540, kThumb}, {0, -160},
             kBarColor, [controller] { controller->OnWatchToGetCoins(); });

  pages.loadingPage = Page(e, "LoadingPage", canvas, Color::Hex(0x05070d));
  Label(e, "Loading", pages.loadingPage, "LOADING...", {600, 80}, {0, 0}, 48, Color::White(), true);
}

}  // namespace content::squad_scene
