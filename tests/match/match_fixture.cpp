/*
 * Drives the match scene for tests, with an in-memory store, an engine holding four scenes and
 * scripted input consumed as frames are stepped. A test fills GameData through SetUpStore, calls
 * LoadGame, then steps frames or plays whole deliveries. When the match leaves for GameStart,
 * SquadStand records the action word and, if SquadStub says so, prepares GameData and loads Game
 * again, which lets PlayUntil run on across overs, wickets and innings. The game manager can
 * vanish or be replaced at such a load, so the helpers fetch it anew through gm().
 */
#include "tests/match/match_fixture.h"

#include "content/roster/roster.h"
#include "content/scenes/game/field_geometry.h"
#include "content/scenes/game/game_scene.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"
#include "tests/support/test_seed.h"

namespace match_test {

namespace {

const CountryDetail& Team(const std::string& name) {
  // Built on the first call and kept for the whole run, so the returned references stay valid
  // across scenes and tests.
  static const CricketDetail roster = content::MakeRoster();
  for (const auto& t : roster.countryAndPlayer)
    if (t.countryName == name) return t;
  // An unknown name yields the first country rather than an error, so a misspelt team plays on
  // with the wrong players.
  return roster.countryAndPlayer.front();
}

// What the squad scene does with each action before it loads the match again.
class SquadStand : public engine::Behaviour {
 public:
  void Start() override {
    const std::string action = OtherPages::action;
    SquadStub::actions.push_back(action);
    // With carryOn off the scene stops here, leaving GameData as the match left it for the test to
    // read.
    if (!SquadStub::carryOn) return;
    const std::string batting = GameData::GetCurrentInningCountry();
    const std::string fielding = GameData::GetOtherInningCountry();
    if (action == "Over") {
      GameData::ResetCurrentBall();
      // The first name is saved because the next line overwrites it; the two batsmen then change
      // ends for the new over.
      const std::string first = GameData::GetFirstStricker();
      GameData::SetFirstStricker(GameData::GetSecondStricker());
      GameData::SetSecondStricker(first);
      NextBowler(fielding);
      if (GameSave::instance) GameSave::instance->ResetScoreData();
    } else if (action == "Out") {
      // Only the first striker is replaced; the second stays in.
      GameData::SetFirstStricker(NextBatsman(batting));
    } else if (action == "InningComplete") {
      // The innings number changes before StartInningsSides, which asks again who bats; the names
      // read above belong to the innings just ended.
      GameData::currentInning = 2;
      GameData::ResetCurrentBall();
      GameData::ResetGetTotalBall();
      GameData::ResetTotalScore();
      GameData::ResetTotalWicket();
      StartInningsSides();
    } else if (action == "GameComplete" && SquadStub::newMatchAfterResult) {
      // The next match, sides swapped so the player both bats and bowls.
      GameData::YouChoose(GameData::IsBowling() ? "Bowl" : "Bat");
      // Counting down clears both innings and leaves currentInning at 1, where the new match must
      // start.
      for (int inning = 2; inning >= 1; --inning) {
        GameData::currentInning = inning;
        GameData::ResetCurrentBall();
        GameData::ResetGetTotalBall();
        GameData::ResetTotalScore();
        GameData::ResetTotalWicket();
      }
      StartInningsSides();
    } else {
      // Any other word, or a finished match with newMatchAfterResult off, stays in this scene
      // without loading the match.
      return;
    }
    engine::SceneManager::LoadScene("Game");
  }
  // Both counters are static because each load of the scene creates a new SquadStand; SetUp puts
  // them back between tests.
  static inline int nextBatsman = 2;
  static inline int nextBowler = 0;

