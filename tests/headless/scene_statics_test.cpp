// The values the scenes keep between scenes are one list, and everything that must set them
// reads it: whatever a value is added to the list, a fresh start sets it, a match played aside
// leaves it as it found it and a recording carries it to its replay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "content/scenes/scene_statics.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "frontend/session/replay_recording.h"
#include "frontend/session/tournament_match.h"
#include "match_state/tournament.h"

namespace {

// A value of each slot's type that is not the one a fresh start gives.
std::vector<content::StaticValue> UnlikeFresh() {
  std::vector<content::StaticValue> out;
  for (const content::StaticSlot& s : content::StaticValueSlots()) {
    if (const int* i = std::get_if<int>(&s.fresh)) out.emplace_back(*i + 7);
    if (const bool* b = std::get_if<bool>(&s.fresh)) out.emplace_back(!*b);
    if (const std::string* t = std::get_if<std::string>(&s.fresh)) out.emplace_back(*t + "-kept");
  }
  return out;
}

TEST(SceneStatics, EveryValueIsSetFreshKeptAsideAndCarriedByARecording) {
  const std::vector<content::StaticValue> set = UnlikeFresh();
  ASSERT_EQ(set.size(), content::StaticValueSlots().size());
  ASSERT_NE(set, content::FreshStaticValues());

  // A fresh start.
  ASSERT_TRUE(content::PutStaticValues(set));
  EXPECT_EQ(content::TakeStaticValues(), set);
  content::ResetSessionState();
  EXPECT_EQ(content::TakeStaticValues(), content::FreshStaticValues());

  // Another sides' match played aside while the game holds them.
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  Tournament t = NewTournament("India", 2, 1, 5, teams);
  int other = 0;
  while (t.Involves(t.fixtures[static_cast<size_t>(other)])) ++other;
  ASSERT_TRUE(content::PutStaticValues(set));
  ASSERT_TRUE(frontend::session::PlayFixture(t, other, nullptr));
  EXPECT_EQ(content::TakeStaticValues(), set);

  // A recording's values, read back and put into the game.
  frontend::session::MatchRecording r;
  r.session = frontend::session::SessionValues::Take();
  r.steps.push_back({1, {}, 1280, 720});
  r.frames = 2;
  std::string error;
  std::optional<frontend::session::MatchRecording> back =
      frontend::session::Decode(frontend::session::Encode(r), error);
  ASSERT_TRUE(back) << error;
  content::ResetSessionState();
  back->session.Put();
  EXPECT_EQ(content::TakeStaticValues(), set);

  // Values of another shape are another game's: refused whole.
  std::vector<content::StaticValue> shorter = set;
  shorter.pop_back();
  content::ResetSessionState();
  EXPECT_FALSE(content::PutStaticValues(shorter));
  EXPECT_EQ(content::TakeStaticValues(), content::FreshStaticValues());
  engine::Prefs::Use(nullptr);
}

}  // namespace
