/*
 * Stores a match as one row plus a row for each delivery, and reads them back. Calls that add to
 * the history get a schema name from Writable, those that read or drop get it from Readable, and
 * both kinds return quietly when there is none. The open match is not held in memory: it is the
 * row with finished = 0, looked up again by each call that needs it. Writes go through
 * db.Atomically, and the revision moves afterwards so that watchers read again. The schema name is
 * joined into the SQL text because SQLite binds values, not identifiers.
 */
#include "match_state/match_records.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sql.h"
#include "match_state/game_data.h"
#include "match_state/match_bests.h"
#include "match_state/match_records_schema.h"

using engine::sql::Database;
using engine::sql::Statement;
using Step = Statement::Step;
using namespace match_records_schema;

namespace {

// A match's line as it begins: from the store's settings, or (`from`) one kept before.
bool InsertMatch(const Database& db, const std::string& s, const MatchRecord* from = nullptr) {
  // `finished` is not named here, so the row takes the table's default of 0, and that is what
  // makes it the open match. The id is not copied from `from` either: a reopened match gets a new
  // one.
  Statement q(db, "INSERT INTO " + s +
                      ".match_record (played, team, opponent, overs, difficulty, stadium, "
                      "match_type, you_bat_first) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // Held to 1 to 50 for both sources: a setting of 0 is stored as 1, and 60 as 50.
  const int overs = std::clamp(from ? from->overs : GameData::GetCurrentOvers(), 1, 50);
  q.Bind(1, from ? from->played : engine::sql::LocalTime("%Y-%m-%d %H:%M"))
      .Bind(2, from ? from->team : GameData::GetYourCurrentTeam())
      .Bind(3, from ? from->opponent : GameData::GetOppCurrentTeam())
      .Bind(4, static_cast<long long>(overs))
      .Bind(5, static_cast<long long>(from ? from->difficulty : GameData::GetCurrentDifficulty()))
      .Bind(6, static_cast<long long>(from ? from->stadium : GameData::GetCurrentStadium()))
      .Bind(7, static_cast<long long>(from ? from->matchType : GameData::GetMatch()))
      .Bind(8, static_cast<long long>(from ? from->youBatFirst
                                           : engine::Prefs::GetString(GameData::kYouChoose) == "Bat"));
  return q.Run();
}

// Deliveries go first because they are found through the unfinished match rows; with the rows
// gone, nothing would tell which deliveries to delete. The two deletions belong together, so
// callers wrap this in Atomically.
bool DeleteUnfinished(const Database& db, const std::string& s) {
  return db.Exec("DELETE FROM " + s + ".delivery_record WHERE match_id IN (SELECT id FROM " + s +
                 ".match_record WHERE finished = 0);"
                 "DELETE FROM " + s + ".match_record WHERE finished = 0;");
}

// The id of the open match, or 0.
long long OpenMatch(const Database& db, const std::string& s) {
  // Should several rows be open, the highest id wins. Ids begin at 1, which leaves 0 free to mean
  // none; a query that fails gives 0 too.
  Statement q(db, "SELECT id FROM " + s +
                      ".match_record WHERE finished = 0 ORDER BY id DESC LIMIT 1");
  return q.Next() == Step::Row ? q.Int(0) : 0;
}

// The deliveries of a match in order; false when one of them does not read.
bool LoadDeliveries(const Database& db, const std::string& s, MatchRecord& m) {
  // `m.id` must be set before this call. The columns have to come in the order in which
  // ReadDelivery takes them.
  Statement q(db, std::string("SELECT ") + kDeliveryColumns + " FROM " + s +
                      ".delivery_record WHERE match_id = ?1 ORDER BY seq");
  q.Bind(1, m.id);
  m.deliveries.clear();
  Step rc;
  while ((rc = q.Next()) == Step::Row) {
    DeliveryFact d;
    // On failure `m` keeps the deliveries read so far, so a caller must discard it, as FinishMatch
    // and Latest do.
    if (!ReadDelivery(q, d)) return false;
    m.deliveries.push_back(std::move(d));
  }
  // The loop also ends on an error, so only Done counts as success; otherwise a read cut short
  // would pass for a shorter match.
  return rc == Step::Done;
}

}  // namespace

// Looks at the file's own history only: it says Newer even while this run records into memory.
// Inspect just reads, so asking creates and moves nothing.
MatchRecords::State MatchRecords::GetState() {
  const Database db = engine::Prefs::Database();
  if (!db) return State::Unavailable;
  return Inspect(db, "main");
}

// Dropping the old open match before inserting keeps one open row at a time, which OpenMatch and
// Latest count on.
void MatchRecords::BeginMatch() {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  db.Atomically([&] { return DeleteUnfinished(db, *s) && InsertMatch(db, *s); });
  ++revision_;
}

// Only the match row is written in the first step; the deliveries then go one by one through
// AddDelivery, which finds that row as the open match and numbers them from 1 in the order of the
// vector. Each one raises the revision as well: a match with 3 deliveries raises it by 4.
void MatchRecords::Reopen(const MatchRecord& m) {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  db.Atomically([&] { return DeleteUnfinished(db, *s) && InsertMatch(db, *s, &m); });
  ++revision_;
  for (const DeliveryFact& d : m.deliveries) AddDelivery(d);
}

void MatchRecords::AddDelivery(const DeliveryFact& d) {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  db.Atomically([&] {
    long long id = OpenMatch(db, *s);
    if (!id) {
      if (!InsertMatch(db, *s)) return false;
      // Read straight after the match row's insert, while that is still the last insert on the
      // connection.
      id = db.LastInsertId();
    }
    // max(seq) is NULL for a match without deliveries, so coalesce makes the first one 1; after 1
    // to 6 comes 7. The number is taken in the same transaction as the insert because (match_id,
    // seq) is the primary key.
    Statement seq(db, "SELECT coalesce(max(seq), 0) + 1 FROM " + *s +
                          ".delivery_record WHERE match_id = ?1");
    seq.Bind(1, id);
    if (seq.Next() != Step::Row) return false;
    // Parameters 3 to 22 follow the 20 names in kDeliveryColumns. A change to that list has to be
    // made here, in the table's definition and in ReadDelivery together.
    Statement q(db, "INSERT INTO " + *s + ".delivery_record (match_id, seq, " + kDeliveryColumns +
                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                        "?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    // The table's CHECKs have the last word: a delivery with 7 runs or an unknown wicket word is
    // refused and not stored.
    q.Bind(1, id)
        .Bind(2, seq.Int(0))
        .Bind(3, static_cast<long long>(d.inning))
        .Bind(4, d.batting)
        .Bind(5, d.bowling)
        .Bind(6, d.bowler)
        .Bind(7, d.striker)
        .Bind(8, d.nonStriker)
        .Bind(9, static_cast<long long>(d.over))
        .Bind(10, static_cast<long long>(d.ball))
        .Bind(11, static_cast<long long>(d.runs))
        .Bind(12, d.cell)
        .Bind(13, d.wicket)
        .Bind(14, d.fielder)
        .Bind(15, static_cast<long long>(d.noBall))
        .Bind(16, static_cast<long long>(d.hit))
        .Bind(17, static_cast<long long>(d.total))
        .Bind(18, static_cast<long long>(d.wickets))
        .Bind(19, static_cast<long long>(d.totalBalls))
        .Bind(20, d.released);
    // Both coordinates are written or neither, since ReadDelivery rebuilds a shot only from a full
    // pair.
    if (d.shot)
      q.Bind(21, static_cast<double>(d.shot->across)).Bind(22, static_cast<double>(d.shot->along));
    else
      q.BindNull(21).BindNull(22);
    return q.Run();
  });
  ++revision_;
}

// The innings totals come from the store and the result from the caller, while the player's own
// line (top batsman, best bowler, sixes) is worked out by SumUpMatch from the recorded deliveries.
void MatchRecords::FinishMatch(bool youWin) {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  db.Atomically([&] {
    MatchRecord m;
    m.id = OpenMatch(db, *s);
    // No open match is not an error: there is nothing to close, and no row changes.
    if (!m.id) return true;
    Statement info(db, "SELECT you_bat_first, team, opponent FROM " + *s +
                           ".match_record WHERE id = ?1");
    info.Bind(1, m.id);
    if (info.Next() != Step::Row) return false;
    m.youBatFirst = info.Int(0) != 0;
    // Who batted first and the deliveries have to be in `m` before SumUpMatch, and its results are
    // read from `m` only after it.
    if (!LoadDeliveries(db, *s, m)) return false;
    SumUpMatch(m);
    const auto wickets = [](int inning) {
      return std::clamp(engine::Prefs::GetInt(GameData::TotalWicketKey(inning)), 0, 10);
    };
    // The flag and the whole line change in one UPDATE, so no row becomes finished without its
    // totals.
    Statement q(db, "UPDATE " + *s +
                        ".match_record SET finished = 1, first_total = ?2, first_wickets = ?3, "
                        "second_total = ?4, second_wickets = ?5, you_win = ?6, your_total = ?7, "
                        "your_wickets = ?8, top_batsman = ?9, top_runs = ?10, top_balls = ?11, "
                        "top_not_out = ?12, best_bowler = ?13, best_wickets = ?14, "
                        "best_runs = ?15, sixes = ?16 WHERE id = ?1");
    // Totals below 0 are raised to 0 because ReadMatch refuses negative ones, and a single refused
    // line empties Recent and GetBests.
    q.Bind(1, m.id)
        .Bind(2, static_cast<long long>(std::max(0, GameData::GetTotalScore(1))))
        .Bind(3, static_cast<long long>(wickets(1)))
        .Bind(4, static_cast<long long>(std::max(0, GameData::GetTotalScore(2))))
        .Bind(5, static_cast<long long>(wickets(2)))
        .Bind(6, static_cast<long long>(youWin))
        .Bind(7, static_cast<long long>(m.yourTotal))
        .Bind(8, static_cast<long long>(std::clamp(m.yourWickets, 0, 10)))
        .Bind(9, m.topBatsman)
        .Bind(10, static_cast<long long>(m.topRuns))
        .Bind(11, static_cast<long long>(m.topBalls))
        .Bind(12, static_cast<long long>(m.topNotOut))
        .Bind(13, m.bestBowler)
        .Bind(14, static_cast<long long>(std::clamp(m.bestWickets, 0, 10)))
        .Bind(15, static_cast<long long>(m.bestRuns))
        .Bind(16, static_cast<long long>(m.sixes));
    if (!q.Run()) return false;
    // Beyond the newest 50 finished matches only the lines stay.
    Statement prune(db, "DELETE FROM " + *s +
                            ".delivery_record WHERE match_id IN (SELECT id FROM " + *s +
                            ".match_record WHERE finished = 1 ORDER BY id DESC LIMIT -1 "
                            "OFFSET ?1)");
    // LIMIT -1 means no limit in SQLite, so OFFSET alone decides: with 53 finished matches the
    // newest 50 are skipped and the deliveries of the other 3 go. It runs after the UPDATE so that
    // the match just closed counts among the 50.
    prune.Bind(1, static_cast<long long>(kKeptWithDeliveries));
    return prune.Run();
  });
  ++revision_;
}

// Uses Readable rather than Writable, so going home never creates a history or moves a damaged one
// aside.
void MatchRecords::DropUnfinished() {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return;
  // Covers both no open match (0) and a failed count (-1). Returning here leaves the revision
  // alone, so watchers do not read again for nothing.
  if (Count(db, "SELECT count(*) FROM " + *s + ".match_record WHERE finished = 0") <= 0) return;
  db.Atomically([&] { return DeleteUnfinished(db, *s); });
  ++revision_;
}

std::optional<MatchRecord> MatchRecords::Latest() {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return std::nullopt;
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record ORDER BY id DESC LIMIT 1");
  MatchRecord m;
  // The order matters: ReadMatch fills in the id by which LoadDeliveries searches.
  if (q.Next() != Step::Row || !ReadMatch(q, m) || !LoadDeliveries(db, *s, m))
    return std::nullopt;
  return m;
}

std::vector<MatchRecord> MatchRecords::Recent(int count) {
  std::vector<MatchRecord> out;
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return out;
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record WHERE finished = 1 ORDER BY id DESC LIMIT ?1");
  // SQLite takes a negative LIMIT as no limit, so a negative count gives every finished match, and
  // 0 gives none.
  q.Bind(1, static_cast<long long>(count));
  Step rc;
  while ((rc = q.Next()) == Step::Row) {
    MatchRecord m;
    if (!ReadMatch(q, m)) return {};  // a damaged history shows no records
    out.push_back(std::move(m));
  }
  // A read that stops on an error gives nothing rather than a part that looks complete.
  if (rc != Step::Done) return {};
  return out;
}

// Goes through the lines from the oldest id to the newest, so BestsOf receives them in the order
// the matches were opened.
MatchRecords::Bests MatchRecords::GetBests() {
  const Database db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return {};
  // Every line is read, so one that does not read makes the whole history unreadable.
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record WHERE finished = 1 ORDER BY id");
  std::vector<MatchRecord> lines;
  Step rc;
  while ((rc = q.Next()) == Step::Row) {
    MatchRecord m;
    if (!ReadMatch(q, m)) return {};
    lines.push_back(std::move(m));
  }
  if (rc != Step::Done) return {};
  return BestsOf(lines);
}
