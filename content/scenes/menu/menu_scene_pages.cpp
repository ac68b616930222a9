// The menu's canvas pages. Every page but the title starts where its hide step leaves it: the
// match page off to the left, the later pages off to the right, the settings page at scale
// zero, the top bar above the screen.

#include <string>

#include "content/art/menu_art.h"
#include "content/scenes/menu/menu_scene.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "content/scenes/pop_up_panel.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/auto_replay_switch.h"
#include "menu/menu.h"
#include "presentation/rating_handler.h"
#include "presentation/sound_on_off.h"
#include "squad/team_detail.h"

namespace content::menu_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Black at 60 percent, spread over the full canvas behind the free-coins offer, the quit question
// and the rating box, so the page below stays visible but recedes.
constexpr Color kDim{0, 0, 0, 0.6f};
// The least a button measures either way: 44 CSS pixels on a phone held sideways, whose 390
// pixels of height hold the canvas's 720 units.
constexpr Vec2 kThumb{84, 84};
constexpr Color kTossPanel = Color::Hex(0x1d4180);

// A short name for the shared sprite set, as nearly every builder below picks pictures from it.
const art::MenuSprites& S() {
  return art::GetMenuSprites();
}

// Captions sit just below the top bar (90 units along the top edge).
void Caption(engine::Engine& e, Node* page, const std::string& text, float y = 235) {
  // At the default height the label spans 205 to 265, and the bar's lower edge is at 360 - 90 =
  // 270, which leaves 5 units between them.
  Label(e, "Caption", page, text, {900, 60}, {0, y}, 44, kGold, true);
}

// Makes one choice of a group and wires it to pass `value` to the operation. The returned slot
// holds the button's own image and text, so Menu can restyle the chosen one. It relies on
// MakeButton giving the button an Image and a child named "Text", as both are used at once.
TextAndImage Option(engine::Engine& e, Node* parent, const std::string& name,
                    const std::string& caption, Vec2 size, Vec2 at, Menu& menu,
                    const std::string& op, int value) {
  engine::Button* b = MakeButton(e, name, parent, caption, size, at, S().gray);
  Wire(b, &menu, op, value);
  TextAndImage slot;
  slot.img = b->node()->GetComponent<engine::Image>();
  slot.txt = b->node()->Find("Text")->GetComponent<engine::Text>();
  return slot;
}

}  // namespace

// The bar's right side is packed tightly: the coin icon ends at 384, the count runs from 390 to
// 550, and the plus button from 548 to 632 of the 640 units to the edge. A wider count or button
// needs the others moved.
void BuildTopBar(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* bar = e.CreateNode("TopBar", canvas);
  bar->AddComponent<engine::RectTransform>(Vec2{1280, 90}, Vec2{0.5f, 1}, Vec2{0.5f, 1})->fill.x =
      true;
  bar->localPosition = {0, 385, 0};  // hidden above the screen while the title page shows
  bar->AddComponent<engine::Image>(nullptr, Color::Hex(0x0d2d5a, 0.85f));
  menu.topBar = bar;
  Panel(e, "CoinIcon", bar, {48, 48}, {360, 0}, Color::White(), S().coin);
  menu.coinsTxt = Label(e, "CoinsTxt", bar, "0", {160, 50}, {470, 0}, 32, kGold, true);
  Wire(MakeButton(e, "PlusBtn", bar, "+", kThumb, {590, 0}, S().button), &menu, "OnPlus");
  engine::Button* video =
      MakeButton(e, "RewardVideoBtn", bar, "FREE COINS", {240, kThumb.y}, {-510, 0}, S().yellow);
  Wire(video, &menu, "OnWatchToGetCoins");
  // Menu keeps the node rather than the button, so it can switch the whole offer on and off.
  menu.rewardVideoBtn = video->node();
}

