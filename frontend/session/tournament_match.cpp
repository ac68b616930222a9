#include "frontend/session/tournament_match.h"

#include <memory>
#include <utility>
#include <vector>

#include "ads/ad_controller.h"
#include "ads/ads_bridge.h"
#include "ads/ads_manager.h"
#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/json_line.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/match_recorder.h"
#include "match/cricket_camera.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_records.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"
#include "presentation/menu_link.h"
#include "presentation/music_controller.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rating_handler.h"
#include "presentation/team_prefab_manager.h"
#include "presentation/toast.h"
#include "squad/other_pages.h"
#include "squad/team_detail.h"

namespace frontend::session {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Every static the scenes set as they start, taken before a match aside and put back after it,
// so the scene that was running finds its own controllers, hooks and counters again.
struct SceneStatics {
  engine::Ref<Menu> menu = Menu::instance;
  int stadiumOpenCount = Menu::stadiumOpenCount;
  engine::Ref<GameManager> gameManager = GameManager::instance;
  bool isCatching = GameManager::IsCatching, isPickUp = GameManager::isPickUp;
  engine::Ref<UmpireController> umpire = UmpireController::instance;
  engine::Ref<CricketCamera> camera = CricketCamera::instance;
  engine::Ref<TeamDetail> teamDetail = TeamDetail::instance;
  engine::Ref<OtherPages> otherPages = OtherPages::intance;
  std::string action = OtherPages::action;
  engine::Ref<AdsManager> adsManager = AdsManager::instance;
  engine::Ref<AdController> adController = AdController::instance;
  int rewardType = AdsBridge::rewardType;
  engine::Ref<MusicController> music = MusicController::instance;
  engine::Ref<RatingHandler> rating = RatingHandler::instance;
  engine::Ref<Toast> toast = Toast::instance;
  engine::Ref<TeamPrefabManager> prefabs = TeamPrefabManager::instance;
  engine::Ref<PopUpManager> popUp = PopUpManager::instance;
  engine::Ref<GameSave> gameSave = GameSave::instance;
  int currentInning = GameData::currentInning;
  bool canRate = GameData::canRate;
  decltype(MenuLink::isRunning) isRunning = MenuLink::isRunning;
  decltype(MenuLink::onClickTeamDetail) onClickTeamDetail = MenuLink::onClickTeamDetail;
  decltype(MenuLink::showPlayer) showPlayer = MenuLink::showPlayer;
  decltype(MenuLink::disableAllPrefabs) disableAllPrefabs = MenuLink::disableAllPrefabs;
  decltype(MenuLink::onCallBackVideo) onCallBackVideo = MenuLink::onCallBackVideo;
  decltype(MenuLink::onWatchToGetCoins) onWatchToGetCoins = MenuLink::onWatchToGetCoins;
  decltype(MenuLink::onPlus) onPlus = MenuLink::onPlus;
  engine::Random::State random = engine::Random::GetState();

  void PutBack() const {
    Menu::instance = menu;
    Menu::stadiumOpenCount = stadiumOpenCount;
    GameManager::instance = gameManager;
    GameManager::IsCatching = isCatching;
    GameManager::isPickUp = isPickUp;
    UmpireController::instance = umpire;
    CricketCamera::instance = camera;
    TeamDetail::instance = teamDetail;
    OtherPages::intance = otherPages;
    OtherPages::action = action;
    AdsManager::instance = adsManager;
    AdController::instance = adController;
    AdsBridge::rewardType = rewardType;
    MusicController::instance = music;
    RatingHandler::instance = rating;
    Toast::instance = toast;
    TeamPrefabManager::instance = prefabs;
    PopUpManager::instance = popUp;
    GameSave::instance = gameSave;
    GameData::currentInning = currentInning;
    GameData::canRate = canRate;
    MenuLink::isRunning = isRunning;
    MenuLink::onClickTeamDetail = onClickTeamDetail;
    MenuLink::showPlayer = showPlayer;
    MenuLink::disableAllPrefabs = disableAllPrefabs;
    MenuLink::onCallBackVideo = onCallBackVideo;
    MenuLink::onWatchToGetCoins = onWatchToGetCoins;
    MenuLink::onPlus = onPlus;
    engine::Random::SetState(random);
  }
};

// The match settings the menu would have written, and the toss it would have decided.
void SetUpMatch(const AsideMatch& m) {
  GameData::SetYourCurrentTeam(m.team);
  GameData::SetOppCurrentTeam(m.opponent);
  GameData::SetCurrentOvers(m.overs);
  GameData::SetCurrentDifficulty(m.difficulty);
  GameData::SetCurrentStadium(m.stadium);
  GameData::SetMatch(1);
  GameData::YouChoose(m.teamBats ? "Bat" : "Bowl");
  GameData::currentInning = 1;
  OtherPages::action = "VS";
}

}  // namespace

