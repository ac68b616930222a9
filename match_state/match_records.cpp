/*
 * Keeps the match history in SQLite tables on the connection that engine::Prefs provides, and
 * reads it back as the latest match, the recent ones or the bests. A match runs through
 * BeginMatch, AddDelivery for its balls and FinishMatch, which sums the deliveries up into the
 * match's own row and prunes old ones. Those three ask Writable for a schema, which may create or
 * move tables; DropUnfinished and the readers ask Readable, which changes nothing. Both rest on
 * Inspect, so the tables are checked anew on every call, and changes to them run inside
 * Atomically.
 */
#include "match_state/match_records.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <utility>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "match_state/scorecard.h"

namespace {

// The schema a newer game's history is kept away from: this run records into memory instead.
constexpr const char* kSessionSchema = "records_session";

// One prepared statement; every value is bound as a parameter.
class Statement {
 public:
  // A statement that does not prepare is held as null: binding then does nothing and Step gives
  // SQLITE_ERROR. Callers can therefore chain the binds and check only the final step.
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s_);
      s_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(s_); }
  // Two copies would finalize the same handle, so there is exactly one owner.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return s_ != nullptr; }
  Statement& Bind(int i, long long v) {
    if (s_) sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Statement& Bind(int i, double v) {
    if (s_) sqlite3_bind_double(s_, i, v);
    return *this;
  }
  Statement& Bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the result of Now() may
    // be gone before the step. A view with a null pointer would bind NULL, which the NOT NULL
    // columns refuse, so it is bound as empty text.
    if (s_) sqlite3_bind_text(s_, i, v.data() ? v.data() : "", static_cast<int>(v.size()),
                              SQLITE_TRANSIENT);
    return *this;
  }
  Statement& BindNull(int i) {
    if (s_) sqlite3_bind_null(s_, i);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
  // Meant for statements that return no rows; a SELECT that finds one stops at SQLITE_ROW and
  // gives false.
  bool Run() { return Step() == SQLITE_DONE; }
  sqlite3_stmt* get() const { return s_; }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

// Reads the columns of a row one after another, checking each against the type the schema
// gives it; one that disagrees marks the row broken.
class Row {
 public:
  // The statement must stand on a row, and the reads must follow the order of its SELECT list,
  // since columns are taken by position.
  explicit Row(sqlite3_stmt* s) : s_(s) {}
  // Both limits are inclusive. The column is passed even when its value is refused, so later reads
  // stay aligned. The type is checked first because sqlite3_column_int64 would quietly convert a
  // text to a number.
  long long Int(long long lo, long long hi) {
    const int c = col_++;
    if (sqlite3_column_type(s_, c) != SQLITE_INTEGER) return Broken(0);
    const long long v = sqlite3_column_int64(s_, c);
    return v < lo || v > hi ? Broken(0) : v;
  }
  bool Bool() { return Int(0, 1) != 0; }
  double Real() {
    const int c = col_++;
    const int t = sqlite3_column_type(s_, c);
    if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return Broken(0);
    return sqlite3_column_double(s_, c);
  }
  std::optional<double> OptionalReal() {
    // Looks at the column without moving on, so that Real() can still take it when it is not NULL.
    if (sqlite3_column_type(s_, col_) == SQLITE_NULL) {
      ++col_;
      return std::nullopt;
    }
    return Real();
  }
  std::string Text() {
    const int c = col_++;
    if (sqlite3_column_type(s_, c) != SQLITE_TEXT) return Broken(std::string());
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form, and it
    // keeps zero bytes inside the text.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
    return std::string(t, static_cast<size_t>(sqlite3_column_bytes(s_, c)));
  }
  bool broken() const { return broken_; }

 private:
  template <class T>
  T Broken(T v) {
    // The flag is never cleared, so one check after the last column covers the whole row.
    broken_ = true;
    return v;
  }
  sqlite3_stmt* s_;
  int col_ = 0;
  bool broken_ = false;
};

// Counts are checked only for being counts: a value the game could one day write must never
// make the whole history read as damaged.
constexpr long long kBig = 1000000000;

// ReadMatch takes these by position, so a column added or moved here has to be added or moved
// there too.
constexpr const char* kMatchColumns =
    "id, played, team, opponent, overs, difficulty, stadium, match_type, you_bat_first, finished, "
    "first_total, first_wickets, second_total, second_wickets, you_win, your_total, "
    "your_wickets, top_batsman, top_runs, top_balls, top_not_out, best_bowler, best_wickets, "
    "best_runs, sixes";
// Used for reading by ReadDelivery and for writing by AddDelivery, so all three must agree on the
// order. In the INSERT match_id and seq stand in front, which shifts each column by two: inning,
// the first here, is ?3 and shot_along, the twentieth, is ?22.
constexpr const char* kDeliveryColumns =
    "inning, batting, bowling, bowler, striker, non_striker, over_number, ball_number, runs, "
    "cell, wicket, fielder, no_ball, hit, total, wickets, total_balls, released, shot_across, "
    "shot_along";

// When this gives false, m is partly filled and must not be used. The deliveries are left alone;
// LoadDeliveries fetches them.
bool ReadMatch(sqlite3_stmt* s, MatchRecord& m) {
  Row r(s);
  m.id = r.Int(1, INT64_MAX);
  m.played = r.Text();
  m.team = r.Text();
  m.opponent = r.Text();
  m.overs = static_cast<int>(r.Int(0, kBig));
  // These three are choices and not counts, so any int passes, negative ones included; the limits
  // only make sure the cast loses nothing.
  m.difficulty = static_cast<int>(r.Int(INT32_MIN, INT32_MAX));
  m.stadium = static_cast<int>(r.Int(INT32_MIN, INT32_MAX));
  m.matchType = static_cast<int>(r.Int(INT32_MIN, INT32_MAX));
  m.youBatFirst = r.Bool();
  m.finished = r.Bool();
  m.firstTotal = static_cast<int>(r.Int(0, kBig));
  m.firstWickets = static_cast<int>(r.Int(0, kBig));
  m.secondTotal = static_cast<int>(r.Int(0, kBig));
  m.secondWickets = static_cast<int>(r.Int(0, kBig));
  m.youWin = r.Bool();
  m.yourTotal = static_cast<int>(r.Int(0, kBig));
  m.yourWickets = static_cast<int>(r.Int(0, kBig));
  m.topBatsman = r.Text();
  m.topRuns = static_cast<int>(r.Int(0, kBig));
  m.topBalls = static_cast<int>(r.Int(0, kBig));
  m.topNotOut = r.Bool();
  m.bestBowler = r.Text();
  m.bestWickets = static_cast<int>(r.Int(0, kBig));
  m.bestRuns = static_cast<int>(r.Int(0, kBig));
  m.sixes = static_cast<int>(r.Int(0, kBig));
  return !r.broken();
}

bool ReadDelivery(sqlite3_stmt* s, DeliveryFact& d) {
  Row r(s);
  d.inning = static_cast<int>(r.Int(1, 2));
  d.batting = r.Text();
  d.bowling = r.Text();
  d.bowler = r.Text();
  d.striker = r.Text();
  d.nonStriker = r.Text();
  d.over = static_cast<int>(r.Int(0, kBig));
  d.ball = static_cast<int>(r.Int(0, kBig));
  d.runs = static_cast<int>(r.Int(0, 6));
  d.cell = r.Text();
  d.wicket = r.Text();
  d.fielder = r.Text();
  d.noBall = r.Bool();
  d.hit = r.Bool();
  d.total = static_cast<int>(r.Int(0, kBig));
  d.wickets = static_cast<int>(r.Int(0, kBig));
  d.totalBalls = static_cast<int>(r.Int(0, kBig));
  d.released = r.Real();
  // The two are initialised from left to right, as the columns stand. A shot needs both halves: if
  // one is NULL the delivery reads as having no shot, without marking the row broken.
  const std::optional<double> across = r.OptionalReal(), along = r.OptionalReal();
  d.shot.reset();
  if (across && along) d.shot = ShotPoint{static_cast<float>(*across), static_cast<float>(*along)};
  // The table's CHECK lists the same three words, so a new kind of wicket has to be added in both
  // places.
  const bool knownWicket = d.wicket == "none" || d.wicket == "bowled" || d.wicket == "caught";
  return !r.broken() && knownWicket;
}

// The tables as this game creates them. STRICT keeps every value the type its column names and
// the CHECKs keep the enumerations, so a table in exactly this shape holds no row the game cannot
// read; one in any other shape is not the game's.
struct Table {
  const char* name;
  const char* body;
};
// Inspect compares these texts character by character with what SQLite stored, so even a changed
// space makes existing tables read as damaged, and the next recording call moves them aside.
// AUTOINCREMENT keeps the id of a deleted match from being given out again, so a higher id always
// means a later match.
constexpr Table kTables[] = {
    {"records_version", "(version INTEGER NOT NULL) STRICT"},
    {"match_record",
     "(id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " played TEXT NOT NULL, team TEXT NOT NULL, opponent TEXT NOT NULL,"
     " overs INTEGER NOT NULL, difficulty INTEGER NOT NULL, stadium INTEGER NOT NULL,"
     " match_type INTEGER NOT NULL,"
     " you_bat_first INTEGER NOT NULL CHECK (you_bat_first IN (0, 1)),"
     " finished INTEGER NOT NULL DEFAULT 0 CHECK (finished IN (0, 1)),"
     " first_total INTEGER NOT NULL DEFAULT 0, first_wickets INTEGER NOT NULL DEFAULT 0,"
     " second_total INTEGER NOT NULL DEFAULT 0, second_wickets INTEGER NOT NULL DEFAULT 0,"
     " you_win INTEGER NOT NULL DEFAULT 0 CHECK (you_win IN (0, 1)),"
     " your_total INTEGER NOT NULL DEFAULT 0, your_wickets INTEGER NOT NULL DEFAULT 0,"
     " top_batsman TEXT NOT NULL DEFAULT '', top_runs INTEGER NOT NULL DEFAULT 0,"
     " top_balls INTEGER NOT NULL DEFAULT 0,"
     " top_not_out INTEGER NOT NULL DEFAULT 0 CHECK (top_not_out IN (0, 1)),"
     " best_bowler TEXT NOT NULL DEFAULT '', best_wickets INTEGER NOT NULL DEFAULT 0,"
     " best_runs INTEGER NOT NULL DEFAULT 0, sixes INTEGER NOT NULL DEFAULT 0) STRICT"},
    {"delivery_record",
     "(match_id INTEGER NOT NULL, seq INTEGER NOT NULL,"
     " inning INTEGER NOT NULL CHECK (inning IN (1, 2)),"
     " batting TEXT NOT NULL, bowling TEXT NOT NULL, bowler TEXT NOT NULL,"
     " striker TEXT NOT NULL, non_striker TEXT NOT NULL,"
     " over_number INTEGER NOT NULL, ball_number INTEGER NOT NULL,"
     " runs INTEGER NOT NULL CHECK (runs BETWEEN 0 AND 6), cell TEXT NOT NULL,"
     " wicket TEXT NOT NULL CHECK (wicket IN ('none', 'bowled', 'caught')),"
     " fielder TEXT NOT NULL,"
     " no_ball INTEGER NOT NULL CHECK (no_ball IN (0, 1)),"
     " hit INTEGER NOT NULL CHECK (hit IN (0, 1)),"
     " total INTEGER NOT NULL, wickets INTEGER NOT NULL, total_balls INTEGER NOT NULL,"
     " released REAL NOT NULL, shot_across REAL, shot_along REAL,"
     " PRIMARY KEY (match_id, seq)) STRICT, WITHOUT ROWID"},
};

// How SQLite keeps a table's creation in its schema: without the schema's name.
std::string StoredSql(const Table& t) {
  // Must be spaced just as in CreateSql. For the first table this gives "CREATE TABLE
  // records_version (version INTEGER NOT NULL) STRICT", where CreateSql also writes the schema and
  // a dot before the name.
  return std::string("CREATE TABLE ") + t.name + " " + t.body;
}

// The result is several statements, which sqlite3_exec runs in turn until one fails. The caller
// has to run it inside Atomically, or a failure halfway would leave an incomplete set of tables
// that reads as damaged.
std::string CreateSql(const std::string& s) {
  std::string sql;
  for (const Table& t : kTables) sql += "CREATE TABLE " + s + "." + t.name + " " + t.body + ";";
  return sql + "INSERT INTO " + s + ".records_version VALUES (" +
         std::to_string(MatchRecords::kSchemaVersion) + ");";
}

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs `body` as one change: all of it or nothing.
template <class Body>
bool Atomically(sqlite3* db, Body body) {
  // A savepoint also works when a transaction is already open on this connection, where BEGIN
  // would fail.
  if (!Exec(db, "SAVEPOINT match_records")) return false;
  const bool ok = body();
  // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE below is needed
  // on both paths.
  if (!ok) Exec(db, "ROLLBACK TO match_records");
  Exec(db, "RELEASE match_records");
  return ok;
}

// A failed query gives -1, which no real count can be; Inspect uses this to tell Unavailable from
// Missing.
long long Count(sqlite3* db, const std::string& sql) {
  Statement q(db, sql);
  return q.Step() == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

// Asks the connection itself and keeps no flag, because an attached memory database disappears
// together with its connection.
bool Attached(sqlite3* db) {
  Statement q(db, "SELECT count(*) FROM pragma_database_list WHERE name = ?1");
  q.Bind(1, std::string_view(kSessionSchema));
  return q.Step() == SQLITE_ROW && sqlite3_column_int(q.get(), 0) > 0;
}

// The state of the history in schema `s`.
MatchRecords::State Inspect(sqlite3* db, const std::string& s) {
  using State = MatchRecords::State;
  // Counts how many of the three tables exist: none is a history not yet begun. One or two are not
  // judged here, because the version is read first and may show that a newer game made them.
  const long long tables = Count(
      db, "SELECT count(*) FROM " + s +
              ".sqlite_schema WHERE type = 'table' AND name IN ('records_version', "
              "'match_record', 'delivery_record')");
  if (tables < 0) return State::Unavailable;
  if (tables == 0) return State::Missing;
  Statement q(db, "SELECT version FROM " + s + ".records_version");
  // Without a version table the statement does not prepare and its step fails, so match tables
  // that have lost their version end here too.
  if (q.Step() != SQLITE_ROW || sqlite3_column_type(q.get(), 0) != SQLITE_INTEGER)
    return State::Damaged;
  const long long version = sqlite3_column_int64(q.get(), 0);
  if (q.Step() != SQLITE_DONE) return State::Damaged;  // more than one version
  // Tested before the number and shape of the tables, since a newer game may have changed both and
  // its history must not be taken for damaged. An older version is not converted; it counts as
  // damaged.
  if (version > MatchRecords::kSchemaVersion) return State::Newer;
  if (version != MatchRecords::kSchemaVersion || tables != 3) return State::Damaged;
  for (const Table& t : kTables) {
    Statement shape(db, "SELECT sql FROM " + s + ".sqlite_schema WHERE type = 'table' AND name = ?1");
    shape.Bind(1, std::string_view(t.name));
    if (shape.Step() != SQLITE_ROW || sqlite3_column_type(shape.get(), 0) != SQLITE_TEXT)
      return State::Damaged;
    // The text belongs to the statement and is gone once that is finalized, so it is compared
    // within the same turn of the loop.
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(shape.get(), 0));
    if (StoredSql(t) != sql) return State::Damaged;
  }
  return State::Ready;
}

// A damaged history goes aside under "<table>_damaged" (replacing an older one), and a fresh
// history starts; the player's preferences are not in these tables.
bool MoveAside(sqlite3* db) {
  engine::LogError("records: the match history is damaged; moved it aside and started anew");
  return Atomically(db, [&] {
    // All three old copies are dropped, even for a table that is missing now, so the tables set
    // aside never mix two histories. The drop comes before the rename because RENAME TO fails when
    // the new name is taken. The count is needed because a damaged history may lack a table, and
    // renaming a missing one would fail and undo the whole move.
    for (const char* t : {"records_version", "match_record", "delivery_record"}) {
      const std::string name = t;
      if (!Exec(db, "DROP TABLE IF EXISTS main." + name + "_damaged")) return false;
      if (Count(db, "SELECT count(*) FROM main.sqlite_schema WHERE name = '" + name + "'") > 0 &&
          !Exec(db, "ALTER TABLE main." + name + " RENAME TO " + name + "_damaged"))
        return false;
    }
    return true;
  });
}

// The schema this run writes to, created when missing; none when nothing can be written.
std::optional<std::string> Writable(sqlite3* db) {
  if (!db) return std::nullopt;
  using State = MatchRecords::State;
  State state = Inspect(db, "main");
  // After a move the second look finds no tables, so the state becomes Missing and the creation
  // below runs. If the move fails the state stays Damaged and nothing is written.
  if (state == State::Damaged && MoveAside(db)) state = Inspect(db, "main");
  std::string schema = "main";
  if (state == State::Newer) {
    // Left for the game that wrote it; this run keeps its matches in memory.
    schema = kSessionSchema;
    // Attaching a second database under the same name fails, so this happens once per connection.
    // The memory database stays between calls and gathers the matches of this run.
    if (!Attached(db) &&
        !Exec(db, std::string("ATTACH DATABASE ':memory:' AS ") + kSessionSchema))
      return std::nullopt;
    // Just after attaching, the schema is empty and reads as Missing, so it gets its tables from
    // the same step as a new file.
    state = Inspect(db, schema);
  }
  if (state == State::Missing && Atomically(db, [&] { return Exec(db, CreateSql(schema)); }))
    state = State::Ready;
  // Unavailable ends here, and so does a move or a creation that failed.
  if (state != State::Ready) return std::nullopt;
  return schema;
}

// The schema to read: the file's history when it is ours, this run's when the file's is newer.
std::optional<std::string> Readable(sqlite3* db) {
  if (!db) return std::nullopt;
  // Creates, attaches and moves nothing, so looking at the history cannot change it. A missing or
  // damaged history gives none, just as a missing database does.
  const MatchRecords::State state = Inspect(db, "main");
  if (state == MatchRecords::State::Ready) return std::string("main");
  if (state == MatchRecords::State::Newer && Attached(db) &&
      Inspect(db, kSessionSchema) == MatchRecords::State::Ready)
    return std::string(kSessionSchema);
  return std::nullopt;
}

std::string Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // With a year of four digits the text takes 16 characters and a closing zero, so it fits with
  // room to spare.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Reads the settings as they stand at the moment of the call, so they must already be those of the
// match being recorded. Columns not named here take their defaults; finished = 0 is what makes
// this row the open match.
bool InsertMatch(sqlite3* db, const std::string& s) {
  Statement q(db, "INSERT INTO " + s +
                      ".match_record (played, team, opponent, overs, difficulty, stadium, "
                      "match_type, you_bat_first) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // A setting of 0 is recorded as 1 over and one of 60 as 50.
  const int overs = std::clamp(GameData::GetCurrentOvers(), 1, 50);
  // you_bat_first becomes 1 only for the exact text "Bat"; any other choice is recorded as bowling
  // first.
  q.Bind(1, Now())
      .Bind(2, GameData::GetYourCurrentTeam())
      .Bind(3, GameData::GetOppCurrentTeam())
      .Bind(4, static_cast<long long>(overs))
      .Bind(5, static_cast<long long>(GameData::GetCurrentDifficulty()))
      .Bind(6, static_cast<long long>(GameData::GetCurrentStadium()))
      .Bind(7, static_cast<long long>(GameData::GetMatch()))
      .Bind(8, static_cast<long long>(engine::Prefs::GetString(GameData::kYouChoose) == "Bat"));
  return q.Run();
}

// The deliveries go first because they are found through their match: with the matches gone, the
// inner SELECT would find nothing and the deliveries would stay behind. Callers run this inside
// Atomically so that both deletions happen or neither.
bool DeleteUnfinished(sqlite3* db, const std::string& s) {
  return Exec(db, "DELETE FROM " + s + ".delivery_record WHERE match_id IN (SELECT id FROM " + s +
                      ".match_record WHERE finished = 0);"
                      "DELETE FROM " + s + ".match_record WHERE finished = 0;");
}

// The id of the open match, or 0.
long long OpenMatch(sqlite3* db, const std::string& s) {
  // Should several matches be unfinished, the newest is taken. A query that fails gives 0 as well,
  // so callers cannot tell it from having no open match.
  Statement q(db, "SELECT id FROM " + s +
                      ".match_record WHERE finished = 0 ORDER BY id DESC LIMIT 1");
  return q.Step() == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : 0;
}

// The deliveries of a match in order; false when one of them does not read.
bool LoadDeliveries(sqlite3* db, const std::string& s, MatchRecord& m) {
  Statement q(db, std::string("SELECT ") + kDeliveryColumns + " FROM " + s +
                      ".delivery_record WHERE match_id = ?1 ORDER BY seq");
  // The caller has to set m.id first. A match whose deliveries were pruned gives an empty list and
  // still counts as read.
  q.Bind(1, m.id);
  m.deliveries.clear();
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    DeliveryFact d;
    if (!ReadDelivery(q.get(), d)) return false;
    m.deliveries.push_back(std::move(d));
  }
  // Only SQLITE_DONE means the rows came to their end; after any other code the list may be cut
  // short.
  return rc == SQLITE_DONE;
}

// The line the finished match leaves in the bests.
void SumUp(MatchRecord& m) {
  // Works from the deliveries and youBatFirst, so both must be filled in before the call.
  const Scorecard card = MakeScorecard(m);
  // Index 0 is the innings played first. If the player's side batted first, its batting is in
  // innings 0 and its bowling in innings 1; otherwise the two are swapped.
  const Scorecard::Innings& bat = card.innings[m.youBatFirst ? 0 : 1];
  const Scorecard::Innings& bowl = card.innings[m.youBatFirst ? 1 : 0];
  m.yourTotal = bat.total;
  m.yourWickets = bat.wickets;
  m.sixes = 0;
  const Scorecard::Batting* top = nullptr;
  for (const Scorecard::Batting& b : bat.batsmen) {
    m.sixes += b.sixes;
    // Most runs win, then fewest balls: 30 off 18 replaces 30 off 20, but a second 30 off 18 does
    // not replace the first.
    if (!top || b.runs > top->runs || (b.runs == top->runs && b.balls < top->balls)) top = &b;
  }
  // With no batsmen the name stays empty, and GetBests passes over such a line. The bowler below
  // is treated the same way.
  if (top) {
    m.topBatsman = top->name;
    m.topRuns = top->runs;
    m.topBalls = top->balls;
    m.topNotOut = !top->out;
  }
  const Scorecard::Bowling* best = nullptr;
  // Most wickets win, then fewest runs given: 2 for 10 beats 2 for 15, and 3 for 40 beats both.
  for (const Scorecard::Bowling& b : bowl.bowlers)
    if (!best || b.wickets > best->wickets || (b.wickets == best->wickets && b.runs < best->runs))
      best = &b;
  if (best) {
    m.bestBowler = best->name;
    m.bestWickets = best->wickets;
    m.bestRuns = best->runs;
  }
}

}  // namespace

