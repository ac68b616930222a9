/*
 * Decides which schema, if any, holds a usable history, and turns its rows into records. Inspect
 * judges a schema by its version row and by the exact text of its table definitions; Writable and
 * Readable build on that verdict. Writable may move tables aside, attach an in-memory database or
 * create tables, while Readable only looks. The texts in kTables serve both to create the tables
 * and to recognise them later, so they tie this code to files that already exist.
 */
#include "match_state/match_records_schema.h"

#include <cstdint>
#include <string_view>

#include "engine/platform/log.h"

namespace match_records_schema {

using engine::sql::Database;
using engine::sql::Row;
using engine::sql::Statement;
using Step = Statement::Step;

namespace {

// The schema a newer game's history is kept away from: this run records into memory instead.
constexpr const char* kSessionSchema = "records_session";

// Counts are checked only for being counts: a value the game could one day write must never
// make the whole history read as damaged.
constexpr long long kBig = 1000000000;

// The tables as this game creates them. STRICT keeps every value the type its column names and
// the CHECKs keep the enumerations, so a table in exactly this shape holds no row the game cannot
// read; one in any other shape is not the game's.
struct Table {
  // `body` is everything after the table's name, kept character for character because Inspect
  // compares it as text.
  const char* name;
  const char* body;
};
// Changing even a space here makes the tables in existing files differ from StoredSql; Inspect
// then calls them Damaged, and the next write moves them aside.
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
  // For "CREATE TABLE main.records_version (...) STRICT" SQLite keeps "CREATE TABLE
  // records_version (...) STRICT". The single space between name and body must match the one in
  // CreateSql.
  return std::string("CREATE TABLE ") + t.name + " " + t.body;
}

// Gives one string of several statements: the three tables, then the one version row that Inspect
// insists on. It has no IF NOT EXISTS, so it suits only a schema found Missing.
std::string CreateSql(const std::string& s) {
  std::string sql;
  for (const Table& t : kTables) sql += "CREATE TABLE " + s + "." + t.name + " " + t.body + ";";
  return sql + "INSERT INTO " + s + ".records_version VALUES (" +
         std::to_string(MatchRecords::kSchemaVersion) + ");";
}

// Asks the connection itself whether the in-memory schema is there, so no separate flag has to be
// kept in step with it.
bool Attached(const Database& db) {
  Statement q(db, "SELECT count(*) FROM pragma_database_list WHERE name = ?1");
  q.Bind(1, std::string_view(kSessionSchema));
  return q.Next() == Step::Row && q.Int(0) > 0;
}

// A damaged history goes aside under "<table>_damaged" (replacing an older one), and a fresh
// history starts; the player's preferences are not in these tables.
bool MoveAside(const Database& db) {
  engine::LogError("records: the match history is damaged; moved it aside and started anew");
  // All three tables move in one step, so that a failure halfway does not leave a history split
  // between old and new names.
  return db.Atomically([&] {
    for (const char* t : {"records_version", "match_record", "delivery_record"}) {
      const std::string name = t;
      // The older copy has to go first, since a rename to a name already taken fails.
      if (!db.Exec("DROP TABLE IF EXISTS main." + name + "_damaged")) return false;
      // A damaged history may lack some of its tables, and renaming a missing one would fail, so
      // each is looked for first.
      if (Count(db, "SELECT count(*) FROM main.sqlite_schema WHERE name = '" + name + "'") > 0 &&
          !db.Exec("ALTER TABLE main." + name + " RENAME TO " + name + "_damaged"))
        return false;
    }
    return true;
  });
}

}  // namespace