std::optional<MatchRecord> PlayMatchAside(const AsideMatch& m) {
  const SceneStatics saved;
  content::ResetSessionState();
  engine::Random::InitState(m.seed);
  const long long revision = MatchRecords::revision();
  bool ended = false;
  {
    std::optional<engine::Engine::Aside> aside;
    if (engine::Engine::HasCurrent()) aside.emplace();
    engine::Engine eng;
    content::RegisterScenes(eng);
    SetUpMatch(m);
    eng.LoadSceneNow(2);  // the squad scene: the toss is the tournament's, no fee to pay

    Options o;
    o.headless = true;
    o.team = m.team;
    o.opponent = m.opponent;
    o.overs = m.overs;
    o.difficulty = m.difficulty;
    o.stadium = m.stadium;
    o.matchType = 1;
    o.skill = m.skill;
    PlanResult plans = PlanMatches(o, m.seed, content::MakeRoster());
    if (plans.error.empty()) {
      Autopilot pilot(eng, m.seed, m.skill);
      pilot.SetPlans(plans.plans);
      MatchRecorder recorder(eng, m.seed, m.trace, nullptr);
      eng.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
      eng.SetInputSource(&pilot);
      // The headless run's bound: 4 minutes a legal over of both innings plus 10 minutes.
      const double bound = 240.0 * 2 * m.overs + 600.0;
      while (recorder.matchesCompleted() < 1 && !eng.quitRequested() &&
             eng.unscaledTime() < bound) {
        eng.Step(kFrameSeconds);
        recorder.AfterFrame();
      }
      ended = recorder.matchesCompleted() >= 1;
      if (!ended) {
        // Where it stood at the bound, so a match that never ends can be looked into.
        const auto& d = recorder.deliveries();
        std::fprintf(stderr,
                     "match aside %s v %s (seed %llu) not ended at %.0f s: scene '%s', "
                     "%zu deliveries, the last at %.0f s (%d/%d after %d balls)\n",
                     m.team.c_str(), m.opponent.c_str(), static_cast<unsigned long long>(m.seed),
                     eng.unscaledTime(), eng.scenes().activeSceneName().c_str(), d.size(),
                     d.empty() ? 0.0 : d.back().t, d.empty() ? 0 : d.back().total,
                     d.empty() ? 0 : d.back().wickets, d.empty() ? 0 : d.back().totalBalls);
        if (OtherPages* op = OtherPages::intance.get()) {
          auto shown = [](engine::Node* n) { return n && n->activeInHierarchy(); };
          std::fprintf(stderr,
                       "  squad page '%s': batsman sheet %d, bowler sheet %d, reward %d; "
                       "batting %s, inning %d\n",
                       OtherPages::action.c_str(), shown(op->batsmanSelection),
                       shown(op->bowlerSelection), shown(op->rewardPanel),
                       GameData::GetCurrentInningCountry().c_str(), GameData::currentInning);
        }
        if (GameManager* gm = GameManager::instance.get()) {
          const engine::Vec3 at = gm->ball ? gm->ball->node()->position() : engine::Vec3{};
          const engine::Vec3 v = gm->ballRigid ? gm->ballRigid->velocity : engine::Vec3{};
          std::fprintf(stderr,
                       "  ball at (%.1f, %.1f, %.1f) moving (%.2f, %.2f, %.2f); bowling %d, "
                       "throw %d, startThrow %d, pickUp %d, catching %d, hit %d, wicket %d, "
                       "paused %d\n",
                       at.x, at.y, at.z, v.x, v.y, v.z, gm->isBowling, gm->throwCount,
                       gm->startThrow, GameManager::isPickUp, GameManager::IsCatching,
                       gm->isBatsManHit, gm->isWicket,
                       gm->pausePage && gm->pausePage->activeInHierarchy());
        }
      }
      recorder.Finish();
      eng.scenes().onSceneLoaded = nullptr;
      eng.SetInputSource(nullptr);
    }
  }
  saved.PutBack();
  if (!ended || MatchRecords::revision() == revision) return std::nullopt;
  std::optional<MatchRecord> record = MatchRecords::Latest();
  if (!record || !record->finished) return std::nullopt;
  return record;
}

