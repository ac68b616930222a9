#include "frontend/headless/tournament_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/json_line.h"
#include "frontend/session/match_plan.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "match_state/tournament_store.h"
#include "squad/other_pages.h"

namespace frontend::headless {

using session::JsonLine;

int TournamentStadium(const TournamentFixture& f) {
  return f.round <= 5 ? 1 : f.round == 6 ? 2 : 3;
}

double TournamentSkill(int difficulty) {
  return difficulty <= 1 ? 0.55 : difficulty == 2 ? 0.7 : 0.85;
}

std::uint64_t FixtureSeed(const Tournament& t, int number) {
  std::uint64_t z = t.seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(number + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

std::vector<TournamentCardLine> CardOf(const Scorecard& card) {
  std::vector<TournamentCardLine> lines;
  for (const Scorecard::Innings& in : card.innings) {
    for (const Scorecard::Batting& b : in.batsmen)
      lines.push_back({in.inning, true, b.name, b.howOut, b.runs, b.balls, b.fours, b.sixes, 0});
    for (const Scorecard::Bowling& b : in.bowlers)
      lines.push_back({in.inning, false, b.name, "", b.runs, b.balls, 0, 0, b.wickets});
  }
  return lines;
}

TournamentInnings InningsOf(const Scorecard::Innings& in) {
  return {in.total, in.wickets, in.balls};
}

// Plays one match from the team sheet on, as the menu would have set it up, on the store in
// use; its finished record, or none.
std::optional<MatchRecord> PlayMatch(const std::string& team, const std::string& opponent,
                                     bool youBat, int overs, int difficulty, int stadium,
                                     std::uint64_t seed, const std::string& tracePath) {
  std::vector<std::string> args = {"--headless", "--quiet", "--team", team, "--opponent", opponent,
                                   "--overs", std::to_string(overs), "--stadium",
                                   std::to_string(stadium), "--match-type", "1"};
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) return std::nullopt;
  Options o = parsed.options;
  o.difficulty = difficulty;
  o.skill = TournamentSkill(difficulty);
  if (!tracePath.empty()) o.tracePath = tracePath;

  content::ResetSessionState();
  engine::Random::InitState(seed);
  const long long before = MatchRecords::revision();
  int status = -1;
  {
    engine::Engine eng;
    content::RegisterScenes(eng);
    GameData::SetYourCurrentTeam(team);
    GameData::SetOppCurrentTeam(opponent);
    GameData::SetCurrentOvers(overs);
    GameData::SetCurrentDifficulty(difficulty);
    GameData::SetCurrentStadium(stadium);
    GameData::SetMatch(1);
    GameData::YouChoose(youBat ? "Bat" : "Bowl");
    GameData::currentInning = 1;
    OtherPages::action = "VS";
    eng.LoadSceneNow(2);  // the squad scene: the toss is the tournament's, no fee to pay
    status = Run(eng, o, seed);
  }
  content::ResetSessionState();
  if (status != 0 || MatchRecords::revision() == before) return std::nullopt;
  std::optional<MatchRecord> m = MatchRecords::Latest();
  if (!m || !m->finished) return std::nullopt;
  return m;
}

bool AppendFile(std::FILE* to, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::fwrite(text.data(), 1, text.size(), to);
  std::remove(path.c_str());
  return true;
}

std::string PartPath() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/cricket_tournament_match_" +
         std::to_string(::getpid()) + ".jsonl";
}

}  // namespace