// Places the logo and the buttons and stores them in Menu one by one, so each can be moved or
// hidden by itself. The game's name is a child of the logo and goes wherever the logo goes.
void BuildTitlePage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Group(e, "TitlePage", canvas, kFull, {0, 0});
  engine::FillParent(*page);
  engine::Image* logo = Panel(e, "Logo", page, {520, 260}, {-260, 170}, Color::White(), S().logo);
  Label(e, "Name", logo->node(), "FIELD DAY CRICKET", {520, 60}, {0, -150}, 44, kGold, true);
  menu.menu_Title = logo->node();
  menu.menu_playBtn = TitleButton(e, page, menu, "Play", "PLAY", {300, 100}, {-260, -80},
                                  S().button, "OnPlayAtMenu");
  menu.menu_moreGames = TitleButton(e, page, menu, "MoreGames", "MORE GAMES", {260, kThumb.y},
                                    {-260, -190}, S().button, "OnMoreGames");
  // Beside the captain, under his feet; hidden unless a match is kept.
  menu.menu_continue = TitleButton(e, page, menu, "Continue", "CONTINUE", {340, 90}, {330, -230},
                                   S().yellow, "OnContinue");
  // The score is a child of the CONTINUE button, so it hides and shows with it. At y -72 its top
  // edge is at -50, just clear of the button's lower edge at -45.
  menu.continueScoreTxt =
      Label(e, "Score", menu.menu_continue, "", {420, 44}, {0, -72}, 28, kGold, true);
  menu.setting_Title = TitleButton(e, page, menu, "Settings", "SET", {90, 90}, {-560, -290},
                                   S().button, "OnSettingsPage");
}

// The page stays active while hidden and is merely scaled to zero, so showing it means scaling it
// up again, not activating it. The two switches answer to components on their own buttons; the
// rest of the buttons call Menu.
void BuildSettingsPage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Group(e, "SettingsPage", canvas, kFull, {0, 0});
  engine::FillParent(*page);
  page->localScale = Vec3::Zero();
  menu.settingPage = page;
  Node* box = Panel(e, "Box", page, {640, 420}, {0, 0}, Color::White(), S().panel)->node();
  Label(e, "Caption", box, "SETTINGS", {600, 60}, {0, 160}, 40, kGold, true);
  Label(e, "SoundCaption", box, "SOUND", {200, 50}, {-120, 80}, 30);
  engine::Button* sound = MakeButton(e, "SoundSwitch", box, "", {90, 90}, {100, 80}, S().soundOn);
  // The switch sits on the button it serves and gets both pictures here, since it has to swap them
  // itself. The tap goes to this component and not to Menu.
  auto* sw = sound->node()->AddComponent<SoundOnOff>();
  sw->onTexture = S().soundOn;
  sw->OffTexture = S().soundOff;
  Wire(sound, sw, "SwitchSound");
  // Whether the last ball's replay comes by itself after a wicket or a six.
  Label(e, "AutoReplayCaption", box, "AUTO REPLAY", {260, 50}, {-120, -15}, 30);
  engine::Button* replay =
      MakeButton(e, "AutoReplaySwitch", box, "OFF", {130, kThumb.y}, {100, -15}, S().button);
  auto* replaySwitch = replay->node()->AddComponent<AutoReplaySwitch>();
  // The switch rewrites this caption, so the "OFF" given to MakeButton is just the text it starts
  // with.
  replaySwitch->caption = replay->node()->Find("Text")->GetComponent<engine::Text>();
  Wire(replay, replaySwitch, "Switch");
  Wire(MakeButton(e, "RateBtn", box, "RATE US", {240, kThumb.y}, {-140, -125}, S().button), &menu,
       "OnRate");
  engine::Button* share =
      MakeButton(e, "ShareBtn", box, "SHARE", {240, kThumb.y}, {140, -125}, S().button);
  Wire(share, &menu, "OnWhatsAppShare");
  menu.whatsAppShareBtn = share->node();
  // The button is 84 units square and sits inside the box's top right corner, its right edge at
  // 312 of 320 and its top at 202 of 210.
  Wire(MakeButton(e, "CloseBtn", box, "X", kThumb, {270, 160}, S().gray), &menu, "OnCloseSettings");
}

