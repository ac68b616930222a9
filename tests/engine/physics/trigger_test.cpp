// Trigger volumes: enter and exit for volumes that move, for the ball's own child trigger, for a
// ball too fast to be caught between steps, and touches that hooks cut short.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;

class TriggerTest : public PhysicsTest {
 protected:
  engine::Collider* AddShape(engine::Node* n, char kind) {
    engine::Collider* c = nullptr;
    switch (kind) {
      case 'b':
        c = n->AddComponent<engine::BoxCollider>();
        break;  // 1 x 1 x 1
      case 's':
        c = n->AddComponent<engine::SphereCollider>();
        break;  // radius 0.5
      case 'c':
        c = n->AddComponent<engine::CapsuleCollider>();
        break;  // radius 0.5, 2 high
    }
    c->isTrigger = true;
    return c;
  }
};

TEST_F(TriggerTest, AMovingVolumeEntersAndLeavesAnotherOnceWhereTheyMeet) {
  // Every pair of shapes: a volume slid along x through a still one turned 45 degrees (a box's
  // corner then reaches 0.707 along x; the round shapes reach 0.5 whatever the turn). Either
  // may be made first: the world looks for meetings from the volumes that move.
  const std::string kinds = "bsc";
  for (bool moverFirst : {false, true})
  for (char still : kinds) {
    for (char mover : kinds) {
      SCOPED_TRACE(std::string("still ") + still + ", moving " + mover +
                   (moverFirst ? ", made first" : ", made second"));
      engine::Node* m = nullptr;
      engine::Collider* mc = nullptr;
      auto makeMover = [&] {
        m = engine.CreateNode("Mover");
        m->localPosition = {-3, 0, 0};
        mc = AddShape(m, mover);
      };
      if (moverFirst) makeMover();
      engine::Node* s = engine.CreateNode("Still");
      s->localRotation = engine::Quat::Euler(0, 45, 0);
      engine::Collider* sc = AddShape(s, still);
      Listener* sl = Listen(s, "still");
      if (!moverFirst) makeMover();
      Listener* ml = Listen(m, "mover");
      float reach = 0.5f + (still == 'b' ? 0.70711f : 0.5f);
      for (int i = 0; i <= 60; ++i) {
        float x = -3 + 0.1f * i;
        m->localPosition.x = x;
        Steps(1);
        if (std::fabs(std::fabs(x) - reach) < 0.02f) continue;  // too close to call
        EXPECT_EQ(world().IsTouching(*sc, *mc), std::fabs(x) < reach) << "x=" << x;
      }
      EXPECT_THAT(sl->triggerEnters, ElementsAre("Mover"));
      EXPECT_THAT(sl->triggerExits, ElementsAre("Mover"));
      EXPECT_THAT(ml->triggerEnters, ElementsAre("Still"));
      EXPECT_THAT(ml->triggerExits, ElementsAre("Still"));
      s->Destroy();
      m->Destroy();
      Steps(1);
    }
  }
}

TEST_F(TriggerTest, AVolumeMovedOverTheBallTellsBoth) {
  // A fielder's notice volume walked across a ball that lies still (kinematic, as when held, and
  // resting on the ground).
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic);
    journal.clear();
    engine::BoxCollider* ground = MakeGround();
    engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0});
    ball->isKinematic = kinematic;
    Listen(ball->node(), "ball");
    engine::BoxCollider* notice = MakeBox("Notice", {-2, 0.5f, 0}, {1, 1, 1}, {}, true);
    Listen(notice->node(), "notice");
    for (int i = 0; i < 40; ++i) {
      notice->node()->localPosition.x += 0.1f;
      Steps(1);
    }
    std::vector<std::string> triggers;
    for (const std::string& line : journal)
      if (line.find("Trigger") != std::string::npos) triggers.push_back(line);
    // The ball was made first: its side hears first.
    EXPECT_THAT(triggers, ElementsAre("ball.TriggerEnter Notice", "notice.TriggerEnter Ball",
                                      "ball.TriggerExit Notice", "notice.TriggerExit Ball"));
    ground->node()->Destroy();
    ball->node()->Destroy();
    notice->node()->Destroy();
    Steps(1);
  }
}

