#pragma once
// One match of a tournament played to its end on an engine of its own with no window, both
// sides by the computer (the autopilot plays the side named first at the tournament's skill),
// from the team sheet on as the menu would have left it. The engine running when it is called,
// if any, is set aside and every static the scenes keep is put back after, so the window or
// the browser can play the other sides' matches while its menu waits.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "match_state/match_record.h"
#include "match_state/tournament.h"

namespace frontend::session {

struct AsideMatch {
  std::string team, opponent;  // the autopilot's side and the computer's
  bool teamBats = true;        // the toss: `team` bats first
  int overs = 2, difficulty = 1, stadium = 1;
  double skill = 0.7;
  std::uint64_t seed = 0;
  std::FILE* trace = nullptr;  // the match's trace lines, when given
};

// The match's finished record from the store in use, or none when it did not reach its end.
// The game's random sequence is left as it was found.
std::optional<MatchRecord> PlayMatchAside(const AsideMatch& match);

// Rules of the tournament's matches: no entry fee and no stadium price; the group matches at
// the first ground, the semi-finals at the second, the final under the lights of the third.
int TournamentStadium(const TournamentFixture& f);
// How well the autopilot plays a side, by the tournament's difficulty: the computer's sides
// are as good as the difficulty it sets.
double TournamentSkill(int difficulty);
// The seed of fixture `number`'s match, and its toss: whether the side named first (the
// player's, in the player's matches) bats first.
std::uint64_t FixtureSeed(const Tournament& t, int number);
bool FirstNamedBats(std::uint64_t fixtureSeed);
// Coins for the player's side winning the cup, on top of each match's own reward.
inline constexpr int kCupPrize = 1000;

// Fixture `number`'s result from its finished match record (played by `team` as the side
// named first), written into `t` and the store; the cup's prize paid when the player's side
// wins the final. False when the record does not fit the fixture.
bool RecordFixture(Tournament& t, int number, const MatchRecord& record, bool yours);

// Plays another sides' fixture `number` of `t` aside, in a memory store of its own thrown away
// after (the player's coins, records and settings never see it), and records it. The player's
// own fixture is played here too when `t` is played by the autopilot (headless): then in the
// store in use, so it reaches the match records like any other. `trace`, when given, gets the
// match's trace between a line naming the fixture and one with its result.
bool PlayFixture(Tournament& t, int number, std::FILE* trace);

}  // namespace frontend::session