// Three groups of choices on one panel: overs, difficulty and match type. The first two are kept
// as slots in Menu so the chosen one can be marked; the match type buttons just send their number.
void BuildMatchPage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Page(e, "MatchPage", canvas, kOffLeft);
  menu.menu_middle = page;
  Node* box = Panel(e, "Box", page, {1000, 520}, {0, -70}, Color::White(), S().panel)->node();
  Caption(e, page, "MATCH SETUP");
  Label(e, "OversCaption", box, "OVERS", {400, 40}, {0, 232}, 30);
  const int overs[] = {2, 5, 10, 20, 50};
  // This list runs parallel to `overs`: the slot at an index must belong to the number at the same
  // index, and both must have five entries for the loop below. Index 3, for example, makes
  // "Overs20" at x 160, passes 20 and fills twentyOvers.
  TextAndImage* overSlots[] = {&menu.twoOvers, &menu.fiveOvers, &menu.tenOvers, &menu.twentyOvers,
                               &menu.fiftyOvers};
  for (int i = 0; i < 5; ++i)
    *overSlots[i] =
        Option(e, box, "Overs" + std::to_string(overs[i]), std::to_string(overs[i]),
               {130, kThumb.y}, {-320.0f + 160.0f * i, 168}, menu, "OnOverChange", overs[i]);
  Label(e, "DifficultyCaption", box, "DIFFICULTY", {400, 40}, {0, 102}, 30);
  const char* levels[] = {"EASY", "MEDIUM", "HARD"};
  // In the same order as `levels`. The value passed is the index plus one, so EASY sends 1, MEDIUM
  // 2 and HARD 3; reordering the captions would change what each button means.
  TextAndImage* levelSlots[] = {&menu.easyDifficulty, &menu.mediumDifficulty, &menu.hardDifficulty};
  for (int i = 0; i < 3; ++i)
    *levelSlots[i] =
        Option(e, box, std::string("Difficulty") + levels[i], levels[i], {200, kThumb.y},
               {-240.0f + 240.0f * i, 38}, menu, "OnDifficultyChange", i + 1);
  // Both pairs of fields get the same two pictures. The options are built gray, so none looks
  // chosen until Menu changes a slot's image.
  menu.yellowSprite = menu.yellowSprite2 = S().yellow;
  menu.graySprite = menu.graySprite2 = S().gray;
  Label(e, "TypeCaption", box, "MATCH TYPE", {400, 40}, {0, -30}, 30);
  const char* types[] = {"ONE DAY", "T20", "TEST"};
  // ONE DAY sends 1, T20 sends 2 and TEST sends 3. The buttons are 260 wide and 300 apart, which
  // leaves 40 units between neighbours.
  for (int i = 0; i < 3; ++i)
    Wire(MakeButton(e, std::string("Match") + std::to_string(i + 1), box, types[i], {260, 90},
                    {-300.0f + 300.0f * i, -130}, S().button),
         &menu, "OnMatchClick", i + 1);
}

// Builds two mirrored columns from one table, so both sides keep the same layout and differ in
// caption, position, operations and the Menu fields they fill.
void BuildTeamSelectionPage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Page(e, "TeamSelectionPage", canvas, kOffRight);
  menu.teamSel_middle = page;
  Caption(e, page, "SELECT TEAMS");
  struct Side {
    const char* name;
    const char* caption;
    float x;
    const char* previous;
    const char* next;
    // The addresses of Menu's own pointers: the loop writes the new label and flag through them,
    // so Menu must still be alive and in place while the table is used.
    engine::Text** label;
    engine::Image** flag;
  };
  const Side sides[] = {{"Your", "YOUR TEAM", -300, "OnPreviousTeamYour", "OnNextTeamYour",
                         &menu.countryNameYourTxt, &menu.countryFlagYour},
                        {"Opponent", "OPPONENT", 300, "OnPreviousTeamOpponent",
                         "OnNextTeamOpponent", &menu.countryNameOpponentTxt, &menu.countryFlagOpp}};
  for (const Side& side : sides) {
    Node* column =
        Panel(e, side.name, page, {520, 400}, {side.x, -20}, Color::White(), S().panel)->node();
    Label(e, "Caption", column, side.caption, {400, 50}, {0, 170}, 32, kGold, true);
    *side.flag = Panel(e, "Flag", column, {240, 160}, {0, 40}, Color::White());
    *side.label = Label(e, "Name", column, "", {400, 50}, {0, -90}, 32, Color::White(), true);
    Wire(MakeButton(e, "Previous", column, "<", kThumb, {-200, 40}, S().button), &menu,
         side.previous);
    Wire(MakeButton(e, "Next", column, ">", kThumb, {200, 40}, S().button), &menu, side.next);
  }
  // The columns are 520 wide and centred at -300 and 300, so their inner edges are at -40 and 40
  // and the letters stand in the 80 units between.
  Label(e, "Versus", page, "VS", {120, 60}, {0, 20}, 48, kGold, true);
  Wire(MakeButton(e, "ConfirmBtn", page, "NEXT", {260, kThumb.y}, {0, -280}, S().button), &menu,
       "OnTeamSelected");
}

