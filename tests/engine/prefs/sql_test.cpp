// The store's SQL helpers on a memory database: values go in as parameters and come back as
// they went, a row's columns are held to their types, and a change that fails leaves nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_backend.h"
#include "engine/prefs/sql.h"

namespace {

using engine::sql::Database;
using engine::sql::Row;
using engine::sql::Statement;
using Step = Statement::Step;

class SqlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db);
    ASSERT_TRUE(db.Exec("CREATE TABLE t (n INTEGER, x REAL, s TEXT)"));
  }
  std::unique_ptr<engine::PrefsBackend> store = engine::MakeMemoryPrefs();
  Database db = store->Database();
};

TEST_F(SqlTest, BoundValuesReadBackAsTheyWentIn) {
  Statement insert(db, "INSERT INTO t VALUES (?1, ?2, ?3)");
  // Quotes and an empty view are data, never SQL or NULL.
  ASSERT_TRUE(
      insert.Bind(1, 7LL).Bind(2, 2.5).Bind(3, std::string_view("it's; DROP TABLE t")).Run());
  Statement empty(db, "INSERT INTO t VALUES (?1, NULL, ?2)");
  ASSERT_TRUE(empty.Bind(1, 8LL).Bind(2, std::string_view()).Run());
  EXPECT_EQ(db.LastInsertId(), 2);

  Statement q(db, "SELECT n, x, s FROM t ORDER BY n");
  ASSERT_EQ(q.Next(), Step::Row);
  Row r(q);
  EXPECT_EQ(r.Int(0, 10), 7);
  EXPECT_DOUBLE_EQ(r.Real(), 2.5);
  EXPECT_EQ(r.Text(), "it's; DROP TABLE t");
  EXPECT_FALSE(r.broken());
  ASSERT_EQ(q.Next(), Step::Row);
  Row second(q);
  second.Int(0, 10);
  EXPECT_EQ(second.OptionalReal(), std::nullopt);
  EXPECT_TRUE(q.IsText(2));
  EXPECT_EQ(second.Text(), "");
  EXPECT_FALSE(second.broken());
  EXPECT_EQ(q.Next(), Step::Done);
}

TEST_F(SqlTest, AColumnOfAnotherTypeOrOutOfRangeBreaksTheRow) {
  ASSERT_TRUE(db.Exec("INSERT INTO t VALUES (12, 1.0, 'x'), ('twelve', 1.0, 'x'), (1, 'one', 3)"));
  struct Case {
    const char* what;
    bool broken;
  };
  Statement q(db, "SELECT n, x, s FROM t");
  const Case cases[] = {{"a count beyond its range", true},
                        {"text where a count goes", true},
                        {"text where a real goes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(q.Next(), Step::Row);
    Row r(q);
    r.Int(0, 10);
    r.Real();
    r.Text();
    EXPECT_EQ(r.broken(), c.broken);
  }
}

TEST_F(SqlTest, AtomicallyKeepsAllOrNothingAndTheQueriesReportFailure) {
  EXPECT_TRUE(db.Atomically([&] { return db.Exec("INSERT INTO t VALUES (1, 0, 'kept')"); }));
  EXPECT_FALSE(db.Atomically([&] {
    return db.Exec("INSERT INTO t VALUES (2, 0, 'undone')") &&
           db.Exec("INSERT INTO nowhere VALUES (1)");
  }));
  long long count = -1;
  EXPECT_EQ(engine::sql::QueryInt(db, "SELECT count(*) FROM t", &count), 0);
  EXPECT_EQ(count, 1);
  std::string text = "stale";
  EXPECT_EQ(engine::sql::QueryText(db, "SELECT s FROM t WHERE n = 99", &text), 0);
  EXPECT_EQ(text, "");  // no row is not a failure
  EXPECT_NE(engine::sql::QueryInt(db, "SELECT count(*) FROM nowhere", &count), 0);
  EXPECT_FALSE(Statement(Database(), "SELECT 1").ok());  // no database: nothing prepares
}

}  // namespace