bool PlayFixture(Tournament& t, int number, std::FILE* trace) {
  if (number < 0 || number >= static_cast<int>(t.fixtures.size())) return false;
  const TournamentFixture f = t.fixtures[static_cast<size_t>(number)];
  if (f.played || f.home.empty() || f.away.empty()) return false;
  const bool yours = t.Involves(f);
  AsideMatch m;
  m.team = yours ? t.team : f.home;
  m.opponent = yours ? (f.home == t.team ? f.away : f.home) : f.away;
  m.seed = FixtureSeed(t, number);
  m.teamBats = FirstNamedBats(m.seed);
  m.overs = t.overs;
  m.difficulty = t.difficulty;
  m.stadium = TournamentStadium(f);
  m.skill = TournamentSkill(t.difficulty);

  if (trace) {
    JsonLine line;
    line.Add("event", "fixture").Add("number", number).Add("stage", f.stage)
        .Add("round", f.round).Add("home", f.home).Add("away", f.away).Add("yours", yours)
        .Add("seed", m.seed);
    std::fprintf(trace, "%s\n", line.str().c_str());
    std::fflush(trace);
  }
  // The match's own trace goes to a file of its own first, so a match cut short leaves the
  // tournament's trace without half a match.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> part(trace ? std::tmpfile() : nullptr, &std::fclose);
  m.trace = part.get();
  std::unique_ptr<engine::PrefsBackend> players;
  if (!yours) players = engine::Prefs::Exchange(engine::MakeMemoryPrefs());
  std::optional<MatchRecord> record = PlayMatchAside(m);
  if (!yours) engine::Prefs::Use(std::move(players));
  if (part) {
    std::fflush(part.get());
    std::rewind(part.get());
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, part.get())) > 0) std::fwrite(buffer, 1, n, trace);
  }
  if (!record || !RecordFixture(t, number, *record, yours)) return false;
  if (trace) {
    const TournamentFixture& done = t.fixtures[static_cast<size_t>(number)];
    JsonLine line;
    line.Add("event", "fixtureResult").Add("number", number).Add("battedFirst", done.battedFirst)
        .Add("first", done.first.runs).Add("firstWickets", done.first.wickets)
        .Add("firstBalls", done.first.balls).Add("second", done.second.runs)
        .Add("secondWickets", done.second.wickets).Add("secondBalls", done.second.balls)
        .Add("winner", done.winner);
    std::fprintf(trace, "%s\n", line.str().c_str());
    std::fflush(trace);
  }
  return true;
}

void InstallTournamentPlayer() {
  TournamentPage::playAside = [](Tournament& t, int number) {
    return PlayFixture(t, number, nullptr);
  };
}

}  // namespace frontend::session