// Three cards, each a single button with its labels as children, and a free-coins offer laid over
// them. The second and third cards also carry a lock.
void BuildStadiumPage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Page(e, "StadiumSelectionPage", canvas, kOffRight);
  menu.stadiumSelectionPage = page;
  Caption(e, page, "SELECT STADIUM");
  // Stadiums are numbered from 1, so the lists have four places and place 0 stays null. They must
  // have this size before the loop, which writes by index and does not append.
  menu.prices_StadiumTxt.assign(4, nullptr);
  menu.stadiumNameTxt.assign(4, nullptr);
  const Color cards[] = {Color::Hex(0x2f7f3a), Color::Hex(0xb07030), Color::Hex(0x283a70)};
  for (int n = 1; n <= 3; ++n) {
    engine::Button* card = MakeButton(e, "Stadium" + std::to_string(n), page, "", {340, 320},
                                      {-400.0f + 400.0f * (n - 1), -40}, S().panel, cards[n - 1]);
    // The whole card sends its number, locked or not; whether the stadium may be played is left to
    // the operation.
    Wire(card, &menu, "OnStadiumSelected", n);
    menu.stadiumNameTxt[n] =
        Label(e, "Name", card->node(), "", {300, 50}, {0, 110}, 36, Color::White(), true);
    Label(e, "FeeCaption", card->node(), "FEE PER MATCH", {300, 40}, {0, -70}, 22);
    menu.prices_StadiumTxt[n] =
        Label(e, "Fee", card->node(), "", {300, 50}, {0, -110}, 34, kGold, true);
    // The first stadium has no lock. The price is turned into text here, so prices_Stadium must
    // already hold entries 2 and 3, and a later change to it would not reach this label.
    if (n >= 2) {
      // Between the stadium's name and its fee: the padlock and the price to open it, leaving
      // both labels readable.
      Node* lock = Group(e, "Lock", card->node(), {300, 130}, {0, 15});
      // The padlock ignores taps so that they reach the card underneath. The lock group spans -50
      // to 80, between the name, which starts at 85, and the fee caption, which ends at -50.
      Panel(e, "Padlock", lock, {84, 84}, {0, 22}, Color::White(), S().lock)->raycastTarget = false;
      Label(e, "Price", lock, std::to_string(menu.prices_Stadium[n]), {300, 40}, {0, -43}, 30,
            Color::White(), true);
      (n == 2 ? menu.lockStadium2 : menu.lockStadium3) = lock;
    }
  }
  // The free-coins offer lies over the page and moves with it.
  Node* deal = Panel(e, "FreeDealCoins", page, kFull, {0, 0}, kDim)->node();
  // The dimmed panel covers the page, not just the box, so a tap beside the box lands on the panel
  // and not on a card.
  engine::FillParent(*deal);
  Node* box = Panel(e, "Box", deal, {640, 360}, {0, 0}, Color::White(), S().panel)->node();
  Label(e, "Title", box, "FREE COINS!", {600, 60}, {0, 120}, 40, kGold, true);
  Label(e, "Line", box, "Watch a video and get 1000 coins", {600, 40}, {0, 40}, 26);
  Wire(MakeButton(e, "YesBtn", box, "YES", {200, kThumb.y}, {-130, -100}, S().button), &menu,
       "YesGetFreeCoinsDeal");
  Wire(MakeButton(e, "NoBtn", box, "NO", {200, kThumb.y}, {130, -100}, S().gray), &menu,
       "NoAtFreeCoinsDeal");
  // Starts hidden, and Menu keeps the node to bring it up; YES and NO both report to Menu, and
  // nothing here closes the offer.
  deal->SetActive(false);
  menu.freeDealCoins = deal;
}