 private:
  // The batting side of the innings now starting: fresh counts, two batsmen and a bowler.
  static void StartInningsSides() {
    const std::string bat = GameData::GetCurrentInningCountry();
    GameData::ResetOversOf(bat);
    for (const auto& p : Team(bat).players) GameData::ResetSetScoreOf(p.playerName, bat, 0);
    // The two calls below take players 0 and 1, leaving the counter at 2 for the first wicket.
    nextBatsman = 0;
    GameData::SetFirstStricker(NextBatsman(bat));
    GameData::SetSecondStricker(NextBatsman(bat));
    NextBowler(GameData::GetOtherInningCountry());
    if (GameSave::instance) GameSave::instance->ResetScoreData();
  }
  // Takes players in roster order and wraps round: with 11 players, a count of 11 gives index 0
  // again.
  static std::string NextBatsman(const std::string& team) {
    const auto& players = Team(team).players;
    return players[static_cast<size_t>(nextBatsman++ % static_cast<int>(players.size()))]
        .playerName;
  }
  // Cycles through the last five of the roster, from the end. With 11 players, counts 0 to 4 give
  // indexes 10 to 6, and 5 gives 10 again. The team needs at least five players, or the unsigned
  // index would wrap.
  static void NextBowler(const std::string& team) {
    const auto& players = Team(team).players;
    const std::string name =
        players[players.size() - 1 - static_cast<size_t>(nextBowler++ % 5)].playerName;
    GameData::SetCurrentBowler(name);
    GameData::ResetBallsOf(name, team);
  }
};

}  // namespace

void MatchFixture::SetUp() {
  // The store comes first, so every GameData write below and in the test goes to memory.
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  GameData::currentInning = 1;
  OtherPages::action.clear();
  SquadStub::actions.clear();
  SquadStub::carryOn = false;
  SquadStub::newMatchAfterResult = false;
  // SetUpStore puts players 0 and 1 in to bat and gives the ball to the last player, so the next
  // batsman is index 2 and the next bowler is one step in from the end.
  SquadStand::nextBatsman = 2;
  SquadStand::nextBowler = 1;
  engine::Random::InitState(test_support::TestSeed(7));
  engine_ = std::make_unique<engine::Engine>();
  engine_->SetInputSource(&input_);
  auto& scenes = engine_->scenes();
  // The two empty scenes hold their places in the order: LoadGame loads Game by its index, 3.
  scenes.Add("Loader", [](engine::Engine&) {});
  scenes.Add("Menu", [](engine::Engine&) {});
  scenes.Add("GameStart",
             [](engine::Engine& e) { e.CreateNode("Squad")->AddComponent<SquadStand>(); });
  scenes.Add("Game", content::BuildGameScene);
}

void MatchFixture::TearDown() {
  // The engine is destroyed while the memory store is still installed, so anything its teardown
  // reads or writes still goes there.
  engine_.reset();
  engine::Prefs::Use(nullptr);
}

void MatchFixture::SetUpStore(bool playerBats, int difficulty, int overs, bool helpsSeen,
                              int inning) {
  if (helpsSeen) {
    GameData::SetSwipeHelpShownTo(1);
    GameData::SetBatsManMoveHelpShownTo(1);
    GameData::SetBowlerHelpShownTo(1);
  }
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam("Australia");
  GameData::YouChoose(playerBats ? "Bat" : "Bowl");
  GameData::SetCurrentOvers(overs);
  GameData::SetCurrentDifficulty(difficulty);
  // Set before the two country names are read, since they depend on which innings is being played.
  GameData::currentInning = inning;
  const std::string batting = GameData::GetCurrentInningCountry();
  const std::string fielding = GameData::GetOtherInningCountry();
  striker_ = Team(batting).players[0].playerName;
  nonStriker_ = Team(batting).players[1].playerName;
  bowler_ = Team(fielding).players.back().playerName;
  GameData::SetFirstStricker(striker_);
  GameData::SetSecondStricker(nonStriker_);
  GameData::SetCurrentBowler(bowler_);
  GameData::ResetOversOf(batting);
}

std::vector<std::string> MatchFixture::PlayersOf(const std::string& team) {
  std::vector<std::string> out;
  for (const auto& p : Team(team).players) out.push_back(p.playerName);
  return out;
}

void MatchFixture::LoadGame() {
  engine_->LoadSceneNow(3);
  // The squad scene clears the over history at every new over and innings.
  if (GameSave::instance && GameSave::instance->currentScoreData.empty())
    GameSave::instance->ResetScoreData();
}

void MatchFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

void MatchFixture::StepSeconds(float seconds) {
  // Rounds to the nearest frame: 2.1 seconds is 126 frames even if the float product lands just
  // under it.
  Step(static_cast<int>(seconds * 60 + 0.5f));
}

bool MatchFixture::StepUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    // Checked before stepping, so a condition that already holds costs no frame; the check after
    // the loop covers the last frame.
    if (done()) return true;
    Step();
  }
  return done();
}

// Null while no match scene is loaded. Don't keep the pointer across a step that may load a scene.
GameManager* MatchFixture::gm() const {
  return GameManager::instance.get();
}
int MatchFixture::scenesLoaded() const {
  return engine_->scenes().loadedCount();
}
const std::string& MatchFixture::activeScene() const {
  return engine_->scenes().activeSceneName();
}

void MatchFixture::Release(engine::Vec2 at) {
  input_.Press(at);
  Step();
  input_.Release(at);
  Step();
}

