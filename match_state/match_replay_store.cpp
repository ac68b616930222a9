/*
 * Keeps replay texts in one table keyed by match id and drops the old ones as new ones arrive.
 * Each public call first asks Ours whether the tables can be used; only Save lets it create them.
 * Saving and trimming share one Atomically call.
 */
#include "match_state/match_replay_store.h"

#include <string_view>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sql.h"

using engine::sql::Database;
using engine::sql::Statement;

namespace {

constexpr const char* kVersionTable = "match_replay_version";
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS match_replay_version (version INTEGER NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS match_replay (match_id INTEGER PRIMARY KEY,"
    " recording TEXT NOT NULL) STRICT;";

bool HasTable(const Database& db, const char* name) {
  Statement q(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
  q.Bind(1, std::string_view(name));
  return q.Next() == Statement::Step::Row && q.Int(0) > 0;
}

// True when the tables are this game's, creating them when `create` and they are missing.
bool Ours(const Database& db, bool create) {
  if (!db) return false;
  // The version table stands for the whole store: when it is missing, the tables are made and the
  // version row is written in the same step, so later calls find all of them together.
  if (!HasTable(db, kVersionTable)) {
    if (!create) return false;
    return db.Atomically([&] {
      return db.Exec(kCreate) &&
             db.Exec("INSERT INTO match_replay_version VALUES (" +
                     std::to_string(MatchReplayStore::kSchemaVersion) + ")");
    });
  }
  long long version = 0;
  if (engine::sql::QueryInt(db, "SELECT version FROM match_replay_version", &version) != 0)
    return false;
  return version == MatchReplayStore::kSchemaVersion && HasTable(db, "match_replay");
}

}  // namespace

bool MatchReplayStore::Save(long long matchId, const std::string& recording) {
  const Database db = engine::Prefs::Database();
  if (!Ours(db, true)) return false;
  return db.Atomically([&] {
    Statement put(db, "INSERT OR REPLACE INTO match_replay (match_id, recording) VALUES (?1, ?2)");
    put.Bind(1, matchId).Bind(2, std::string_view(recording));
    if (!put.Run()) return false;
    Statement trim(db, "DELETE FROM match_replay WHERE match_id BETWEEN 1 AND ?1");
    // Saving match 53 deletes ids 1 to 3 and leaves 4 to 53. For id 50 or less the range is empty,
    // and as it starts at 1, the daily challenge under 0 is never trimmed.
    trim.Bind(1, matchId - kKept);
    return trim.Run();
  });
}

std::optional<std::string> MatchReplayStore::Load(long long matchId) {
  const Database db = engine::Prefs::Database();
  if (!Ours(db, false)) return std::nullopt;
  Statement q(db, "SELECT recording FROM match_replay WHERE match_id = ?1");
  q.Bind(1, matchId);
  if (q.Next() != Statement::Step::Row || !q.IsText(0)) return std::nullopt;
  return q.Text(0);
}

// The result keeps the order of `matchIds`, with an id given twice coming back twice.
std::vector<long long> MatchReplayStore::WithReplay(const std::vector<long long>& matchIds) {
  std::vector<long long> out;
  const Database db = engine::Prefs::Database();
  if (!Ours(db, false)) return out;
  for (long long id : matchIds) {
    Statement one(db, "SELECT 1 FROM match_replay WHERE match_id = ?1");
    one.Bind(1, id);
    if (one.Next() == Statement::Step::Row) out.push_back(id);
  }
  return out;
}