// Row hands out the next column at each call, so the calls must stay in the order of
// kMatchColumns; swapping two of them would put values in the wrong fields. Failures are gathered
// in Row and asked for once at the end, so on false `m` may be partly filled.
bool ReadMatch(const Statement& s, MatchRecord& m) {
  Row r(s);
  // Starts at 1 because 0 stands for no open match in MatchRecords.
  m.id = r.Int(1, INT64_MAX);
  m.played = r.Text();
  m.team = r.Text();
  m.opponent = r.Text();
  // Takes more than InsertMatch writes (1 to 50), so a wider range of overs later on would still
  // read.
  m.overs = static_cast<int>(r.Int(0, kBig));
  // These are settings, not counts, so negatives are let through; the bounds only make sure that
  // the cast to int loses nothing.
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

// Follows kDeliveryColumns column by column, as ReadMatch does its own list.
bool ReadDelivery(const Statement& s, DeliveryFact& d) {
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
  // Both are read before either is tested, so a missing `across` does not leave Row one column
  // behind.
  const std::optional<double> across = r.OptionalReal(), along = r.OptionalReal();
  // Clears a shot left in `d` from an earlier use; the next line sets one only when both
  // coordinates are there.
  d.shot.reset();
  if (across && along) d.shot = ShotPoint{static_cast<float>(*across), static_cast<float>(*along)};
  // The same three words as in the table's CHECK; a new kind of wicket has to be added in both
  // places.
  const bool knownWicket = d.wicket == "none" || d.wicket == "bowled" || d.wicket == "caught";
  return !r.broken() && knownWicket;
}

// -1 keeps a failed query apart from a true 0: Inspect reads the first as Unavailable and the
// second as Missing.
long long Count(const Database& db, const std::string& sql) {
  Statement q(db, sql);
  return q.Next() == Step::Row ? q.Int(0) : -1;
}

// The order of the tests carries the meaning. The version is judged before the number and shape of
// the tables, so version 2 with other tables is Newer and left alone, while version 1 with only
// two of the three tables is Damaged.
MatchRecords::State Inspect(const Database& db, const std::string& s) {
  using State = MatchRecords::State;
  const long long tables = Count(
      db, "SELECT count(*) FROM " + s +
              ".sqlite_schema WHERE type = 'table' AND name IN ('records_version', "
              "'match_record', 'delivery_record')");
  if (tables < 0) return State::Unavailable;
  if (tables == 0) return State::Missing;
  // When records_version itself is the table that is missing, this query gives no row and the
  // history counts as Damaged.
  Statement q(db, "SELECT version FROM " + s + ".records_version");
  if (q.Next() != Step::Row || !q.IsInteger(0)) return State::Damaged;
  // Taken before the next step, which moves off this row.
  const long long version = q.Int(0);
  if (q.Next() != Step::Done) return State::Damaged;  // more than one version
  if (version > MatchRecords::kSchemaVersion) return State::Newer;
  if (version != MatchRecords::kSchemaVersion || tables != 3) return State::Damaged;
  for (const Table& t : kTables) {
    Statement shape(db,
                    "SELECT sql FROM " + s + ".sqlite_schema WHERE type = 'table' AND name = ?1");
    shape.Bind(1, std::string_view(t.name));
    if (shape.Next() != Step::Row || !shape.IsText(0))
      return State::Damaged;
    // An exact text comparison: an extra column, another type or a missing CHECK all fail here.
    if (StoredSql(t) != shape.Text(0)) return State::Damaged;
  }
  return State::Ready;
}

// Goes from the state found to Ready, or gives none. A schema name returned from here has all its
// tables in place, so callers can write without checking again.
std::optional<std::string> Writable(const Database& db) {
  if (!db) return std::nullopt;
  using State = MatchRecords::State;
  State state = Inspect(db, "main");
  // After a successful move the second look normally finds Missing, and the tables are created
  // below. If the move fails, the state stays Damaged and nothing is written.
  if (state == State::Damaged && MoveAside(db)) state = Inspect(db, "main");
  std::string schema = "main";
  if (state == State::Newer) {
    // Left for the game that wrote it; this run keeps its matches in memory.
    schema = kSessionSchema;
    // Attached once and then reused: a second ATTACH under the same name would fail, and the
    // matches already in memory must last for the run.
    if (!Attached(db) &&
        !db.Exec(std::string("ATTACH DATABASE ':memory:' AS ") + kSessionSchema))
      return std::nullopt;
    // A schema just attached is empty and so Missing, which leads to its creation below; on later
    // calls it is Ready.
    state = Inspect(db, schema);
  }
  if (state == State::Missing && db.Atomically([&] { return db.Exec(CreateSql(schema)); }))
    state = State::Ready;
  if (state != State::Ready) return std::nullopt;
  return schema;
}

// Never creates or repairs: Missing and Damaged both give none.
std::optional<std::string> Readable(const Database& db) {
  if (!db) return std::nullopt;
  const MatchRecords::State state = Inspect(db, "main");
  if (state == MatchRecords::State::Ready) return std::string("main");
  // Until something has been recorded this run, the in-memory schema is not attached and a newer
  // file reads as no history. Attached comes first so that Inspect is not run on a schema that
  // does not exist.
  if (state == MatchRecords::State::Newer && Attached(db) &&
      Inspect(db, kSessionSchema) == MatchRecords::State::Ready)
    return std::string(kSessionSchema);
  return std::nullopt;
}

}  // namespace match_records_schema