void MatchFixture::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
  input_.Press(from);
  for (int i = 1; i < frames; ++i)
    input_.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  input_.Release(to);
  // One queued event is used per frame: with 6 frames there is a press, five moves and a release,
  // hence 7 steps.
  Step(frames + 1);
}

bool MatchFixture::StepUntilReleased(float seconds) {
  return StepUntil([&] { return gm() && gm()->releaseTime() > 0; }, seconds);
}

bool MatchFixture::StopBarAt(float level) {
  if (!StepUntil([&] { return gm() && gm()->startForceBar && gm()->forceBar_Fill; }, 10))
    return false;
  const engine::Vec2 at{640, 200};
  input_.Press(at);
  Step();
  // The bar reads the release before it moves on in that frame: release in the first frame it
  // has climbed from below `level` to it.
  auto rising = [&](bool above) {
    // A missing manager counts as true, so both waits end at once if the scene goes away.
    return !gm() ||
           (gm()->ForceBarDirection == 1 && (gm()->forceBar_Fill->fillAmount >= level) == above);
  };
  // Waiting first for a rising bar below the level rules out one already past it or falling. For
  // 0.95, a bar at 0.94 satisfies the first wait and 0.96 the second.
  const bool reached =
      StepUntil([&] { return rising(false); }, 5) && StepUntil([&] { return rising(true); }, 5);
  input_.Release(at);
  Step();
  return reached && gm() && !gm()->startForceBar;
}

namespace {

// A drag by `pixels`, one frame per step, from a spot clear of the buttons.
void Drag(engine::ScriptedInput& input, engine::Vec2 pixels) {
  const engine::Vec2 from{640, 300};
  input.Press(from);
  // The fourth move already covers the full distance, so the release adds no travel. Everything is
  // only queued here; the caller's steps play it.
  for (int i = 1; i <= 4; ++i) input.MoveTo(from + pixels * (static_cast<float>(i) / 4));
  input.Release(from + pixels);
}

}  // namespace

bool MatchFixture::PlayDelivery(const Plan& plan, const std::function<void()>& watch,
                                float seconds) {
  if (!StepUntil([&] { return gm() != nullptr; }, 3)) return false;
  GameManager* g = gm();
  const int ended = g->deliveriesEnded;
  const int loads = scenesLoaded();
  // The order matters: g is read only once gm() is known to be the same object, since a scene load
  // may have destroyed it.
  auto over = [&] { return scenesLoaded() != loads || gm() != g || g->deliveriesEnded > ended; };
  auto after = [&] {
    Step();
    // Skipped once the delivery is over, so a watch never sees the next delivery or a scene
    // without its manager.
    if (watch && !over()) watch();
  };
  // The wait for the bar and the main loop share this budget; frames spent inside StopBarAt are
  // not counted.
  const int frames = static_cast<int>(seconds * 60);
  int frame = 0;
  if (g->isBowling) {
    // A preparation past the sixth ball runs no bar: it only ends the over, half a second in.
    while (frame++ < frames && !over() && !g->startForceBar) after();
    if (over()) return true;
    // A failed stop may simply mean that the delivery ended meanwhile, so the answer is over() and
    // not false.
    if (!StopBarAt(plan.barLevel)) return over();
  }
  bool dragged = false, swiped = false;
  double swipeFrom = -1;
  for (; frame < frames && !over(); ++frame) {
    // The drag is queued once, during the run-up, and only when earlier input has been used up.
    if (input_.empty() && !dragged && g->startThrow) {
      dragged = true;
      // The mark moves 0.01 a pixel: right toward +x, up toward +z.
      TargetMovable* mark = g->isBowling ? g->ballingTarget : g->batsManMovable;
      const engine::Vec3 at = mark->node()->position();
      engine::Vec2 pixels;
      if (g->isBowling) {
        // Still in world units here; an axis without an aim stays 0 and the mark keeps its place
        // on it.
        if (plan.aimX) pixels.x = *plan.aimX - at.x;
        if (plan.aimZ) pixels.y = *plan.aimZ - at.z;
      } else if (plan.followAim) {
        // His hit zones stand to his off side: the mark goes that far the other way.
        pixels.x = g->ballingTarget->plusPosition().x - content::field::kZoneOffsetX - at.x;
      }
      // Turns world units into pixels: a mark at 0.2 aimed at 1.2 needs 1.0 unit, or 100 pixels at
      // 0.01 each. With nothing to move, no touch is queued.
      if (pixels != engine::Vec2{}) Drag(input_, pixels / TargetMovable::kUnitsPerPixel);
    }
    // Latches the time at which the moving needle first reaches the mark; a negative swipeFrom
    // means not yet.
    if (swipeFrom < 0 && plan.swipeNeedle >= 0 && !g->stopSwipeTimingNeedle &&
        g->needleSwipeTimer->anchoredPosition().y >= plan.swipeNeedle)
      swipeFrom = engine_->time();
    // Waits for the drag to finish, as both share one input queue. The small tolerance keeps
    // rounding in the clock from delaying the swipe by a frame.
    if (!g->isBowling && input_.empty() && !swiped && swipeFrom >= 0 &&
        engine_->time() >= swipeFrom + plan.swipeDelay - 1e-4) {
      swiped = true;
      const engine::Vec2 from{640, 300};
      input_.Press(from);
      // Only the direction of the swipe counts, its length being fixed at 150 pixels: {0, 1} goes
      // from y 300 to 450.
      input_.Release(from + plan.swipe.Normalized() * 150);
    }
    after();
  }
  return over();
}

