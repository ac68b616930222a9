/*
 * Plays a tournament fixture from team sheet to result in one blocking call, on a second engine
 * stepped as fast as the processor allows. The fixture code picks the sides, seed and store, has
 * the match played, then books the returned record in the tournament. Scene controllers, match
 * settings and the random sequence are static and shared with any game already running. They are
 * therefore saved before the second engine exists and put back once it is destroyed, and that
 * nesting must be kept. The menu reaches all this through a callback installed at start-up.
 */
#include "frontend/session/tournament_match.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "content/scenes/scene_statics.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/json_line.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/replay_recorder.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "menu/tournament_page.h"
#include "squad/other_pages.h"

namespace frontend::session {
namespace {

// Game time per step, not real time: the loop below does not wait between steps.
constexpr float kFrameSeconds = 1.0f / 60.0f;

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

// Gives a record only when three things agree: the recorder counted a completed match, the record
// store changed, and its newest record is marked finished. Otherwise the result is empty, and the
// saved state is restored in either case.
std::optional<MatchRecord> PlayMatchAside(const AsideMatch& m) {
  // The scene that was running finds its own controllers, hooks, counters and random sequence
  // again after.
  const content::SceneStatics saved;
  const engine::Random::State random = engine::Random::GetState();
  // The reset and the seeding overwrite shared state, so both copies above must be taken first.
  content::ResetSessionState();
  engine::Random::InitState(m.seed);
  // Noted before play, to tell afterwards whether this match added anything to the records.
  const long long revision = MatchRecords::revision();
  bool ended = false;
  {
    // Declared before the second engine and so destroyed after it: the outer engine comes back
    // only when the inner one is gone. With no engine running, as in a headless run, there is
    // nothing to set aside.
    std::optional<engine::Engine::Aside> aside;
    if (engine::Engine::HasCurrent()) aside.emplace();
    engine::Engine eng;
    content::RegisterScenes(eng);
    // Must come before the squad scene is loaded, so that the scene starts with these settings in
    // place.
    SetUpMatch(m);
    // The player's own match is recorded from the squad scene's load, as the window records it.
    std::optional<ReplayRecorder> replays;
    if (m.keepReplay) replays.emplace(eng, m.seed).BeginAt(2);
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
    // The options repeat the match settings because the planner reads them from there. If planning
    // fails, no step is run, `ended` stays false and the caller gets no record.
    PlanResult plans = PlanMatches(o, m.seed, content::MakeRoster());
    if (plans.error.empty()) {
      Autopilot pilot(eng, m.seed, m.skill);
      pilot.SetPlans(plans.plans);
      MatchRecorder recorder(eng, m.seed, m.trace, nullptr);
      // The hook holds a reference to a recorder that dies before the engine does, which is why it
      // is cleared below; the same goes for the autopilot as input source.
      eng.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
      eng.SetInputSource(&pilot);
      // The headless run's bound: 4 minutes a legal over of both innings plus 10 minutes.
      const double bound = 240.0 * 2 * m.overs + 600.0;
      // The bound is in the engine's own time: 2 overs give 240 * 2 * 2 + 600 = 1560 s, about
      // 93,600 steps. It stops a match that would otherwise keep the caller waiting for ever.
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
      }
      recorder.Finish();
      if (replays) replays->Finish();
      eng.scenes().onSceneLoaded = nullptr;
      eng.SetInputSource(nullptr);
    }
  }
  // Done after the block has closed, so nothing the inner engine does while it is torn down can
  // touch the restored statics.
  saved.PutBack();
  engine::Random::SetState(random);
  // With an unchanged revision the latest record would be that of some earlier match, so it must
  // not be returned.
  if (!ended || MatchRecords::revision() == revision) return std::nullopt;
  std::optional<MatchRecord> record = MatchRecords::Latest();
  if (!record || !record->finished) return std::nullopt;
  return record;
}

// Turns away a number out of range, a fixture already played and one with a side still unnamed,
// before anything is written or played.
bool PlayFixture(Tournament& t, int number, std::FILE* trace) {
  if (number < 0 || number >= static_cast<int>(t.fixtures.size())) return false;
  const TournamentFixture f = t.fixtures[static_cast<size_t>(number)];
  if (f.played || f.home.empty() || f.away.empty()) return false;
  const bool yours = t.Involves(f);
  AsideMatch m;
  // The autopilot takes the player's team whether it is at home or away: with "B" as the player's
  // team in A v B, `team` is B and `opponent` is A. In other fixtures it takes the home side.
  m.team = yours ? t.team : f.home;
  m.opponent = yours ? (f.home == t.team ? f.away : f.home) : f.away;
  m.seed = FixtureSeed(t, number);
  // The toss comes from the same seed as the match, so the two cannot drift apart.
  m.teamBats = FirstNamedBats(m.seed);
  m.overs = t.overs;
  m.difficulty = t.difficulty;
  m.stadium = TournamentStadium(f);
  m.skill = TournamentSkill(t.difficulty);
  m.keepReplay = yours;

  if (trace) {
    JsonLine line;
    line.Add("event", "fixture").Add("number", number).Add("stage", f.stage)
        .Add("round", f.round).Add("home", f.home).Add("away", f.away).Add("yours", yours)
        .Add("seed", m.seed);
    std::fprintf(trace, "%s\n", line.str().c_str());
    // Flushed before play, so a run that is stopped midway still shows which fixture was under
    // way.
    std::fflush(trace);
  }
  // The match's own trace goes to a file of its own first, so a match cut short leaves the
  // tournament's trace without half a match.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> part(trace ? std::tmpfile() : nullptr, &std::fclose);
  // Null when no trace is wanted or no temporary file could be made; the match is then played
  // untraced.
  m.trace = part.get();
  std::unique_ptr<engine::PrefsBackend> players;
  // The exchange hands back the store in use, which is kept here while the memory store takes the
  // match's writes. It returns right after play, whether or not there is a record, and before the
  // result is booked. The record is held by value, so it outlives the memory store.
  if (!yours) players = engine::Prefs::Exchange(engine::MakeMemoryPrefs());
  std::optional<MatchRecord> record = PlayMatchAside(m);
  if (!yours) engine::Prefs::Use(std::move(players));
  if (part) {
    std::fflush(part.get());
    // A stream that was written to must be flushed and repositioned before it is read.
    std::rewind(part.get());
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, part.get())) > 0) std::fwrite(buffer, 1, n, trace);
  }
  if (!record || !RecordFixture(t, number, *record, yours)) return false;
  if (trace) {
    // Read again from the tournament, since the copy taken at the top predates the scores and the
    // winner.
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

// The page's call returns only when the whole match has been played and booked. No trace is
// passed, so only the result remains.
void InstallTournamentPlayer() {
  TournamentPage::playAside = [](Tournament& t, int number) {
    return PlayFixture(t, number, nullptr);
  };
}

}  // namespace frontend::session
