#pragma once
// The rules a tournament's matches are played by, and how a finished match enters the
// tournament: the same for the player's matches in the match scene and for the matches played
// aside, in the window, the browser and the terminal.

#include <cstdint>

#include "match_state/match_record.h"
#include "match_state/tournament.h"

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