std::function<void()> MatchFixture::BallAtTheStumps(float pace) {
  return BuiltBall(pace, /*atZones=*/false);
}

std::function<void()> MatchFixture::BallAtHisZones(float pace) {
  return BuiltBall(pace, /*atZones=*/true);
}

std::function<void()> MatchFixture::StraightBallAtHisZones(float pace) {
  return BuiltBall(pace, /*atZones=*/true, /*fromRelease=*/true);
}

// Returns a watch to run after each frame. Its memory sits behind a shared pointer, so copies of
// the function share one state; it also captures the fixture and must not outlive it.
std::function<void()> MatchFixture::BuiltBall(float pace, bool atZones, bool fromRelease) {
  struct Held {
    const GameManager* gm = nullptr;
    double release = -1;
    bool pitched = false;
    float lastVy = 0;
  };
  auto held = std::make_shared<Held>();
  return [this, held, pace, atZones, fromRelease] {
    GameManager* g = gm();
    if (g == nullptr || g->releaseTime() <= 0) return;
    // A new manager or release time means a new delivery, so the memory starts afresh and one
    // watch serves many balls.
    if (g != held->gm || g->releaseTime() != held->release) *held = Held{g, g->releaseTime()};
    engine::Rigidbody* r = g->ballRigid;
    // The bounce shows as vertical speed turning from falling to not falling, such as -3 then 2.
    // lastVy must be updated after this test, or there would be nothing to compare with.
    if (!held->pitched && held->lastVy < 0 && r->velocity.y >= 0) held->pitched = true;
    held->lastVy = r->velocity.y;
    engine::Vec3 b = g->ball->node()->position();
    const engine::Vec3 stumps = g->batsmanSideStump->position();
    // Lets go of the ball once it is hit, the wicket is down or it has passed the stumps, so the
    // game alone decides what follows.
    if (!(held->pitched || fromRelease) || g->isBatsManHit || g->isWicket || b.z > stumps.z) return;
    if (atZones) {
      // Read every frame, so the ball follows the batsman if he moves.
      b.x = g->batsManMovable->node()->position().x + content::field::kZoneOffsetX;
      b.y = (content::field::kZoneLow + content::field::kZoneHigh) / 2;
    } else {
      b.x = stumps.x;
      b.y = content::field::kStumpsSize.y / 2;
    }
    g->ball->node()->SetPosition(b);
    // Position and velocity are both rewritten each frame, so gravity and sideways drift never
    // build up; only z advances.
    r->velocity = {0, 0, pace};
  };
}

// Changes only the bar level and the aim, leaving the batting fields of the plan as they were.
void MatchFixture::RandomDelivery(Plan& plan, Dice& dice, bool noBall) {
  // The bar climbs 0.02 a frame: 0.86 is the last legal stop the test asks for, 0.9 the first
  // no ball.
  plan.barLevel = noBall ? dice.Range(0.9f, 0.98f) : dice.Range(0.3f, 0.86f);
  plan.aimX = dice.Range(-1.6f, 1.6f);
  plan.aimZ = dice.Range(6.0f, 11.5f);
}

// The plan is a copy, so the caller's stays untouched, while what vary changes carries over to
// later deliveries.
bool MatchFixture::PlayUntil(Plan plan, const std::function<bool()>& found, int most,
                             const std::function<void(Plan&, int)>& vary,
                             const std::function<void()>& watch) {
  for (int n = 0; n < most; ++n) {
    // After an over or a wicket the squad scene has to load the match again; if it doesn't within
    // 3 seconds, the search gives up.
    if (!StepUntil([&] { return gm() != nullptr; }, 3)) return false;
    if (vary) vary(plan, n);
    if (!PlayDelivery(plan, watch)) return false;
    if (found()) return true;
  }
  return false;
}

}  // namespace match_test
