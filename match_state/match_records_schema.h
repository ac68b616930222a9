#pragma once
// The match records' tables as this game makes them, how a history found in the store is told
// apart (ready, missing, written by a newer game, damaged), and how its rows read back, each
// column checked against its type. MatchRecords writes and reads through these.

#include <optional>
#include <string>

#include "engine/prefs/sql.h"
#include "match_state/match_record.h"
#include "match_state/match_records.h"

namespace match_records_schema {

inline constexpr const char* kMatchColumns =
    "id, played, team, opponent, overs, difficulty, stadium, match_type, you_bat_first, finished, "
    "first_total, first_wickets, second_total, second_wickets, you_win, your_total, "
    "your_wickets, top_batsman, top_runs, top_balls, top_not_out, best_bowler, best_wickets, "
    "best_runs, sixes";
inline constexpr const char* kDeliveryColumns =
    "inning, batting, bowling, bowler, striker, non_striker, over_number, ball_number, runs, "
    "cell, wicket, fielder, no_ball, hit, total, wickets, total_balls, released, shot_across, "
    "shot_along";


// One row of the columns above into a record; false when a column is not of its type or range.
bool ReadMatch(const engine::sql::Statement& s, MatchRecord& m);
bool ReadDelivery(const engine::sql::Statement& s, DeliveryFact& d);

// The first column of the first row of a count; -1 when the query fails.
long long Count(const engine::sql::Database& db, const std::string& sql);
// The state of the history in schema `s` ("main", or this run's own).
MatchRecords::State Inspect(const engine::sql::Database& db, const std::string& s);
// The schema this run writes to, created when missing (a damaged history is moved aside first);
// none when nothing can be written.
std::optional<std::string> Writable(const engine::sql::Database& db);
// The schema to read: the file's history when it is ours, this run's when the file's is newer.
std::optional<std::string> Readable(const engine::sql::Database& db);

}  // namespace match_records_schema