// Shows one team at a time in a sheet of `slots` buttons, with two tabs to change the team. The
// sheet has its own TeamDetail component, which receives the slot taps, while the tabs and NEXT go
// to Menu.
void BuildPlayerStatPage(engine::Engine& e, Node* canvas, Menu& menu, int slots) {
  Node* page = Page(e, "PlayerStatPage", canvas, kOffRight);
  menu.playerStatPage = page;
  menu.yourFlag_playerStat = Panel(e, "YourFlag", page, {90, 60}, {-580, 235}, Color::White());
  menu.teamNameTxt_PS =
      Label(e, "YourName", page, "", {300, 50}, {-380, 235}, 30, Color::White(), true);
  Label(e, "Versus", page, "VS", {100, 50}, {0, 235}, 34, kGold, true);
  menu.teamNameOppTxt_PS =
      Label(e, "OppName", page, "", {300, 50}, {380, 235}, 30, Color::White(), true);
  menu.oppFlag_playerStat = Panel(e, "OppFlag", page, {90, 60}, {580, 235}, Color::White());
  Wire(MakeButton(e, "YourTab", page, "YOUR TEAM", {240, kThumb.y}, {-460, 150}, S().yellow), &menu,
       "OnYourTeamStatTap");
  Wire(MakeButton(e, "OppTab", page, "OPPONENT", {240, kThumb.y}, {-200, 150}, S().gray), &menu,
       "OnOppTeamStatTat");

  // The side in three columns of slots a thumb high, so eleven fit between the tabs and NEXT.
  constexpr int kColumns = 3;
  // Division rounded up: 11 slots give (11 + 2) / 3 = 4 rows, the last column being one short.
  // With no slots it is 0, but the loop that divides by it does not run then.
  const int rows = (slots + kColumns - 1) / kColumns;
  const Vec2 slotSize{400, kThumb.y};
  const float step = kThumb.y + 4;
  // For 4 rows the sheet is 1240 wide and 4 * 88 + 8 = 360 high. Its middle is set half a height
  // below 100, so the top edge stays at 100 however many rows there are, under the tabs that end
  // at 108, and the sheet grows downward.
  Node* sheetNode =
      Panel(e, "TeamSheet", page, {kColumns * (slotSize.x + 10) + 10, rows * step + 8},
            {0, 100 - (rows * step + 8) / 2}, Color::White(), S().panel)
          ->node();
  auto* sheet = sheetNode->AddComponent<TeamDetail>();
  menu.detail = sheet;
  for (int i = 0; i < slots; ++i) {
    // Slots fill a column from the top before the next begins. With 4 rows, slot 5 is in column 1
    // and row 1, so x is 0 and y is 88 * (1.5 - 1) = 44.
    const float x = (static_cast<float>(i / rows) - 0.5f * (kColumns - 1)) * (slotSize.x + 10);
    const float y = step * (0.5f * static_cast<float>(rows - 1) - static_cast<float>(i % rows));
    engine::Button* slot = MakeButton(e, "Slot" + std::to_string(i), sheetNode, "", slotSize,
                                      {x, y}, nullptr, Color::White());
    // The number passed is the slot's place in teamNameTxt as well as its id, because the entries
    // are appended in loop order. Keep the three in step when changing the loop.
    Wire(slot, sheet, "OnClick", i);
    TextAndImage t;
    t.id = i;
    // The name on the upper line, hand and skill below it.
    t.img = Panel(e, "Role", slot->node(), {36, 36}, {-172, 0}, Color::White());
    // Name and style have different widths but share a left edge at -144: 16 - 160 for the name
    // and -44 - 100 for the style. The role picture ends at -154, just before it.
    t.txt = Label(e, "Name", slot->node(), "", {320, 32}, {16, 16}, 24, Color::Black(), true);
    t.txt->alignment = engine::TextAnchor::MiddleLeft;
    t.styleTxt =
        Label(e, "Style", slot->node(), "", {200, 30}, {-44, -20}, 21, Color::Hex(0x303030));
    t.styleTxt->alignment = engine::TextAnchor::MiddleLeft;
    Node* bar =
        Panel(e, "SkillBg", slot->node(), {100, 12}, {125, -20}, Color::Hex(0x909090))->node();
    // The coloured bar has the size of the grey one behind it, and the horizontal fill lets its
    // length show the skill without resizing the node.
    t.skillValue = Panel(e, "Skill", bar, {100, 12}, {0, 0}, Color::Hex(0x20a040));
    t.skillValue->fillMethod = engine::FillMethod::Horizontal;
    sheet->teamNameTxt.push_back(t);
  }
  Wire(MakeButton(e, "ContinueBtn", page, "NEXT", {240, kThumb.y}, {480, -300}, S().button), &menu,
       "OnPlayerStat");
}

