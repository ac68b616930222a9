// The match screen: scoreboard, over history, force bar, timing needle, help hints, the pause
// and loading pages. Canvas units, 1280 x 720, origin bottom left.

#include <algorithm>
#include <string>

#include "content/art/score_symbols.h"
#include "content/clips/match_clips.h"
#include "content/scenes/game/field_geometry.h"
#include "content/scenes/game/game_scene_parts.h"
#include "content/scenes/game/shot_chart.h"
#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/delivery_replay.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "presentation/skin_controller.h"

namespace content::game_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float kNeedleTravel = match_rules::kNeedleTop;  // canvas units the timing needle climbs
constexpr float kTimingWidth = 34;
constexpr int kHistoryCells = 12;  // cell 0 is never drawn; 1..11 hold an over with no balls
constexpr float kHistoryCell = 46, kHistoryCellStep = 52;
constexpr float kBarHeight = 52;  // the scoreboard's, along the bottom edge
// The least a button measures either way: 44 CSS pixels on a phone held sideways, whose 390
// pixels of height hold the canvas's 720 units.
constexpr float kThumb = 84;
// The help hints stand at the left, over the grass between the umpire and the over so far: the
// bowler, the batsman and the ball's path all lie along the pitch in the middle, the non-striker
// and the force bar and timing column to the right.
constexpr Vec2 kHintSize{460, 200};
constexpr Vec2 kHintAt{20 + kHintSize.x / 2, 50};  // from the left edge, from the middle up

// The shots' compass under a batting hint, over the grass at the left like the hint itself,
// clear of the over history above and the scoreboard below.
constexpr Vec2 kShotCompassFromHint{0, -(kHintSize.y / 2 + 10 + 125)};
constexpr Vec2 kShotCompassSize{340, 250};

Node* Rect(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size,
           Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
  Node* n = e.CreateNode(name, parent);
  n->AddComponent<engine::RectTransform>(size, anchor, pivot);
  n->localPosition = {pos.x, pos.y, 0};
  return n;
}

engine::Text* Label(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize = 24, Color c = Color::White(),
                    Vec2 anchor = {0, 1}) {
  Node* n = Rect(e, name, parent, pos, size, anchor, {0, 1});
  auto* t = n->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = c;
  t->alignment = engine::TextAnchor::MiddleLeft;
  return t;
}

Node* Panel(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size, Color c,
            Vec2 anchor = {0.5f, 0.5f}) {
  Node* n = Rect(e, name, parent, pos, size, anchor, {0.5f, 0.5f});
  n->AddComponent<engine::Image>(nullptr, c);
  return n;
}

Node* MakeButton(engine::Engine& e, const std::string& name, Node* parent, Vec2 pos, Vec2 size,
                 const std::string& caption, engine::Behaviour* target, const std::string& op,
                 Vec2 anchor = {0.5f, 0.5f}) {
  Node* n = Panel(e, name, parent, pos, size, Color::Hex(0x2a6fd6), anchor);
  auto* b = n->AddComponent<engine::Button>();
  b->targetGraphic = n->GetComponent<engine::Image>();
  Wire(b, target, op);
  Node* cap = Rect(e, "Caption", n, {0, 0}, size);
  auto* t = cap->AddComponent<engine::Text>(caption);
  t->fontSize = 26;
  t->color = Color::White();
  return n;
}

// A hint page with its OK button; the scene shows it through the match controller.
Node* Hint(engine::Engine& e, const std::string& name, Node* canvas, const std::string& text,
           GameManager& gm, const std::string& okOperation) {
  Node* page = Panel(e, name, canvas, kHintAt, kHintSize, Color(0, 0, 0, 0.7f), {0, 0.5f});
  Label(e, "Text", page, {20, -16}, {kHintSize.x - 40, 90}, text, 26, Color::White(), {0, 1});
  if (!okOperation.empty())
    MakeButton(e, "OK", page, {0, -50}, {160, kThumb}, "OK", &gm, okOperation);
  page->SetActive(false);
  return page;
}

}  // namespace