bool PlayFixture(Tournament& t, int number, std::FILE* trace) {
  if (number < 0 || number >= static_cast<int>(t.fixtures.size())) return false;
  const TournamentFixture f = t.fixtures[static_cast<size_t>(number)];
  if (f.played || f.home.empty() || f.away.empty()) return false;
  const bool yours = t.Involves(f);
  const std::string team = yours ? t.team : f.home;
  const std::string opponent = yours ? (f.home == t.team ? f.away : f.home) : f.away;
  const std::uint64_t seed = FixtureSeed(t, number);
  const bool youBat = (seed >> 40) % 2 == 0;  // the toss, and what its winner chose

  if (trace) {
    JsonLine line;
    line.Add("event", "fixture").Add("number", number).Add("stage", f.stage)
        .Add("round", f.round).Add("home", f.home).Add("away", f.away).Add("yours", yours)
        .Add("seed", seed);
    std::fprintf(trace, "%s\n", line.str().c_str());
    std::fflush(trace);
  }
  const std::string part = trace ? PartPath() : "";
  // Another side's match is played in a store of its own, so the player's coins, records and
  // settings are never touched by it.
  std::unique_ptr<engine::PrefsBackend> players;
  if (!yours) players = engine::Prefs::Exchange(engine::MakeMemoryPrefs());
  std::optional<MatchRecord> m =
      PlayMatch(team, opponent, youBat, t.overs, t.difficulty, TournamentStadium(f), seed, part);
  if (!yours) engine::Prefs::Use(std::move(players));
  if (trace) AppendFile(trace, part);
  if (!m) return false;

  const Scorecard card = MakeScorecard(*m);
  const std::string battedFirst = m->youBatFirst ? team : opponent;
  if (!RecordResult(t, number, battedFirst, InningsOf(card.innings[0]), InningsOf(card.innings[1]),
                    CardOf(card), yours ? m->id : 0))
    return false;
  const TournamentFixture& done = t.fixtures[static_cast<size_t>(number)];
  if (yours && done.stage == "F" && done.winner == t.team)
    GameData::SetCoins(GameData::GetCoins() + kCupPrize);
  TournamentStore::SaveResult(t, number);
  if (trace) {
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

int RunTournament(const frontend::Options& options, std::uint64_t seed) {
  const CricketDetail roster = content::MakeRoster();
  std::vector<std::string> teams;
  for (const CountryDetail& c : roster.countryAndPlayer) teams.push_back(c.countryName);

  std::optional<Tournament> t = TournamentStore::Load();
  if (t && Finished(*t)) t.reset();
  if (t) {
    std::printf("resuming the tournament of %s, %d overs, at match %d of %d\n", t->team.c_str(),
                t->overs, NextFixture(*t).value_or(0) + 1, kTournamentFixtures);
  } else {
    const int overs = options.overs.value_or(2);
    if (overs != 2 && overs != 5 && overs != 10 && overs != 20) {
      std::fprintf(stderr, "cricket: option --overs: a tournament is of 2, 5, 10 or 20 overs\n");
      return 2;
    }
    std::string team = options.team ? session::FindTeam(roster, *options.team)
                                    : teams[static_cast<size_t>(seed % teams.size())];
    if (team.empty()) {
      std::fprintf(stderr, "cricket: option --team: '%s' is not a team of the roster\n%s\n",
                   options.team->c_str(), session::TeamListText(roster).c_str());
      return 2;
    }
    t = NewTournament(team, overs, options.difficulty.value_or(2), seed, teams);
    if (t->fixtures.empty()) {
      std::fprintf(stderr, "cricket: a tournament needs ten teams in the roster\n");
      return 2;
    }
    TournamentStore::Begin(*t);
    std::printf("tournament of %s, %d overs, %s\n", t->team.c_str(), t->overs,
                t->difficulty == 1 ? "easy" : t->difficulty == 2 ? "medium" : "hard");
    for (int g = 0; g < 2; ++g) {
      std::printf("%s:", StageName(g == 0 ? "A" : "B").c_str());
      for (const std::string& s : t->groups[static_cast<size_t>(g)]) std::printf(" %s", s.c_str());
      std::printf("\n");
    }
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  if (options.tracePath) {
    trace.reset(std::fopen(options.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n",
                   options.tracePath->c_str());
      return 2;
    }
  }
  while (const std::optional<int> next = NextFixture(*t)) {
    const auto start = std::chrono::steady_clock::now();
    if (!PlayFixture(*t, *next, trace.get())) {
      std::fprintf(stderr, "cricket: tournament match %d did not reach its end\n", *next + 1);
      return 3;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TournamentFixture& f = t->fixtures[static_cast<size_t>(*next)];
    std::printf("match %d/%d, %s%s: %s\n", *next + 1, kTournamentFixtures, StageName(f.stage).c_str(),
                t->Involves(f) ? " (yours)" : "", ResultLine(f, t->overs).c_str());
    if (options.verbose) std::printf("  %.2f s\n", seconds);
    std::fflush(stdout);
  }
  std::printf("\n%s\n%s\n%s", StandingsText(*t, 0).c_str(), StandingsText(*t, 1).c_str(),
              BracketText(*t).c_str());
  std::printf("tournaments won: %d\n", TournamentStore::TournamentsWon());
  std::fflush(stdout);
  return 0;
}

}  // namespace frontend::headless
