// Every clip event, button and named call of the match scene resolves to an operation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/game/game_scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/node.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

// Looks only at the node's own components, not at its children, and passes over those that are not
// Behaviours. One Behaviour that has the operation is enough.
bool NodeAnswers(const engine::Node& node, const std::string& operation) {
  for (const auto& c : node.components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
      if (b->messages().Has(operation)) return true;
  return false;
}

TEST_F(MatchFixture, EveryClipEventButtonAndNamedCallResolves) {
  SetUpStore(false);
  LoadGame();
  Step();
  // Counted so that the check after the loop can tell a full walk from one that met no events.
  int events = 0;
  for (engine::Animator* anim : engine_->FindComponents<engine::Animator>(true)) {
    ASSERT_NE(anim->controller(), nullptr) << anim->node()->name;
    anim->controller()->ForEachEvent(
        [&](const engine::AnimatorState& state, const engine::AnimationEvent& e) {
          ++events;
          // EXPECT rather than ASSERT, so one run lists all the unanswered events by node, state
          // and function.
          EXPECT_TRUE(NodeAnswers(*anim->node(), e.function))
              << anim->node()->name << " / " << state.name << " / " << e.function;
        });
  }
  // Without a lower bound, a scene whose clips carried no events would pass with nothing checked.
  EXPECT_GT(events, 20);

  const auto& wired = content::game_scene::WiredCalls();
  EXPECT_GE(wired.size(), 8u);
  for (const auto& w : wired) {
    // The target is dereferenced on the next line, so an empty one has to end the test here.
    ASSERT_TRUE(w.target) << w.operation;
    EXPECT_TRUE(w.target->messages().Has(w.operation)) << w.operation;
  }

  // Delayed calls and messages the code makes by name, with the component that answers them.
  struct Named {
    // A borrowed pointer into the loaded scene, good only while that scene stays up.
    engine::Behaviour* target;
    std::vector<const char*> names;
  };
  GameManager* g = gm();
  // This list is kept by hand: a call made by a new name is covered only once it is added here.
  // One fielder, the first, stands for them all.
  const Named named[] = {
      {g,
       {"AfterNoBallCall", "CheckForOvers", "ResetWickets", "StartGameAgain", "ChangePlayerByDelay",
        "ThrowByBoundary", "DisableParticle", "LaunchBall", "canSwipe", "AISetBatsmanMovable",
        "CheckForCatchOut"}},
      {g->ball,
       {"LaunchDefault", "ResetBall", "ActivateLookAt", "ActivateBatsManCamera",
        "DeActivateCamera"}},
      {g->bowlerController, {"StartAgain"}},
      {g->filders.front(), {"MoveToDestination", "RunAndCatch"}},
      {g->keeperController, {"ResetParamRetry", "MoveToDestination"}},
  };
  for (const Named& n : named)
    for (const char* name : n.names) EXPECT_TRUE(n.target->messages().Has(name)) << name;
}

}  // namespace
}  // namespace match_test