MatchRecords::State MatchRecords::GetState() {
  sqlite3* db = engine::Prefs::Database();
  if (!db) return State::Unavailable;
  // Looks only at the file's history, so the answer stays Newer while this run records into
  // memory.
  return Inspect(db, "main");
}

void MatchRecords::BeginMatch() {
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  // Deleting and inserting are one change: if the new match cannot be written, the unfinished one
  // is still there.
  Atomically(db, [&] { return DeleteUnfinished(db, *s) && InsertMatch(db, *s); });
  // Goes up even when the change was rolled back, but not when there was no schema to write to.
  ++revision_;
}

void MatchRecords::AddDelivery(const DeliveryFact& d) {
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  Atomically(db, [&] {
    long long id = OpenMatch(db, *s);
    // A delivery with no open match starts one from the current settings. This happens, for
    // example, when Writable has just moved a damaged history aside in the middle of a match.
    if (!id) {
      if (!InsertMatch(db, *s)) return false;
      // Has to be read before anything else is inserted on this connection.
      id = sqlite3_last_insert_rowid(db);
    }
    // max over no rows is NULL, which coalesce turns into 0, so the first delivery gets 1 and the
    // one after seven gets 8. The ball number could not serve as the order, since a no ball is
    // bowled again with its number.
    Statement seq(db, "SELECT coalesce(max(seq), 0) + 1 FROM " + *s +
                          ".delivery_record WHERE match_id = ?1");
    seq.Bind(1, id);
    if (seq.Step() != SQLITE_ROW) return false;
    Statement q(db, "INSERT INTO " + *s + ".delivery_record (match_id, seq, " + kDeliveryColumns +
                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                        "?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    // The new number is read from seq while that statement still stands on its row, so seq must
    // not be stepped again before this.
    q.Bind(1, id)
        .Bind(2, static_cast<long long>(sqlite3_column_int64(seq.get(), 0)))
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
    // The two shot columns are written together or both left NULL, which is how ReadDelivery knows
    // there was no shot.
    if (d.shot)
      q.Bind(21, static_cast<double>(d.shot->across)).Bind(22, static_cast<double>(d.shot->along));
    else
      q.BindNull(21).BindNull(22);
    return q.Run();
  });
  ++revision_;
}

void MatchRecords::FinishMatch(bool youWin) {
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Writable(db);
  if (!s) return;
  Atomically(db, [&] {
    MatchRecord m;
    m.id = OpenMatch(db, *s);
    // Having nothing to finish is not a failure, so a second call for the same match leaves its
    // record as it is.
    if (!m.id) return true;
    Statement info(db, "SELECT you_bat_first, team, opponent FROM " + *s +
                           ".match_record WHERE id = ?1");
    info.Bind(1, m.id);
    if (info.Step() != SQLITE_ROW) return false;
    m.youBatFirst = sqlite3_column_int(info.get(), 0) != 0;
    // If a delivery cannot be read the whole change is given up and the match stays unfinished, so
    // its line is never summed from part of the deliveries.
    if (!LoadDeliveries(db, *s, m)) return false;
    SumUp(m);
    // The totals and wickets of the two innings come from GameData and Prefs, while the player's
    // own line comes from the deliveries through SumUp.
    const auto wickets = [](int inning) {
      return std::clamp(engine::Prefs::GetInt(GameData::TotalWicketKey(inning)), 0, 10);
    };
    Statement q(db, "UPDATE " + *s +
                        ".match_record SET finished = 1, first_total = ?2, first_wickets = ?3, "
                        "second_total = ?4, second_wickets = ?5, you_win = ?6, your_total = ?7, "
                        "your_wickets = ?8, top_batsman = ?9, top_runs = ?10, top_balls = ?11, "
                        "top_not_out = ?12, best_bowler = ?13, best_wickets = ?14, "
                        "best_runs = ?15, sixes = ?16 WHERE id = ?1");
    // ReadMatch refuses negative counts, and one refused line empties both Recent and GetBests, so
    // a negative total is stored as 0.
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
    // The match must be marked finished before the pruning, so that it counts among the newest
    // ones itself.
    if (!q.Run()) return false;
    // Beyond the newest 50 finished matches only the lines stay.
    Statement prune(db, "DELETE FROM " + *s + ".delivery_record WHERE match_id IN (SELECT id FROM " +
                            *s + ".match_record WHERE finished = 1 ORDER BY id DESC LIMIT -1 "
                            "OFFSET ?1)");
    // SQLite accepts OFFSET only after a LIMIT, and -1 means no limit. With 52 finished matches
    // and 50 to keep, the newest 50 are skipped and the deliveries of the two oldest are deleted.
    prune.Bind(1, static_cast<long long>(kKeptWithDeliveries));
    // If the pruning fails, the update above is undone with it and the match stays open.
    return prune.Run();
  });
  ++revision_;
}

void MatchRecords::DropUnfinished() {
  sqlite3* db = engine::Prefs::Database();
  // Readable is enough here: where there are no usable tables there is nothing to drop, and none
  // should be created for it.
  const std::optional<std::string> s = Readable(db);
  if (!s) return;
  // Leaves revision_ as it is when no match is open or the count fails.
  if (Count(db, "SELECT count(*) FROM " + *s + ".match_record WHERE finished = 0") <= 0) return;
  Atomically(db, [&] { return DeleteUnfinished(db, *s); });
  ++revision_;
}

std::optional<MatchRecord> MatchRecords::Latest() {
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return std::nullopt;
  // Takes the newest match whether finished or not, so during play this is the open one, while
  // Recent and GetBests see only finished matches.
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record ORDER BY id DESC LIMIT 1");
  MatchRecord m;
  // The order matters: ReadMatch sets the m.id by which LoadDeliveries finds the rows.
  if (q.Step() != SQLITE_ROW || !ReadMatch(q.get(), m) || !LoadDeliveries(db, *s, m))
    return std::nullopt;
  return m;
}

std::vector<MatchRecord> MatchRecords::Recent(int count) {
  std::vector<MatchRecord> out;
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return out;
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record WHERE finished = 1 ORDER BY id DESC LIMIT ?1");
  // SQLite treats a negative count as no limit, and 0 gives an empty list. The records come newest
  // first and without their deliveries.
  q.Bind(1, static_cast<long long>(count));
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    MatchRecord m;
    if (!ReadMatch(q.get(), m)) return {};  // a damaged history shows no records
    out.push_back(std::move(m));
  }
  // An error halfway gives an empty list, not the part read so far.
  if (rc != SQLITE_DONE) return {};
  return out;
}