TEST_F(TriggerTest, TheBallsChildTriggerTellsItsOwnNode) {
  world().gravity = {};
  engine::BoxCollider* fielder = MakeBox("Fielder", {1.2f, 1, 5}, {0.5f, 2, 0.5f}, {}, true);
  Listener* f = Listen(fielder->node(), "fielder");
  engine::Rigidbody* ball = MakeBall({0, 1, 0}, {0, 0, 10});
  Listener* b = Listen(ball->node(), "ball");
  engine::Node* catchNode = engine.CreateNode("CatchTrigger", ball->node());
  auto* catchVolume = catchNode->AddComponent<engine::SphereCollider>();
  catchVolume->radius = 1.5f;
  catchVolume->isTrigger = true;
  Listener* c = Listen(catchNode, "catch");
  Steps(100);
  // The ball itself passes 0.95 m wide of the volume; only its catch volume reaches it.
  EXPECT_THAT(c->triggerEnters, ElementsAre("Fielder"));
  EXPECT_THAT(c->triggerExits, ElementsAre("Fielder"));
  EXPECT_THAT(f->triggerEnters, ElementsAre("CatchTrigger"));
  EXPECT_THAT(f->triggerExits, ElementsAre("CatchTrigger"));
  EXPECT_TRUE(b->triggerEnters.empty());
  EXPECT_TRUE(b->collisionEnters.empty());
  EXPECT_EQ(ball->sphere()->node(), ball->node());
}

TEST_F(TriggerTest, AFastBallCannotSkipAVolumeAndIsNotSlowedByIt) {
  // 40 m/s is 0.8 m a step; the 0.1 m volume at z = 0.4 lies between two step ends.
  world().gravity = {};
  engine::BoxCollider* point = MakeBox("CatchPoint", {0, 0, 0.4f}, {0.1f, 0.1f, 0.1f}, {}, true);
  Listener* p = Listen(point->node(), "point");
  engine::Rigidbody* ball = MakeBall({0, 0, 0}, {0, 0, 40});
  Steps(1);
  EXPECT_THAT(p->triggerEnters, ElementsAre("Ball"));
  EXPECT_TRUE(p->triggerExits.empty());
  Steps(1);
  EXPECT_THAT(p->triggerExits, ElementsAre("Ball"));
  EXPECT_EQ(ball->velocity, (Vec3{0, 0, 40}));
  EXPECT_NEAR(ball->node()->position().z, 1.6f, 1e-5);
}

TEST_F(TriggerTest, ABallisticFlightThroughVolumesStaysOnItsPath) {
  MakeBox("BattingTrigger", {0, 1, 5}, {3, 2, 3}, {}, true)->node()->tag = "BattingTrigger";
  MakeBox("Notice", {0, 2.3f, 3}, {0.3f, 0.3f, 0.3f}, {}, true);
  Vec3 v0{0, 6, 7};
  engine::Rigidbody* ball = MakeBall({0, 0.5f, 0}, v0);
  Listener* b = Listen(ball->node(), "ball");
  Steps(50);
  float t = 50 * kStep;
  Vec3 p = ball->node()->position();
  EXPECT_NEAR(p.y, 0.5f + v0.y * t - 0.5f * 9.81f * t * t, 1e-3);
  EXPECT_NEAR(p.z, v0.z * t, 1e-3);
  EXPECT_THAT(b->triggerEnters, ElementsAre("Notice", "BattingTrigger"));
  EXPECT_TRUE(b->collisionEnters.empty());
}

TEST_F(TriggerTest, VolumesThatNeverMoveDoNotHearEachOther) {
  Listener* a = Listen(MakeBox("ZoneA", {0, 0, 0}, {1, 1, 1}, {}, true)->node(), "a");
  Listener* b = Listen(MakeBox("ZoneB", {0.5f, 0, 0}, {1, 1, 1}, {}, true)->node(), "b");
  Listener* s = Listen(MakeBox("Solid", {0, 0.5f, 0}, {1, 1, 1})->node(), "solid");
  Steps(10);
  EXPECT_TRUE(a->triggerEnters.empty());
  EXPECT_TRUE(b->triggerEnters.empty());
  EXPECT_TRUE(s->triggerEnters.empty());
  EXPECT_TRUE(s->collisionEnters.empty());
}

TEST_F(TriggerTest, OneFiguresOwnVolumesDoNotHearEachOtherAsItWalks) {
  // Two fielders, each with a notice volume around a catch volume; the first walks through the
  // second. Only the volumes of different fielders meet.
  engine::Node* walker = engine.CreateNode("Walker");
  engine::Node* stander = engine.CreateNode("Stander");
  stander->localPosition = {5, 0, 0};
  std::vector<Listener*> heard;
  for (engine::Node* fielder : {walker, stander}) {
    for (const char* name : {"Notice", "Catch"}) {
      engine::Node* n = engine.CreateNode(name, fielder);
      n->AddComponent<engine::BoxCollider>()->isTrigger = true;
      n->localScale = name[0] == 'N' ? Vec3{3, 3, 3} : Vec3::One();
      heard.push_back(Listen(n, fielder->name + name));
    }
  }
  for (int i = 0; i < 100; ++i) {
    walker->localPosition.x += 0.1f;
    Steps(1);
  }
  EXPECT_THAT(heard[0]->triggerEnters, ElementsAre("Notice", "Catch"));  // the walker's notice
  EXPECT_THAT(heard[1]->triggerEnters, ElementsAre("Notice", "Catch"));
  EXPECT_THAT(heard[2]->triggerEnters, ElementsAre("Notice", "Catch"));
  EXPECT_THAT(heard[3]->triggerExits, ElementsAre("Catch", "Notice"));
}