// The page holds two sets of buttons, the call and the choice of bat or bowl, plus two message
// panels. Everything but the call starts inactive, and Menu is given each group to switch as the
// toss goes on.
void BuildTossPage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Page(e, "TossPage", canvas, kOffRight);
  menu.tosePage = page;
  Caption(e, page, "TOSS");
  Node* call = Group(e, "MakeACall", page, {700, 180}, {0, -230});
  Label(e, "Caption", call, "MAKE A CALL", {600, 50}, {0, 70}, 32, Color::White(), true);
  // The side is sent as text, so the operation must compare with exactly this spelling. A bare
  // literal would be a character pointer, hence the explicit std::string.
  Wire(MakeButton(e, "HeadsBtn", call, "HEADS", {260, kThumb.y}, {-160, -20}, S().button), &menu,
       "OnCallChance", std::string("Heads"));
  Wire(MakeButton(e, "TailsBtn", call, "TAILS", {260, kThumb.y}, {160, -20}, S().button), &menu,
       "OnCallChance", std::string("Tails"));
  menu.makeACall = call;
  // Takes the same place and size as the call above, so the two must not be active together; the
  // call shows first.
  Node* choose = Group(e, "BatBowlChooses", page, {700, 180}, {0, -230});
  Label(e, "Caption", choose, "YOU CHOOSE TO", {600, 50}, {0, 70}, 32, Color::White(), true);
  Wire(MakeButton(e, "BatBtn", choose, "BAT", {260, kThumb.y}, {-160, -20}, S().button), &menu,
       "OnChoose", std::string("Bat"));
  Wire(MakeButton(e, "BowlBtn", choose, "BOWL", {260, kThumb.y}, {160, -20}, S().button), &menu,
       "OnChoose", std::string("Bowl"));
  choose->SetActive(false);
  menu.batBowlChooses = choose;
  // The toss's two lines on solid panels: the stands behind them must not show through the words.
  Node* header = Panel(e, "HeaderPanelOnToss", page, {940, 70}, {0, 160}, kTossPanel)->node();
  // Menu gets the text and its panel separately: the text to write the line, the panel to show it.
  // The header spans 125 to 195 and the panel below it 60 to 120, so both fit under the caption.
  menu.headerPanelOnTossTxt = Label(e, "Text", header, "", {900, 60}, {0, 0}, 30, kGold, true);
  header->SetActive(false);
  menu.headerPanelOnToss = header;
  Node* chosen = Panel(e, "ChoosePanelToss", page, {700, 60}, {0, 90}, kTossPanel)->node();
  menu.choosePanelTossTxt =
      Label(e, "Text", chosen, "", {660, 50}, {0, 0}, 28, Color::White(), true);
  chosen->SetActive(false);
  menu.choosePanelToss = chosen;
}

// An offer of coins for a video, using the same operation as the top bar's FREE COINS button.
void BuildStorePage(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* page = Page(e, "StorePage", canvas, kOffRight);
  menu.storePage = page;
  Caption(e, page, "COINS");
  Node* box = Panel(e, "Box", page, {700, 420}, {0, -60}, Color::White(), S().panel)->node();
  Panel(e, "Coin", box, {120, 120}, {0, 90}, Color::White(), S().coin);
  // The amount is plain text here and in the stadium page's offer, so both lines must be edited if
  // the reward changes.
  Label(e, "Line", box, "Watch a video and get 1000 coins", {640, 50}, {0, -20}, 28);
  Wire(MakeButton(e, "WatchVideoBtn", box, "WATCH VIDEO", {300, kThumb.y}, {0, -130}, S().yellow),
       &menu, "OnWatchToGetCoins");
  // Unlike the other pages here, this one is inactive as well as off to the right, so it must be
  // activated before it slides in.
  page->SetActive(false);
}