void BuildMatchUi(engine::Engine& e, GameManager& gm) {
  Node* canvas = e.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();

  // Scoreboard: a slim bar along the bottom edge, as television shows it, under the action of
  // every camera: the batting side and its score on a block of its own, the overs, the two
  // batsmen with their runs, the bowler's figures, and the side in the field with the first
  // innings' score in the chase. Sizes hold 11 CSS pixels of text on a phone held sideways.
  Node* board = Rect(e, "Scoreboard", canvas, {0, 0}, {1280, kBarHeight}, {0, 0}, {0, 0});
  board->GetComponent<engine::RectTransform>()->fill.x = true;
  board->AddComponent<engine::Image>(nullptr, Color(0.02f, 0.04f, 0.14f, 0.82f))->raycastTarget = false;
  auto block = [&](const std::string& name, Vec2 at, Vec2 size, Color c) {
    Node* n = Rect(e, name, board, at, size, {0, 0}, {0, 0});
    n->AddComponent<engine::Image>(nullptr, c)->raycastTarget = false;
    return n;
  };
  block("BattingBlock", {0, 0}, {272, kBarHeight}, Color(0.1f, 0.3f, 0.75f, 0.9f));
  block("Accent", {0, kBarHeight - 3}, {1280, 3}, Color::Hex(0xffc828))
      ->GetComponent<engine::RectTransform>()
      ->fill.x = true;
  for (float x : {490.0f, 706.0f, 1024.0f}) block("Divider", {x, 8}, {2, kBarHeight - 16}, Color(1, 1, 1, 0.25f));
  const float textTop = -(kBarHeight - 34) / 2 - 1;  // the texts centred in the bar
  auto cell = [&](const std::string& name, float x, float width, float size, Color c = Color::White()) {
    return Label(e, name, board, {x, textTop}, {width, 34}, "", size, c);
  };
  const Color names = Color::Hex(0xdfe6f5), figures = Color::Hex(0xffe27a);
  gm.currentPlayingCountryTxt = cell("BattingTeam", 12, 58, 26);
  gm.ballVsWicketScoreTxt = cell("Score", 72, 100, 28);
  gm.ballVsWicketScoreTxt->text = "0-0";
  gm.totalBallsTxt = cell("Overs", 174, 96, 22);
  gm.totalBallsTxt->text = "(0.0 )";
  gm.strickerNameTxt = cell("Striker", 282, 152, 22, names);
  gm.strickerScoreTxt = cell("StrikerRuns", 436, 50, 22, figures);
  gm.strickerScoreTxt->text = "0";
  gm.nonStrickerNameTxt = cell("NonStriker", 498, 152, 22, names);
  gm.nonStrickerScoreTxt = cell("NonStrikerRuns", 652, 50, 22, figures);
  gm.nonStrickerScoreTxt->text = "0";
  gm.bowlerNameTxt = cell("Bowler", 714, 152, 22, names);
  gm.bowlerBalls = cell("BowlerBalls", 868, 52, 22, figures);
  gm.bowlerBalls->text = "0.0";
  gm.noBallTxt = cell("NoBalls", 922, 100, 22, names);
  gm.playedOrUnPlayedCountryTxt = cell("FieldingTeam", 1034, 50, 22);
  gm.inningFirstScore = cell("FirstInnings", 1086, 180, 22, figures);

  // Top left, over the sky and the far stands: who you are in this innings, and the over so far,
  // a symbol a ball, large enough to read on a phone.
  Node* role = Rect(e, "Role", canvas, {10, -10}, {250, 34}, {0, 1}, {0, 1});
  role->AddComponent<engine::Image>(nullptr, Color(0.02f, 0.04f, 0.14f, 0.7f))->raycastTarget = false;
  gm.youChooseTxt = Label(e, "YouChoose", role, {10, 0}, {236, 34}, "", 22);
  // Beside it in the chase: the target and what is needed from the balls left.
  Node* chase = Rect(e, "Chase", canvas, {270, -10}, {420, 34}, {0, 1}, {0, 1});
  chase->AddComponent<engine::Image>(nullptr, Color(0.02f, 0.04f, 0.14f, 0.7f))->raycastTarget = false;
  gm.chaseTxt = Label(e, "Line", chase, {10, 0}, {404, 34}, "", 22, Color::Hex(0xffe27a));
  chase->SetActive(false);
  for (int i = 0; i < art::kScoreSymbolCount; ++i)
    gm.scoreSymbol.push_back(art::MakeScoreSymbol(i));
  Node* history = Rect(e, "OverHistory", canvas, {10, -52},
                       {kHistoryCellStep * (kHistoryCells - 1), kHistoryCell}, {0, 1}, {0, 1});
  gm.scoreImage.push_back(nullptr);
  for (int i = 1; i < kHistoryCells; ++i) {
    Node* cell =
        Rect(e, "Cell" + std::to_string(i), history,
             {static_cast<float>(i - 1) * kHistoryCellStep + kHistoryCell / 2, -kHistoryCell / 2},
             {kHistoryCell, kHistoryCell}, {0, 1});
    auto* img = cell->AddComponent<engine::RawImage>(gm.scoreSymbol[9]);
    img->enabled = false;
    img->raycastTarget = false;
    gm.scoreImage.push_back(img);
  }

  // Force bar, right edge: the fill rises and falls; above the line the delivery is a no ball.
  Node* bar =
      Panel(e, "ForceBar", canvas, {-60, 0}, {40, 300}, Color(0.1f, 0.1f, 0.1f, 0.8f), {1, 0.5f});
  bar->GetComponent<engine::Image>()->raycastTarget = false;
  Node* fill = Rect(e, "Fill", bar, {0, 0}, {32, 292});
  auto* fillImage = fill->AddComponent<engine::Image>(nullptr, Color::Hex(0x40d040));
  fillImage->fillMethod = engine::FillMethod::Vertical;
  fillImage->fillAmount = 0;
  fillImage->raycastTarget = false;
  // The no-ball line reaches past both sides of the bar, thick enough to see on a phone.
  Panel(e, "NoBallLine", bar, {0, 292 * (match_rules::kNoBallLevel - 0.5f)}, {56, 6}, Color::Red())
      ->GetComponent<engine::Image>()
      ->raycastTarget = false;
  gm.forceBar = bar;
  gm.forceBar_Fill = fillImage;
  bar->SetActive(false);

  // Timing needle, on the right beside the force bar and clear of the scoreboard, shown while
  // the player bats: it climbs 0..kNeedleTravel as the ball comes down the pitch, and the green
  // band, drawn for each ball once it is in flight, is where a swipe of any shot meets it.
  Node* timing = Rect(e, "TimingBar", canvas, {-130, 110}, {kTimingWidth, kNeedleTravel + 20},
                      {1, 0}, {0.5f, 0});
  timing->AddComponent<engine::Image>(nullptr, Color(0.1f, 0.1f, 0.1f, 0.7f))->raycastTarget =
      false;
  Node* band = Rect(e, "HitWindow", timing, {kTimingWidth / 2, 0}, {kTimingWidth, 0}, {0, 0},
                    {0.5f, 0});
  band->AddComponent<engine::Image>(nullptr, Color(0.25f, 0.8f, 0.3f, 0.85f))->raycastTarget =
      false;
  band->SetActive(false);
  Node* needle =
      Rect(e, "Needle", timing, {kTimingWidth / 2, 0}, {kTimingWidth + 20, 8}, {0, 0}, {0.5f, 0});
  needle->AddComponent<engine::Image>(nullptr, Color::Hex(0xffe040))->raycastTarget = false;
  gm.needleSwipeTimer = needle->GetComponent<engine::RectTransform>();
  auto* feedback = gm.node()->AddComponent<SwipeFeedback>();
  gm.swipeFeedback = feedback;
  feedback->timingColumn = timing;
  feedback->band = band->GetComponent<engine::RectTransform>();
  {
    namespace f = content::field;
    ball_path::Pitch& p = feedback->pitch;
    p.halfWidth = f::kPitchSurfaceHalfWidth;
    p.zFrom = f::kPitchFrom;
    p.zTo = f::kPitchTo;
    p.bounciness = f::kPitchBounciness;
    p.friction = f::kPitchFriction;
    p.outfieldTop = f::kOutfieldTop;
    p.outfieldBounciness = f::kOutfieldBounciness;
    p.outfieldFriction = f::kOutfieldFriction;
    p.ballRadius = Projectile::kRadius;
    feedback->contactSoonest = clips::kShotWindows[0].contact;
    feedback->contactLatest = clips::kShotWindows[0].contact;
    for (const clips::ShotWindow& w : clips::kShotWindows) {
      feedback->contactSoonest = std::min(feedback->contactSoonest, w.contact);
      feedback->contactLatest = std::max(feedback->contactLatest, w.contact);
    }
  }

  // The word after a swipe that does not connect, over the pitch between the two ends.
  feedback->word = Label(e, "SwipeFeedback", canvas, {-200, 150}, {400, 70}, "", 52,
                         Color::Hex(0xffe040), {0.5f, 0.5f});
  feedback->word->alignment = engine::TextAnchor::MiddleCenter;
  feedback->word->node()->SetActive(false);

  // Help hints.
  gm.tapToStopHand =
      Hint(e, "TapToStopHand", canvas, "Tap to stop the force bar", gm, "OnOkBowlerTapHelp");
  gm.moveTargetHand =
      Hint(e, "MoveTargetHand", canvas, "Drag to move the aiming mark", gm, "OnOkBowlerSwipeHelp");
  // The batting hints say where to stand (his ring, where the bat meets the ball, in line with
  // the ring where the bowler's mark is going) and which swipe plays which shot, beside them.
  gm.moveBatsmanHand =
      Hint(e, "MoveBatsmanHand", canvas, "Drag to move the batsman\nBlue ring in line with the red ring",
           gm, "OnOkBatsManSwipeHelp");
  gm.swipeToHitPage = Hint(e, "SwipeToHitPage", canvas, "Swipe to play a shot", gm, "");
  for (Node* hint : {gm.moveBatsmanHand, gm.swipeToHitPage})
    MakeShotCompass(e, hint, kShotCompassFromHint, kShotCompassSize);

  // Pause button and page, loading page.
  gm.pauseBtn = MakeButton(e, "PauseButton", canvas, {-58, -52}, {96, kThumb}, "II", &gm,
                           "OnPauseClick", {1, 1});
  Node* pause = Panel(e, "PausePage", canvas, {0, 0}, {1280, 720}, Color(0, 0, 0, 0.75f));
  engine::FillParent(*pause);
  // Two columns of three, each button a thumb's size on a phone held sideways (the canvas's 720
  // units span about 390 points there, so 96 units are some 52 points): the play on the left,
  // the roles and the maker's games on the right.
  const Vec2 button{360, 96};
  // The buttons stand a little above the middle so the shots' row under them clears the
  // scoreboard along the bottom edge.
  const float column = 200, row = 140, middle = 35;
  MakeButton(e, "Resume", pause, {-column, middle + row}, button, "RESUME", &gm, "OnResume");
  MakeButton(e, "Restart", pause, {-column, middle}, button, "RESTART", &gm, "OnRestart");
  MakeButton(e, "Home", pause, {-column, middle - row}, button, "HOME", &gm, "OnHome");
  MakeButton(e, "Batting", pause, {column, middle + row}, button, "BATTING", &gm, "OnBatting");
  MakeButton(e, "Bowling", pause, {column, middle}, button, "BOWLING", &gm, "OnBowling");
  MakeButton(e, "MoreGames", pause, {column, middle - row}, button, "MORE GAMES", &gm,
             "OnMoreGames");
  // Under the buttons, the batting help: which swipe plays which shot.
  MakeShotRow(e, pause, {0, -236}, 1100);
  // HOME asks first: the match is not kept once the player leaves it.
  Node* leave = Panel(e, "HomeConfirm", pause, {0, 0}, {620, 260}, Color::Hex(0x0d2d5a, 0.97f));
  engine::Text* ask = Label(e, "Text", leave, {0, 95}, {620, 80},
                            "Leave the match? It will not be kept.", 28, Color::White(),
                            {0.5f, 0.5f});
  ask->alignment = engine::TextAnchor::MiddleCenter;
  MakeButton(e, "Yes", leave, {-140, -60}, {220, kThumb}, "LEAVE", &gm, "OnHomeConfirmed");
  MakeButton(e, "No", leave, {140, -60}, {220, kThumb}, "STAY", &gm, "OnHomeCancelled");
  leave->SetActive(false);
  gm.homeConfirm = leave;
  pause->SetActive(false);
  gm.pausePage = pause;
  // The last ball again: REPLAY beside the pause button between deliveries, and the replay's
  // words along the top over its pictures; a tap anywhere (or DONE, or back) ends it.
  DeliveryReplay* replay = BuildReplayStage(e, gm);
  replay->replayButton = MakeButton(e, "ReplayButton", canvas, {-190, -52}, {150, kThumb},
                                    "REPLAY", replay, "OnReplayClick", {1, 1});
  replay->replayButton->SetActive(false);
  Node* replayPage = Rect(e, "ReplayPage", canvas, {0, 0}, {1280, 720});
  engine::FillParent(*replayPage);
  Wire(replayPage->AddComponent<engine::Button>(), replay, "OnReplayDone");
  replayPage->AddComponent<engine::Image>(nullptr, Color(0, 0, 0, 0));
  // Across the top, over the match's own labels there: the replay is a picture of its own.
  Node* words = Panel(e, "Words", replayPage, {0, -80}, {1280, 160}, Color(0.02f, 0.04f, 0.14f, 1),
                      {0.5f, 1});
  words->GetComponent<engine::Image>()->raycastTarget = false;
  words->GetComponent<engine::RectTransform>()->fill.x = true;
  auto line = [&](const std::string& name, float y, float size, Color c) {
    engine::Text* t = Label(e, name, words, {40, y}, {1200, 34}, "", size, c, {0, 1});
    t->raycastTarget = false;
    return t;
  };
  replay->headline = line("Headline", -10, 28, Color::Hex(0xffe27a));
  replay->timingTxt = line("Timing", -46, 26, Color::White());
  replay->stumpsTxt = line("Stumps", -80, 26, Color::White());
  replay->markTxt = line("Mark", -114, 26, Color::White());
  MakeButton(e, "Done", replayPage, {-100, 100}, {160, kThumb}, "DONE", replay, "OnReplayDone",
             {1, 0});
  replayPage->SetActive(false);
  replay->page = replayPage;

  Node* loading = Panel(e, "LoadingPage", canvas, {0, 0}, {1280, 720}, Color(0, 0, 0, 1));
  engine::FillParent(*loading);
  Label(e, "Text", loading, {540, -340}, {300, 40}, "LOADING...", 32, Color::White(), {0, 1});
  loading->SetActive(false);
  gm.loadingPage = loading;
}

}  // namespace content::game_scene