MatchRecords::Bests MatchRecords::GetBests() {
  Bests bests;
  sqlite3* db = engine::Prefs::Database();
  const std::optional<std::string> s = Readable(db);
  if (!s) return bests;
  // Every line is read, so one that does not read makes the whole history unreadable.
  Statement q(db, std::string("SELECT ") + kMatchColumns + " FROM " + *s +
                      ".match_record WHERE finished = 1 ORDER BY id");
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    MatchRecord m;
    if (!ReadMatch(q.get(), m)) return {};
    ++bests.matches;
    // ReadMatch lets any int through as difficulty, so only 2 and 3 are used as they are.
    // Everything else, such as 0 or 7, counts under level 1 and cannot become a stray index.
    const size_t level = m.difficulty == 2 || m.difficulty == 3 ? m.difficulty : 1;
    ++(m.youWin ? bests.wins : bests.losses)[level];
    // Earlier matches keep a record that is only equalled.
    if (!m.topBatsman.empty() &&
        (!bests.highestScore || m.topRuns > bests.highestScore->runs ||
         (m.topRuns == bests.highestScore->runs && m.topBalls < bests.highestScore->balls)))
      bests.highestScore = Bests::Batting{m.topBatsman, m.team, m.opponent, m.topRuns, m.topBalls,
                                          m.topNotOut};
    // An empty name means the match had no bowler to show, so its zeros must not be taken for
    // figures.
    if (!m.bestBowler.empty() &&
        (!bests.bestBowling || m.bestWickets > bests.bestBowling->wickets ||
         (m.bestWickets == bests.bestBowling->wickets && m.bestRuns < bests.bestBowling->runs)))
      bests.bestBowling =
          Bests::Bowling{m.bestBowler, m.team, m.opponent, m.bestWickets, m.bestRuns};
    // A match without sixes sets no record, so mostSixes stays empty until one has been hit.
    if (m.sixes > 0 && (!bests.mostSixes || m.sixes > bests.mostSixes->sixes))
      bests.mostSixes = Bests::Sixes{m.team, m.opponent, m.played, m.sixes};
  }
  // A read that stops early gives empty bests, since totals over part of the history would look
  // complete.
  if (rc != SQLITE_DONE) return {};
  return bests;
}
