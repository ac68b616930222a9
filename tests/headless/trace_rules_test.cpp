// The soak's rules checker catches each kind of broken trace, and passes a sound one.

#include "tests/headless/trace_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "frontend/session/json_line.h"

namespace headless_test {
namespace {

// The fields are held as strings in the event's map `f`, so a test can break or repair one by
// writing to `f` directly. The checker turns numbers and flags back from that text.
TraceEvent Ev(std::map<std::string, std::string> f) {
  return TraceEvent{std::move(f)};
}

// A sound two-over match: the player's side bats first and makes 11 off its 12 balls, the first
// of them bowled again after a no ball; the computer makes nothing and loses.
std::vector<TraceEvent> SoundMatch() {
  std::vector<TraceEvent> t;
  t.push_back(Ev({{"event", "match"},
                  {"overs", "2"},
                  {"difficulty", "1"},
                  {"team", "A"},
                  {"opponent", "B"},
                  {"stadium", "1"},
                  {"matchType", "1"},
                  {"youChoose", "Bat"}}));
  // Appends a whole innings to `t`, with its deliveries and scene loads in the order the checker
  // follows them, and returns the total so that the result event can be built from it.
  auto innings = [&](int inning, const std::string& bat, const std::string& bowl, int perBall,
                     bool noBallFirst) {
    int total = 0, balls = 0;
    // `total` and `balls` are captured by reference and written as they stand, so both must
    // already include this delivery when it is called.
    auto delivery = [&](int over, int ball, int runs, bool noBall) {
      t.push_back(Ev({{"event", "delivery"},
                      {"inning", std::to_string(inning)},
                      {"batting", bat},
                      {"bowling", bowl},
                      {"bowler", "X"},
                      {"striker", "S"},
                      {"nonStriker", "N"},
                      {"over", std::to_string(over)},
                      {"ball", std::to_string(ball)},
                      {"runs", std::to_string(runs)},
                      {"cell", noBall ? "NB" : std::to_string(runs)},
                      {"wicket", "none"},
                      {"noBall", noBall ? "true" : "false"},
                      {"hit", runs ? "true" : "false"},
                      {"total", std::to_string(total)},
                      {"wickets", "0"},
                      {"totalBalls", std::to_string(balls)}}));
    };
    for (int over = 1; over <= 2; ++over) {
      for (int ball = 1; ball <= 6; ++ball) {
        // Counted before the no ball is written, so the no ball and its repeat both carry
        // totalBalls 1. Counting between the two would break the checker's rule that each ball
        // number counts once.
        ++balls;
        if (noBallFirst && over == 1 && ball == 1) delivery(1, 1, 0, true);
        const int runs = (over == 2 && ball == 6) ? 0 : perBall;
        total += runs;
        delivery(over, ball, runs, false);  // a ball bowled again is not counted again
      }
      // Only the first over ends with an "Over" load. After the second, such a load would move the
      // checker on to over 3 of 2 and be reported as an innings going on after its end; the
      // completion scene below closes that over instead.
      if (over == 1)
        t.push_back(Ev({{"event", "scene"},
                        {"scene", "GameStart"},
                        {"action", "Over"},
                        {"inning", std::to_string(inning)}}));
    }
    t.push_back(Ev({{"event", "scene"},
                    {"scene", "GameStart"},
                    {"action", inning == 1 ? "InningComplete" : "GameComplete"},
                    {"inning", std::to_string(inning)}}));
    return total;
  };
  const int first = innings(1, "A", "B", 1, true);
  const int second = innings(2, "B", "A", 0, false);
  // With 11 runs at stadium 1 the reward is 250 + 10 * 11 = 360, paid once because it is not
  // doubled, so the coins go from 100 to 460.
  t.push_back(Ev({{"event", "result"},
                  {"first", std::to_string(first)},
                  {"second", std::to_string(second)},
                  {"youWin", "true"},
                  {"reward", std::to_string(250 + 10 * first)},
                  {"doubled", "false"},
                  {"coinsBefore", "100"},
                  {"coinsAfter", std::to_string(100 + 250 + 10 * first)}}));
  return t;
}

// The other rule tests start from this trace, so what they report means something only while it
// passes. Comparing with an empty list makes a failure print the broken rules.
TEST(TraceRules, ASoundMatchPasses) {
  TraceSummary s;
  EXPECT_EQ(CheckTrace(SoundMatch(), &s), std::vector<std::string>{});
  EXPECT_EQ(s.matches, 1);
  EXPECT_EQ(s.noBalls, 1);
}

// The sound match with its first innings' last over cut short by the board: eleven no balls and
// then a ball with no cell left for it, which ends the over and the innings. `thenAnotherOver`
// leaves for one more over instead, and bowls it.
std::vector<TraceEvent> BoardFullInTheLastOver(bool thenAnotherOver) {
  std::vector<TraceEvent> t = SoundMatch();
  auto lastOverOfFirst = [](const TraceEvent& e) {
    return e["event"] == "delivery" && e["inning"] == "1" && e["over"] == "2";
  };
  auto at = std::find_if(t.begin(), t.end(), lastOverOfFirst);
  // A copy, not a reference: the erase below removes the delivery it is taken from.
  const TraceEvent model = *at;
  std::string total;  // after the first over
  // The last assignment wins, which leaves the total after ball 1.6: six singles, so "6".
  for (auto e = t.begin(); e != at; ++e)
    if ((*e)["event"] == "delivery") total = (*e)["total"];
  // The six deliveries of over 2 are adjacent, so one range erase removes them. `at` then points
  // to the InningComplete load, and the new over goes in before it.
  at = t.erase(at, std::find_if_not(at, t.end(), lastOverOfFirst));
  auto delivery = [&](const std::string& over, bool noBall, const std::string& cell) {
    TraceEvent d = model;
    d.f["over"] = over;
    d.f["ball"] = "1";
    d.f["runs"] = "0";
    d.f["cell"] = cell;
    d.f["noBall"] = noBall ? "true" : "false";
    d.f["hit"] = "false";
    d.f["total"] = total;
    // Over 1 used six balls. The eleven no balls and the ball after them all share number 2.1 and
    // count once, giving 7; the delivery of over 3 is the eighth.
    d.f["totalBalls"] = over == "2" ? "7" : "8";  // a ball bowled again is not counted again
    return d;
  };
  std::vector<TraceEvent> over;
  for (int i = 0; i < 11; ++i) over.push_back(delivery("2", true, "NB"));
  // The twelfth delivery of the over. Eleven have filled the cells by then, so the checker accepts
  // an empty cell here, where it would otherwise expect "0".
  over.push_back(delivery("2", false, ""));
  if (thenAnotherOver) {
    over.push_back(
        Ev({{"event", "scene"}, {"scene", "GameStart"}, {"action", "Over"}, {"inning", "1"}}));
    over.push_back(delivery("3", false, "0"));
  }
  t.insert(at, over.begin(), over.end());
  // Taken after the insert, which may move the elements. The innings now makes 6 instead of 11, so
  // the result must follow: reward 310 and coins 410, or the checker would report these as well.
  TraceEvent& result = t.back();
  result.f["first"] = total;
  result.f["reward"] = std::to_string(250 + 10 * std::stoi(total));
  result.f["coinsAfter"] = std::to_string(100 + 250 + 10 * std::stoi(total));
  return t;
}

TEST(TraceRules, AnOverCutShortByTheBoardCountsAsAnOver) {
  EXPECT_EQ(CheckTrace(BoardFullInTheLastOver(false)), std::vector<std::string>{});
  const std::vector<std::string> errors = CheckTrace(BoardFullInTheLastOver(true));
  ASSERT_FALSE(errors.empty());
  // The first error must come from the "Over" load itself; the delivery bowled in over 3 adds its
  // own error after it.
  EXPECT_NE(errors.front().find("the innings goes on after its end"), std::string::npos)
      << testing::PrintToString(errors);
}

// Makes `d` a bowled wicket, followed by the load of `scene` with `action`.
void Bowled(std::vector<TraceEvent>& t, TraceEvent& d, const std::string& scene,
            const std::string& action) {
  d.f["wicket"] = "bowled";
  d.f["runs"] = "0";
  d.f["cell"] = "Out";
  d.f["hit"] = "false";
  // Finds the position of `d` by address, since deliveries can be equal in content. `d` must
  // therefore be an element of `t`, and the insert below may leave that reference dangling, so it
  // is not used afterwards.
  const auto at = std::find_if(t.begin(), t.end(), [&](const TraceEvent& e) { return &e == &d; });
  t.insert(at + 1, Ev({{"event", "scene"}, {"scene", scene}, {"action", action}, {"inning", "1"}}));
}

// The sound match restarted by the pause page after its first delivery, a no ball, once the ball
// to be bowled again was prepared: the new load of the match scene goes on from the store's
// counts in `store` (ball of the over, balls, wickets, no balls of the over).
std::vector<TraceEvent> RestartedAfterTheNoBall(std::array<int, 4> store) {
  std::vector<TraceEvent> t = SoundMatch();
  const auto noBall = std::find_if(t.begin(), t.end(), [](const TraceEvent& e) {
    return e["event"] == "delivery" && e["noBall"] == "true";
  });
  const auto at = t.insert(
      noBall, Ev({{"event", "scene"}, {"scene", "Game"}, {"action", "BowlerTeam"}, {"inning", "1"}}));
  t.insert(at + 2, Ev({{"event", "scene"},
                       {"scene", "Game"},
                       {"action", "BowlerTeam"},
                       {"inning", "1"},
                       {"storeBall", std::to_string(store[0])},
                       {"storeBalls", std::to_string(store[1])},
                       {"storeWickets", std::to_string(store[2])},
                       {"storeNoBalls", std::to_string(store[3])}}));
  return t;
}

// The store the restart goes on from must count what the records hold: the no ball booked, its
// ball still to be bowled.
TEST(TraceRules, ARestartGoesOnFromCountsThatAgreeWithTheRecords) {
  struct Case {
    const char* name;
    std::array<int, 4> store;
    const char* says;  // none: sound
  };
  const Case cases[] = {
      {"the store agrees", {0, 0, 0, 1}, nullptr},
      {"the no ball counted as a legal ball", {1, 1, 0, 0}, "store's balls are 1"},
      {"a ball of the over too many", {1, 0, 0, 1}, "store's balls of the over are 1"},
      {"a wicket the records do not hold", {0, 0, 1, 1}, "store's wickets are 1"},
      {"the no ball not booked", {0, 0, 0, 0}, "store's no balls of the over are 0"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = CheckTrace(RestartedAfterTheNoBall(c.store));
    if (!c.says) {
      EXPECT_EQ(errors, std::vector<std::string>{}) << c.name;
      continue;
    }
    bool found = false;
    for (const std::string& e : errors) found = found || e.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << testing::PrintToString(errors);
  }
}

// Each mutation of the sound match breaks one rule; the checker names it.
TEST(TraceRules, EachBrokenRuleIsReported) {
  // `says` is a part of the message expected from the checker, not the whole of it.
  struct Case {
    const char* name;
    std::function<void(std::vector<TraceEvent>&)> mutate;
    const char* says;
  };
  // Counts deliveries only, from 0: in the sound match 0 is the no ball, 1 its repeat as 1.1, and
  // 3 is ball 1.3.
  auto deliveryAt = [](std::vector<TraceEvent>& t, int n) -> TraceEvent& {
    for (TraceEvent& e : t)
      if (e["event"] == "delivery" && n-- == 0) return e;
    return t.front();
  };
  const Case cases[] = {
      {"a no ball not bowled again", [&](auto& t) { deliveryAt(t, 1).f["ball"] = "2"; },
       "expected 1.1"},
      {"runs that do not add up", [&](auto& t) { deliveryAt(t, 3).f["total"] = "9"; }, "total 9"},
      {"a cell that is not the runs", [&](auto& t) { deliveryAt(t, 2).f["cell"] = "4"; },
       "cell '4'"},
      {"an over of five balls",
       [&](auto& t) {
         for (size_t i = 0; i < t.size(); ++i)
           if (t[i]["action"] == "Over") {
             // The event just before the first "Over" load is ball 1.6, so the over ends after
             // five legal balls.
             t.erase(t.begin() + static_cast<long>(i) - 1);
             break;
           }
       },
       "legal balls"},
      {"the wrong winner", [&](auto& t) { t.back().f["youWin"] = "false"; }, "youWin false"},
      {"the wrong reward", [&](auto& t) { t.back().f["reward"] = "10"; }, "reward 10"},
      {"coins not paid", [&](auto& t) { t.back().f["coinsAfter"] = "100"; }, "coins 100 -> 100"},
      {"a run without a hit", [&](auto& t) { deliveryAt(t, 2).f["hit"] = "false"; },
       "runs without a hit"},
      {"a match that never ends", [&](auto& t) { t.pop_back(); }, "ends inside a match"},
      {"a restart after a wicket",
       [&](auto& t) { Bowled(t, deliveryAt(t, 3), "Game", ""); },
       "the Game scene loads with '' after a wicket"},
      {"a dismissed batsman batting again",
       [&](auto& t) { Bowled(t, deliveryAt(t, 3), "GameStart", "Out"); },
       "S bats again after his dismissal"},
      {"innings 2 played past the target",
       [&](auto& t) {
         int total = 0;
         for (TraceEvent& e : t)
           if (e["inning"] == "2" && e["event"] == "delivery") {
             // Sixes give 6, then 12, which passes the target of 11, so the third delivery is the
             // first one after the innings' end.
             total += 6;
             e.f["runs"] = "6";
             e.f["cell"] = "6";
             e.f["hit"] = "true";
             e.f["total"] = std::to_string(total);
           }
       },
       "after the innings' end"},
  };
  for (const Case& c : cases) {
    std::vector<TraceEvent> t = SoundMatch();
    c.mutate(t);
    const std::vector<std::string> errors = CheckTrace(t);
    bool found = false;
    // One mutation can break several rules, as a wicket whose `wickets` field still says 0, so any
    // matching error is enough.
    for (const std::string& e : errors) found = found || e.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << testing::PrintToString(errors);
  }
}

TEST(JsonLine, QuotesStringsAndFixesTheDecimals) {
  using frontend::session::JsonLine;
  EXPECT_EQ(
      JsonLine().Add("a", "x\"y\\z\n").Add("n", 3).Add("b", false).AddSeconds("t", 1.0 / 3).str(),
      "{\"a\":\"x\\\"y\\\\z\\n\",\"n\":3,\"b\":false,\"t\":0.333}");
  EXPECT_EQ(JsonLine().AddSeconds("t", 12.0006).str(), "{\"t\":12.001}");
  EXPECT_EQ(JsonLine().Add("c", std::string(1, '\x01')).str(), "{\"c\":\"\\u0001\"}");
}

}  // namespace
}  // namespace headless_test
