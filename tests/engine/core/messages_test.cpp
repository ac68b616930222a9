// Named operations reached through SendMessage: arguments, receivers, and the error when a
// required receiver is missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using engine::MessageArg;
using ::testing::ElementsAre;

class MessagesTest : public test_support::EngineTest {};

struct ArgCase {
  const char* op;
  MessageArg arg;
  int reached;
  const char* received;  // what the operation was handed, "" for nothing
};

TEST_F(MessagesTest, ArgumentsReachOperationsOfTheirKind) {
  const ArgCase cases[] = {
      {"TakeInt", 3, 1, "int 3"},
      {"TakeFloat", 2.5f, 1, "float 2.500000"},
      {"TakeFloat", 2, 1, "float 2.000000"},  // an int widens to a float
      {"TakeText", std::string("Out"), 1, "text Out"},
      {"Pong", 5, 1, ""},        // an operation without argument ignores it
      {"TakeInt", 2.5f, 0, ""},  // a float never narrows to an int
      {"TakeInt", MessageArg{}, 0, ""},
      {"TakeText", 1, 0, ""},
      {"TakeFloat", std::string("1"), 0, ""},
  };
  for (const ArgCase& c : cases) {
    engine::Node* n = engine.CreateNode("N");
    Probe* p = n->AddComponent<Probe>();
    // Accepts answers what a call would do, without calling.
    EXPECT_EQ(p->messages().Accepts(c.op, c.arg), c.reached == 1) << c.op;
    EXPECT_TRUE(p->received.empty()) << c.op;
    EXPECT_EQ(n->SendMessage(c.op, c.arg, false), c.reached) << c.op;
    if (*c.received)
      EXPECT_THAT(p->received, ElementsAre(c.received)) << c.op;
    else
      EXPECT_TRUE(p->received.empty()) << c.op;
  }
}

TEST_F(MessagesTest, ReachesEveryBehaviourOfTheNodeThatHasTheOperation) {
  struct Other : engine::Behaviour {};
  engine::Node* n = engine.CreateNode("Umpire");
  Probe* a = n->AddComponent<Probe>();
  n->AddComponent<Other>();
  Probe* b = n->AddComponent<Probe>();
  Probe* child = engine.CreateNode("Child", n)->AddComponent<Probe>();
  EXPECT_EQ(n->SendMessage("Ping"), 2);
  EXPECT_EQ(a->pings.size(), 1u);
  EXPECT_EQ(b->pings.size(), 1u);
  EXPECT_TRUE(child->pings.empty()) << "messages do not go down to children";
  EXPECT_EQ(a->SendMessage("TakeInt", 4), 2) << "a behaviour sends to its whole node";
}

TEST_F(MessagesTest, MissingReceiverIsAnErrorOnlyWhenOneIsRequired) {
  engine::Node* n = engine.CreateNode("Keeper");
  n->AddComponent<Probe>();
  engine::ScopedLogCapture log;
  EXPECT_EQ(n->SendMessage("OnCatch", {}, false), 0);
  EXPECT_FALSE(log.sink.HasErrors());
  EXPECT_EQ(n->SendMessage("OnCatch"), 0);
  ASSERT_EQ(log.sink.entries.size(), 1u);
  EXPECT_EQ(log.sink.entries[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.sink.Contains("OnCatch"));
  EXPECT_TRUE(log.sink.Contains("Keeper"));
}

// A game behaviour that also derives from another polymorphic class, listed first, so the
// Behaviour part does not sit at the start of the object: its operations must still run on the
// right object.
struct Tally {
  virtual ~Tally() = default;
  int tallied = 0;
};
class ScoredBehaviour : public Tally, public engine::Behaviour {
 public:
  int runs = 0;
  void Register(engine::Messages& m) override {
    m.Add("AddRuns", &ScoredBehaviour::AddRuns);
    m.Add("Four", &ScoredBehaviour::Four);
  }
  void AddRuns(int r) { runs += r; }
  void Four() { runs += 4; }
};

TEST_F(MessagesTest, OperationsRunOnTheRightObjectWhenBehaviourIsNotTheFirstBase) {
  engine::Node* n = engine.CreateNode("Scoreboard");
  auto* s = n->AddComponent<ScoredBehaviour>();
  EXPECT_EQ(n->SendMessage("AddRuns", 2), 1);
  s->Invoke("Four", 0);
  Step();
  EXPECT_EQ(s->runs, 6);
  EXPECT_EQ(s->tallied, 0);
}

TEST_F(MessagesTest, TableListsRegisteredNames) {
  Probe* p = engine.CreateNode("N")->AddComponent<Probe>();
  EXPECT_THAT(p->messages().Names(),
              ElementsAre("Ping", "Pong", "CancelPong", "TakeInt", "TakeFloat", "TakeText"));
  EXPECT_TRUE(p->messages().Has("Ping"));
  EXPECT_FALSE(p->messages().Has("ping")) << "operation names are exact";
}

}  // namespace
