#include "tests/match/match_fixture.h"

#include "content/roster/roster.h"
#include "content/scenes/game_scene.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/image.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"

namespace match_test {

namespace {

const CountryDetail& Team(const std::string& name) {
  static const CricketDetail roster = content::MakeRoster();
  for (const auto& t : roster.countryAndPlayer)
    if (t.countryName == name) return t;
  return roster.countryAndPlayer.front();
}

// What the squad scene does with each action before it loads the match again.
class SquadStand : public engine::Behaviour {
 public:
  void Start() override {
    const std::string action = OtherPages::action;
    SquadStub::actions.push_back(action);
    if (!SquadStub::carryOn) return;
    const std::string batting = GameData::GetCurrentInningCountry();
    const std::string fielding = GameData::GetOtherInningCountry();
    if (action == "Over") {
      GameData::ResetCurrentBall();
      const std::string first = GameData::GetFirstStricker();
      GameData::SetFirstStricker(GameData::GetSecondStricker());
      GameData::SetSecondStricker(first);
      NextBowler(fielding);
      if (GameSave::instance) GameSave::instance->ResetScoreData();
    } else if (action == "Out") {
      GameData::SetFirstStricker(NextBatsman(batting));
    } else if (action == "InningComplete") {
      GameData::currentInning = 2;
      GameData::ResetCurrentBall();
      GameData::ResetGetTotalBall();
      GameData::ResetTotalScore();
      GameData::ResetTotalWicket();
      StartInningsSides();
    } else if (action == "GameComplete" && SquadStub::newMatchAfterResult) {
      // The next match, sides swapped so the player both bats and bowls.
      GameData::YouChoose(GameData::IsBowling() ? "Bowl" : "Bat");
      for (int inning = 2; inning >= 1; --inning) {
        GameData::currentInning = inning;
        GameData::ResetCurrentBall();
        GameData::ResetGetTotalBall();
        GameData::ResetTotalScore();
        GameData::ResetTotalWicket();
      }
      StartInningsSides();
    } else {
      return;
    }
    engine::SceneManager::LoadScene("Game");
  }
  static inline int nextBatsman = 2;
  static inline int nextBowler = 0;

 private:
  // The batting side of the innings now starting: fresh counts, two batsmen and a bowler.
  static void StartInningsSides() {
    const std::string bat = GameData::GetCurrentInningCountry();
    GameData::ResetOversOf(bat);
    for (const auto& p : Team(bat).players) GameData::ResetSetScoreOf(p.playerName, bat, 0);
    nextBatsman = 0;
    GameData::SetFirstStricker(NextBatsman(bat));
    GameData::SetSecondStricker(NextBatsman(bat));
    NextBowler(GameData::GetOtherInningCountry());
    if (GameSave::instance) GameSave::instance->ResetScoreData();
  }
  static std::string NextBatsman(const std::string& team) {
    const auto& players = Team(team).players;
    return players[static_cast<size_t>(nextBatsman++ % static_cast<int>(players.size()))]
        .playerName;
  }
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
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  GameData::currentInning = 1;
  OtherPages::action.clear();
  SquadStub::actions.clear();
  SquadStub::carryOn = false;
  SquadStub::newMatchAfterResult = false;
  SquadStand::nextBatsman = 2;
  SquadStand::nextBowler = 1;
  engine::Random::InitState(7);
  engine_ = std::make_unique<engine::Engine>();
  engine_->SetInputSource(&input_);
  auto& scenes = engine_->scenes();
  scenes.Add("Loader", [](engine::Engine&) {});
  scenes.Add("Menu", [](engine::Engine&) {});
  scenes.Add("GameStart",
             [](engine::Engine& e) { e.CreateNode("Squad")->AddComponent<SquadStand>(); });
  scenes.Add("Game", content::BuildGameScene);
}

void MatchFixture::TearDown() {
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
  Step(static_cast<int>(seconds * 60 + 0.5f));
}

bool MatchFixture::StepUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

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
  Step(frames + 1);
}

bool MatchFixture::StopBarAt(float level) {
  if (!StepUntil([&] { return gm() && gm()->startForceBar && gm()->forceBar_Fill; }, 10))
    return false;
  input_.Press({640, 200});
  Step();
  // The bar stands where the test puts it in the frame of the release.
  gm()->forceBar_Fill->fillAmount = level;
  input_.Release({640, 200});
  Step();
  return !gm()->startForceBar;
}

}  // namespace match_test