TEST_F(TriggerTest, ASwitchedOffVolumeEndsTheTouchAndADisabledListenerHearsNothing) {
  engine::Rigidbody* ball = MakeBall({0, 0, 0});
  ball->isKinematic = true;
  Listener* b = Listen(ball->node(), "ball");
  engine::BoxCollider* zone = MakeBox("Zone", {0, 0, 0}, {1, 1, 1}, {}, true);
  Listener* z = Listen(zone->node(), "zone");
  Listener* deaf = Listen(zone->node(), "deaf");
  deaf->enabled = false;
  Steps(2);
  zone->node()->SetActive(false);
  Steps(2);
  zone->node()->SetActive(true);
  Steps(2);
  EXPECT_THAT(b->triggerEnters, ElementsAre("Zone", "Zone"));
  EXPECT_THAT(b->triggerExits, ElementsAre("Zone"));
  EXPECT_THAT(z->triggerEnters, ElementsAre("Ball", "Ball"));
  EXPECT_TRUE(z->triggerExits.empty()) << "switched off, it was not listening";
  EXPECT_TRUE(deaf->triggerEnters.empty());
}

TEST_F(TriggerTest, AHookThatSwitchesOffTheCatchVolumeCancelsItsTouchOfThatStep) {
  // The first bounce switches the ball's catch volume off; in the same step the volume reached
  // a fielder. That touch never began, so no exit follows it either.
  MakeGround(0, "BouncePoint");
  engine::BoxCollider* fielder = MakeBox("Fielder", {0.5f, 0.3f, 0}, {0.2f, 0.6f, 0.2f}, {}, true);
  Listener* f = Listen(fielder->node(), "fielder");
  engine::Rigidbody* ball = MakeBall({0, 0.5f, 0});
  engine::Node* catchNode = engine.CreateNode("CatchTrigger", ball->node());
  auto* catchVolume = catchNode->AddComponent<engine::SphereCollider>();
  catchVolume->radius = 0.3f;
  catchVolume->isTrigger = true;
  Listener* b = Listen(ball->node(), "ball");
  b->onCollisionEnter = [&](const engine::Collision& c) {
    if (c.node->name == "BouncePoint") catchNode->SetActive(false);
  };
  Steps(60);
  ASSERT_FALSE(b->collisionEnters.empty());
  EXPECT_FALSE(catchNode->activeSelf());
  EXPECT_TRUE(f->triggerEnters.empty());
  EXPECT_TRUE(f->triggerExits.empty());
}

TEST_F(TriggerTest, TheSameSceneReplaysTheSameTrace) {
  auto play = [&] {
    journal.clear();
    std::vector<engine::Node*> made;
    made.push_back(MakeGround()->node());
    for (int i = 0; i < 6; ++i) {
      engine::BoxCollider* z =
          MakeBox("Zone" + std::to_string(i), {i - 2.5f, 0.4f, 3.0f + i}, {1, 0.8f, 1}, {}, true);
      Listen(z->node(), z->node()->name);
      made.push_back(z->node());
    }
    engine::Rigidbody* ball = MakeBall({0, 1, 0}, {0.7f, 3, 4});
    ball->bounciness = 0.7f;
    Listen(ball->node(), "ball");
    made.push_back(ball->node());
    Steps(200);
    std::vector<std::string> trace = journal;
    Vec3 rest = ball->node()->position();
    trace.push_back(std::to_string(rest.x) + " " + std::to_string(rest.z));
    for (engine::Node* n : made) n->Destroy();
    Steps(1);
    return trace;
  };
  std::vector<std::string> first = play();
  EXPECT_GT(first.size(), 8u);
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A still volume is not rebuilt every step; growing it or moving its parent must still count.
TEST_F(PhysicsTest, AStillVolumeThatGrowsOrIsCarriedReachesTheRestingBall) {
  MakeGround();
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0});
  Listener* heard = Listen(ball->node(), "ball");
  engine::Node* fielder = engine.CreateNode("Fielder");
  fielder->localPosition = {3, 0, 0};
  engine::Node* reach = engine.CreateNode("Reach", fielder);
  auto* volume = reach->AddComponent<engine::SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 1;
  Steps(10);
  EXPECT_TRUE(heard->triggerEnters.empty());

  volume->radius = 3.5f;  // same node, same place: only the shape changed
  Steps(2);
  ASSERT_EQ(heard->triggerEnters.size(), 1u);

  volume->radius = 1;
  Steps(2);
  ASSERT_EQ(heard->triggerExits.size(), 1u);
  fielder->localPosition = {0.5f, 0, 0};  // the parent carries the volume onto the ball
  Steps(2);
  EXPECT_EQ(heard->triggerEnters.size(), 2u);
}

}  // namespace
}  // namespace physics_test
