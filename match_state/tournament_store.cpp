/*
 * Keeps a single tournament in SQL tables inside the preferences database. Inspect compares the
 * tables with the definitions in kTables and sorts them into a State, and the public calls act on
 * that answer: Load moves damaged tables aside and reads the rest, Begin and SaveResult go through
 * Writable, which can also create the tables, while Abandon and TournamentsWon leave anything but
 * Ready tables alone. Changes of several statements run inside Atomically, so a step that returns
 * false fails the whole change.
 */
#include "match_state/tournament_store.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sql.h"

using engine::sql::Database;
using engine::sql::Row;
using engine::sql::Statement;
using Step = Statement::Step;

namespace {

struct Table {
  const char* name;
  // The text after the name in CREATE TABLE. Writable creates the table from it and Inspect
  // compares it character for character with the stored definition, so even a changed space here
  // makes existing tables read as damaged while kSchemaVersion stays the same.
  const char* body;
};
// STRICT and the CHECKs keep every row one the game can read; a table in any other shape is
// not the game's and reads as damaged.
constexpr Table kTables[] = {
    {"tournament_version", "(version INTEGER NOT NULL) STRICT"},
    {"tournament",
     "(id INTEGER PRIMARY KEY CHECK (id = 1), team TEXT NOT NULL,"
     " overs INTEGER NOT NULL CHECK (overs IN (2, 5, 10, 20)),"
     " difficulty INTEGER NOT NULL CHECK (difficulty BETWEEN 1 AND 3),"
     " seed INTEGER NOT NULL, group_a TEXT NOT NULL, group_b TEXT NOT NULL) STRICT"},
    {"tournament_fixture",
     "(number INTEGER PRIMARY KEY CHECK (number BETWEEN 0 AND 22),"
     " round INTEGER NOT NULL CHECK (round BETWEEN 1 AND 7),"
     " stage TEXT NOT NULL CHECK (stage IN ('A', 'B', 'SF1', 'SF2', 'F')),"
     " home TEXT NOT NULL, away TEXT NOT NULL,"
     " played INTEGER NOT NULL CHECK (played IN (0, 1)), batted_first TEXT NOT NULL,"
     " first_runs INTEGER NOT NULL, first_wickets INTEGER NOT NULL,"
     " first_balls INTEGER NOT NULL, second_runs INTEGER NOT NULL,"
     " second_wickets INTEGER NOT NULL, second_balls INTEGER NOT NULL,"
     " winner TEXT NOT NULL, record_id INTEGER NOT NULL) STRICT"},
    {"tournament_card",
     "(number INTEGER NOT NULL, seq INTEGER NOT NULL,"
     " inning INTEGER NOT NULL CHECK (inning IN (1, 2)),"
     " batting INTEGER NOT NULL CHECK (batting IN (0, 1)), name TEXT NOT NULL,"
     " how_out TEXT NOT NULL, runs INTEGER NOT NULL, balls INTEGER NOT NULL,"
     " fours INTEGER NOT NULL, sixes INTEGER NOT NULL, wickets INTEGER NOT NULL,"
     " PRIMARY KEY (number, seq)) STRICT, WITHOUT ROWID"},
    {"tournament_won",
     "(id INTEGER PRIMARY KEY AUTOINCREMENT, team TEXT NOT NULL, overs INTEGER NOT NULL,"
     " difficulty INTEGER NOT NULL, finished TEXT NOT NULL) STRICT"},
};
constexpr int kTableCount = static_cast<int>(sizeof kTables / sizeof kTables[0]);
// Upper bound for stored runs, balls and similar counts; it fits a 32-bit int, so the casts in
// Read lose nothing.
constexpr long long kBig = 1000000000;

// Returns -1 when the query gives no row, which for a count(*) means that it failed, so callers
// can tell a failure from a true 0.
long long Count(const Database& db, const std::string& sql) {
  Statement q(db, sql);
  return q.Next() == Step::Row ? q.Int(0) : -1;
}

// Builds the quoted list for SQL's IN: 'tournament_version', 'tournament' and so on, separated by
// commas.
std::string TableList() {
  std::string list;
  for (const Table& t : kTables) list += std::string(list.empty() ? "'" : ", '") + t.name + "'";
  return list;
}

TournamentStore::State Inspect(const Database& db) {
  using State = TournamentStore::State;
  if (!db) return State::Unavailable;
  // Counts how many of the game's own table names exist. None means a first use; a failed query is
  // reported as Unavailable, so that nothing is moved or created on the strength of it.
  const long long tables = Count(db, "SELECT count(*) FROM main.sqlite_schema WHERE type = "
                                     "'table' AND name IN (" + TableList() + ")");
  if (tables < 0) return State::Unavailable;
  if (tables == 0) return State::Missing;
  Statement q(db, "SELECT version FROM main.tournament_version");
  // If other tables exist but the version table does not, this query fails and the set counts as
  // damaged.
  if (q.Next() != Step::Row || !q.IsInteger(0)) return State::Damaged;
  const long long version = q.Int(0);
  // The version table must hold exactly one row; a second one makes the version ambiguous.
  if (q.Next() != Step::Done) return State::Damaged;
  // Tested before the table count and the shapes, because a newer game may have other tables, and
  // calling those damaged would get them moved aside. With kSchemaVersion at 1, a stored 2 is
  // Newer and a stored 0 is Damaged.
  if (version > TournamentStore::kSchemaVersion) return State::Newer;
  if (version != TournamentStore::kSchemaVersion || tables != kTableCount) return State::Damaged;
  for (const Table& t : kTables) {
    Statement shape(db, "SELECT sql FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
    shape.Bind(1, std::string_view(t.name));
    if (shape.Next() != Step::Row || !shape.IsText(0)) return State::Damaged;
    // SQLite stores the definition without the "main." qualifier and the closing semicolon that
    // Writable uses, so the expected text has neither.
    if (std::string("CREATE TABLE ") + t.name + " " + t.body != shape.Text(0))
      return State::Damaged;
  }
  return State::Ready;
}

bool MoveAside(const Database& db) {
  engine::LogError("tournament: the tournament tables are damaged; moved them aside");
  // All the tables move in one transaction, so a failure midway does not leave half of them
  // renamed. Once it succeeds none of the original names is left, and Inspect then answers
  // Missing.
  return db.Atomically([&] {
    for (const Table& t : kTables) {
      const std::string name = t.name;
      // A copy left from an earlier move would block the rename, so it is dropped first; only the
      // latest damaged set is kept.
      if (!db.Exec("DROP TABLE IF EXISTS main." + name + "_damaged")) return false;
      // A damaged set may lack some of its tables, and renaming an absent one would fail the whole
      // move.
      if (Count(db, "SELECT count(*) FROM main.sqlite_schema WHERE name = '" + name + "'") > 0 &&
          !db.Exec("ALTER TABLE main." + name + " RENAME TO " + name + "_damaged"))
        return false;
    }
    return true;
  });
}

// The tables ready to write, created when missing (damaged ones moved aside first); false when
// nothing can be written (no database, or a newer game's tables).
bool Writable(const Database& db) {
  using State = TournamentStore::State;
  State state = Inspect(db);
  // Inspected again after the move, so that Missing leads on to creation below. Newer and
  // Unavailable match neither branch and end in false.
  if (state == State::Damaged && MoveAside(db)) state = Inspect(db);
  if (state == State::Missing) {
    // The tables and the version row are made together: tables without that row would read as
    // damaged the next time.
    const bool made = db.Atomically([&] {
      std::string sql;
      for (const Table& t : kTables) sql += std::string("CREATE TABLE main.") + t.name + " " + t.body + ";";
      sql += "INSERT INTO main.tournament_version VALUES (" +
             std::to_string(TournamentStore::kSchemaVersion) + ");";
      return db.Exec(sql);
    });
    if (made) state = State::Ready;
  }
  return state == State::Ready;
}

// Packs a group into one column, so "A" and "B" become "A|B". Nothing is escaped: a name must not
// contain a bar, or Split would return it as two.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "|") + n;
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  // The comparison includes the end of the text, so a trailing bar yields a last empty name and an
  // empty text yields one empty name. Read then refuses a group of the wrong size.
  while (from <= text.size()) {
    const size_t bar = text.find('|', from);
    out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

// The fixture number is the primary key, so REPLACE lets the same statement insert a new row for
// Begin and overwrite the old one for SaveResult.
bool WriteFixture(const Database& db, const TournamentFixture& f) {
  Statement q(db,
              "INSERT OR REPLACE INTO main.tournament_fixture (number, round, stage, home, away, "
              "played, batted_first, first_runs, first_wickets, first_balls, second_runs, "
              "second_wickets, second_balls, winner, record_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
              "?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
  q.Bind(1, static_cast<long long>(f.number))
      .Bind(2, static_cast<long long>(f.round))
      .Bind(3, f.stage)
      .Bind(4, f.home)
      .Bind(5, f.away)
      .Bind(6, static_cast<long long>(f.played))
      .Bind(7, f.battedFirst)
      .Bind(8, static_cast<long long>(f.first.runs))
      .Bind(9, static_cast<long long>(f.first.wickets))
      .Bind(10, static_cast<long long>(f.first.balls))
      .Bind(11, static_cast<long long>(f.second.runs))
      .Bind(12, static_cast<long long>(f.second.wickets))
      .Bind(13, static_cast<long long>(f.second.balls))
      .Bind(14, f.winner)
      .Bind(15, f.recordId);
  return q.Run();
}

// The fixture's old lines go first, so a shorter card leaves no remains of a longer one. Callers
// run this inside Atomically, since a failed insert would otherwise leave the card cut short.
bool WriteCard(const Database& db, const TournamentFixture& f) {
  if (!db.Exec("DELETE FROM main.tournament_card WHERE number = " + std::to_string(f.number)))
    return false;
  // Numbers the lines from 1 in card order; Read sorts by it to rebuild the same order.
  long long seq = 0;
  for (const TournamentCardLine& l : f.card) {
    Statement q(db,
                "INSERT INTO main.tournament_card (number, seq, inning, batting, name, how_out, "
                "runs, balls, fours, sixes, wickets) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                "?10, ?11)");
    q.Bind(1, static_cast<long long>(f.number))
        .Bind(2, ++seq)
        .Bind(3, static_cast<long long>(l.inning))
        .Bind(4, static_cast<long long>(l.batting))
        .Bind(5, l.name)
        .Bind(6, l.howOut)
        .Bind(7, static_cast<long long>(l.runs))
        .Bind(8, static_cast<long long>(l.balls))
        .Bind(9, static_cast<long long>(l.fours))
        .Bind(10, static_cast<long long>(l.sixes))
        .Bind(11, static_cast<long long>(l.wickets));
    if (!q.Run()) return false;
  }
  return true;
}

// Leaves the version row and the tournaments won in place, so the tables still inspect as Ready
// afterwards.
bool ClearTournament(const Database& db) {
  return db.Exec(
      "DELETE FROM main.tournament_card; DELETE FROM main.tournament_fixture;"
      " DELETE FROM main.tournament;");
}

// Reads every row; false when one does not read or the whole is not a tournament this game
// could have drawn (then the tables are damaged).
bool Read(const Database& db, Tournament& t) {
  Statement head(db, "SELECT team, overs, difficulty, seed, group_a, group_b FROM main.tournament");
  if (head.Next() != Step::Row) return false;
  {
    // The columns are taken one after another, so the reads must stay in the order of the SELECT.
    Row r(head);
    t.team = r.Text();
    t.overs = static_cast<int>(r.Int(2, 20));
    t.difficulty = static_cast<int>(r.Int(1, 3));
    // SQLite integers are signed, so a seed with its top bit set is stored as a negative number.
    // The full range is accepted and the cast restores the same bits: a seed of 2^64 - 1 is stored
    // as -1.
    t.seed = static_cast<std::uint64_t>(r.Int(INT64_MIN, INT64_MAX));
    t.groups[0] = Split(r.Text());
    t.groups[1] = Split(r.Text());
    if (r.broken()) return false;
  }
  std::set<std::string> sides;
  for (const auto& g : t.groups) {
    if (g.size() != 5) return false;
    sides.insert(g.begin(), g.end());
  }
  // A name that appears twice, in one group or across both, makes the set too small. The player's
  // side must be among those drawn.
  if (sides.size() != kTournamentTeams || !sides.count(t.team)) return false;

  Statement q(db,
              "SELECT number, round, stage, home, away, played, batted_first, first_runs, "
              "first_wickets, first_balls, second_runs, second_wickets, second_balls, winner, "
              "record_id FROM main.tournament_fixture ORDER BY number");
  Step rc;
  while ((rc = q.Next()) == Step::Row) {
    Row r(q);
    TournamentFixture f;
    f.number = static_cast<int>(r.Int(0, kTournamentFixtures - 1));
    f.round = static_cast<int>(r.Int(1, kTournamentRounds));
    f.stage = r.Text();
    f.home = r.Text();
    f.away = r.Text();
    f.played = r.Bool();
    f.battedFirst = r.Text();
    f.first.runs = static_cast<int>(r.Int(0, kBig));
    f.first.wickets = static_cast<int>(r.Int(0, kAllOutWickets));
    f.first.balls = static_cast<int>(r.Int(0, kBig));
    f.second.runs = static_cast<int>(r.Int(0, kBig));
    f.second.wickets = static_cast<int>(r.Int(0, kAllOutWickets));
    f.second.balls = static_cast<int>(r.Int(0, kBig));
    f.winner = r.Text();
    f.recordId = r.Int(0, INT64_MAX);
    // Rows arrive sorted by number, so each must equal the count read so far. If row 3 is absent,
    // row 4 arrives while the count is 3 and the read fails. This relies on the caller passing a
    // tournament with no fixtures yet.
    if (r.broken() || f.number != static_cast<int>(t.fixtures.size())) return false;
    // An empty side is allowed, as a knockout's sides are not known until earlier results decide
    // them.
    const bool known = f.home.empty() || sides.count(f.home);
    const bool knownAway = f.away.empty() || sides.count(f.away);
    if (!known || !knownAway) return false;
    // A played fixture must have both sides, and the one that batted first must be one of them.
    if (f.played && (f.home.empty() || f.away.empty() ||
                     (f.battedFirst != f.home && f.battedFirst != f.away)))
      return false;
    t.fixtures.push_back(std::move(f));
  }
  // The loop also stops on an error, so only Done shows that the rows really ran out.
  if (rc != Step::Done || t.fixtures.size() != kTournamentFixtures) return false;

  Statement c(db,
              "SELECT number, inning, batting, name, how_out, runs, balls, fours, sixes, wickets "
              "FROM main.tournament_card ORDER BY number, seq");
  while ((rc = c.Next()) == Step::Row) {
    Row r(c);
    const int number = static_cast<int>(r.Int(0, kTournamentFixtures - 1));
    TournamentCardLine l;
    l.inning = static_cast<int>(r.Int(1, 2));
    l.batting = r.Bool();
    l.name = r.Text();
    l.howOut = r.Text();
    l.runs = static_cast<int>(r.Int(0, kBig));
    l.balls = static_cast<int>(r.Int(0, kBig));
    l.fours = static_cast<int>(r.Int(0, kBig));
    l.sixes = static_cast<int>(r.Int(0, kBig));
    l.wickets = static_cast<int>(r.Int(0, kBig));
    if (r.broken()) return false;
    // Indexing by number relies on the count check above, which has already made sure that every
    // fixture is there.
    t.fixtures[static_cast<size_t>(number)].card.push_back(std::move(l));
  }
  return rc == Step::Done;
}

}  // namespace

TournamentStore::State TournamentStore::GetState() {
  return Inspect(engine::Prefs::Database());
}

std::optional<Tournament> TournamentStore::Load() {
  const Database db = engine::Prefs::Database();
  // After a successful move the second look finds Missing, so the caller simply gets no
  // tournament.
  if (Inspect(db) == State::Damaged) MoveAside(db);
  if (Inspect(db) != State::Ready) return std::nullopt;
  // Ready tables without a tournament are normal, for instance after Abandon. Read fails on an
  // absent row, so without this check they would be moved aside as damaged.
  if (Count(db, "SELECT count(*) FROM main.tournament") == 0) return std::nullopt;
  Tournament t;
  // The shapes were right but the rows do not make up a valid tournament, so the tables are
  // treated as damaged as well.
  if (!Read(db, t)) {
    MoveAside(db);
    return std::nullopt;
  }
  return t;
}

bool TournamentStore::Begin(const Tournament& t) {
  const Database db = engine::Prefs::Database();
  // The fixture count comes first, so an incomplete tournament is refused before any table is
  // created or moved.
  if (t.fixtures.size() != kTournamentFixtures || !Writable(db)) return false;
  // Clearing and writing are one transaction, so the previous tournament is not lost when the new
  // one fails to write.
  return db.Atomically([&] {
    if (!ClearTournament(db)) return false;
    Statement q(db,
                "INSERT INTO main.tournament (id, team, overs, difficulty, seed, group_a, "
                "group_b) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)");
    q.Bind(1, t.team)
        .Bind(2, static_cast<long long>(t.overs))
        .Bind(3, static_cast<long long>(t.difficulty))
        .Bind(4, static_cast<long long>(t.seed))
        .Bind(5, Joined(t.groups[0]))
        .Bind(6, Joined(t.groups[1]));
    if (!q.Run()) return false;
    for (const TournamentFixture& f : t.fixtures)
      if (!WriteFixture(db, f) || !WriteCard(db, f)) return false;
    return true;
  });
}

// Begin must have stored the tournament first: this writes fixtures and a card but not the
// tournament's own row, without which Load finds nothing.
bool TournamentStore::SaveResult(const Tournament& t, int number) {
  const Database db = engine::Prefs::Database();
  if (number < 0 || number >= static_cast<int>(t.fixtures.size()) || !Writable(db)) return false;
  return db.Atomically([&] {
    // Every fixture row, since a result can decide the sides of a knockout.
    for (const TournamentFixture& f : t.fixtures)
      if (!WriteFixture(db, f)) return false;
    if (!WriteCard(db, t.fixtures[static_cast<size_t>(number)])) return false;
    const TournamentFixture& f = t.fixtures[static_cast<size_t>(number)];
    // Looks only at the fixture being saved, so saving another match does not add a win. Each
    // successful save of a final won by the player's side adds a row, so a final should be saved
    // once.
    if (f.stage == "F" && f.played && f.winner == t.team) {
      Statement won(db,
                    "INSERT INTO main.tournament_won (team, overs, difficulty, finished) VALUES "
                    "(?1, ?2, ?3, ?4)");
      won.Bind(1, t.team)
          .Bind(2, static_cast<long long>(t.overs))
          .Bind(3, static_cast<long long>(t.difficulty))
          .Bind(4, engine::sql::LocalTime("%Y-%m-%d %H:%M"));
      if (!won.Run()) return false;
    }
    return true;
  });
}

// Succeeds on Ready tables even when they hold no tournament, as deleting no rows is not an error.
bool TournamentStore::Abandon() {
  const Database db = engine::Prefs::Database();
  if (Inspect(db) != State::Ready) return false;
  return db.Atomically([&] { return ClearTournament(db); });
}

int TournamentStore::TournamentsWon() {
  const Database db = engine::Prefs::Database();
  if (Inspect(db) != State::Ready) return 0;
  const long long n = Count(db, "SELECT count(*) FROM main.tournament_won");
  // A failed count is -1 and is shown as no wins.
  return n > 0 ? static_cast<int>(n) : 0;
}