// Builds what can cover any page: the loading screen, the quit question, the pop-up panel and the
// rating box. The first two and the rating panel are switched off once built, and their nodes are
// stored for whoever shows them.
void BuildOverlays(engine::Engine& e, Node* canvas, Menu& menu) {
  Node* loading = Panel(e, "LoadingPage", canvas, kFull, {0, 0}, Color::Hex(0x081830))->node();
  engine::FillParent(*loading);
  Label(e, "Text", loading, "LOADING...", {600, 80}, {0, 0}, 48, kGold, true);
  loading->SetActive(false);
  menu.loadingPage = loading;

  Node* exit = Panel(e, "ExitPage", canvas, kFull, {0, 0}, kDim)->node();
  engine::FillParent(*exit);
  Node* box = Panel(e, "Box", exit, {640, 320}, {0, 0}, Color::White(), S().panel)->node();
  Label(e, "Question", box, "DO YOU WANT TO QUIT?", {600, 60}, {0, 80}, 36, Color::White(), true);
  Wire(MakeButton(e, "YesBtn", box, "YES", {200, kThumb.y}, {-130, -80}, S().button), &menu,
       "OnQuit");
  Wire(MakeButton(e, "NoBtn", box, "NO", {200, kThumb.y}, {130, -80}, S().gray), &menu, "OnNo");
  exit->SetActive(false);
  menu.exitPage = exit;

  BuildPopUpPanel(e, canvas);

  // The handler sits on this root, which stays active, and just the panel below it is switched
  // off. Deactivating the root instead would switch the handler off along with its box.
  Node* ratingRoot = Group(e, "Rating", canvas, kFull, {0, 0});
  engine::FillParent(*ratingRoot);
  auto* rating = ratingRoot->AddComponent<RatingHandler>();
  Node* panel = Panel(e, "Panel", ratingRoot, kFull, {0, 0}, kDim)->node();
  engine::FillParent(*panel);
  Node* rbox = Panel(e, "Box", panel, {700, 400}, {0, 0}, Color::White(), S().panel)->node();
  Label(e, "Title", rbox, "ENJOYING THE GAME?", {640, 60}, {0, 140}, 36, kGold, true);
  // The loop counts from 1 so that a tap sends the number of stars, 1 to 5, at x -200 to 200. The
  // list counts from 0, so star i is lit through stars[i - 1].
  for (int i = 1; i <= 5; ++i) {
    engine::Button* star = MakeButton(e, "Star" + std::to_string(i), rbox, "", {90, 90},
                                      {-300.0f + 100.0f * i, 30}, S().starUnlit);
    Wire(star, rating, "OnStarClick", i);
    // The lit picture lies over the unlit button as a child of the same size, so a star is lit by
    // enabling this image and the button itself stays unchanged.
    engine::Image* lit = Panel(e, "Lit", star->node(), {90, 90}, {0, 0}, Color::White(), S().star);
    lit->enabled = false;  // no star lit until one is tapped
    rating->stars.push_back(lit);
  }
  // The handler keeps the hint's node and not its text, which is enough to show or hide the line.
  rating->hintTxt =
      Label(e, "Hint", rbox, "Tap a star to rate us", {600, 40}, {0, -60}, 24)->node();
  engine::Button* rateBtn =
      MakeButton(e, "RateBtn", rbox, "RATE", {240, kThumb.y}, {0, -140}, S().button);
  Wire(rateBtn, &menu, "OnRate");
  rating->rateBtn = rateBtn->node();
  // Stands in the same spot as RATE and calls the same operation. The handler is given both nodes
  // so that it can show one in place of the other.
  engine::Button* storeBtn =
      MakeButton(e, "CancleBtn", rbox, "RATE ON STORE", {300, kThumb.y}, {0, -140}, S().yellow);
  Wire(storeBtn, &menu, "OnRate");
  rating->cancleBtn = storeBtn->node();
  // Closing goes to the handler, which holds the panel, while the two rate buttons go to Menu.
  Wire(MakeButton(e, "CloseBtn", rbox, "X", kThumb, {300, 150}, S().gray), rating, "OnCancleRate");
  rating->panel = panel;
  panel->SetActive(false);
}

}  // namespace content::menu_scene
