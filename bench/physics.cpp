// Physics cost of a match scene: the ball among 60 solid colliders (ground, pitch, stumps,
// players' bodies, boundary boards) and 40 trigger volumes (fielders' notice and catch volumes
// that walk every step, the keeper's and bowler's volumes, hit zones, the ball's catch volume).
// The ball is hit, flies, bounces and rolls, and is hit again every 3 s of play.
//
//   bench_physics --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Budget: one physics step (BM_PhysicsStep) at most 20 us median.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kFielders = 11;
constexpr int kStepsPerShot = 150;

struct Stage {
  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
  engine::Rigidbody* ball = nullptr;
  std::vector<engine::Node*> fielders;
  int solids = 0, triggers = 0;

  engine::BoxCollider* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false,
                           engine::Node* parent = nullptr) {
    engine::Node* n = engine.CreateNode(name, parent);
    n->localPosition = at;
    auto* b = n->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    (trigger ? triggers : solids)++;
    return b;
  }
  engine::CapsuleCollider* Capsule(const std::string& name, Vec3 at, float radius, float height,
                                   engine::Node* parent = nullptr) {
    engine::Node* n = engine.CreateNode(name, parent);
    n->localPosition = at;
    auto* c = n->AddComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    ++solids;
    return c;
  }

  Stage() {
    world = &engine.GetSystem<engine::PhysicsWorld>();
    Box("Boundaries", {0, -0.5f, 10}, {160, 1, 160});
    Box("Platform", {0, -0.45f, 10}, {3, 1, 22})->material = engine::PhysicsMaterial{0.6f, 0.1f};
    for (float z : {0.0f, 20.0f})
      for (float x : {-0.11f, 0.0f, 0.11f}) Capsule("Wicket", {x, 0.36f, z}, 0.019f, 0.72f);
    // Boundary boards on a ring of radius 70.
    for (int i = 0; i < 37; ++i) {
      float a = 2 * engine::kPi * static_cast<float>(i) / 37;
      engine::BoxCollider* board =
          Box("Boundary", {70 * std::sin(a), 0.5f, 10 + 70 * std::cos(a)}, {11.6f, 1, 0.3f});
      board->node()->localRotation = engine::Quat::Euler(0, a * engine::kRad2Deg, 0);
    }
    Capsule("Umpire", {1.2f, 0.9f, 22}, 0.3f, 1.8f);
    Capsule("Bowler", {-0.8f, 0.9f, 19}, 0.3f, 1.8f);
    engine::Node* keeper = Capsule("Keeper", {0, 0.9f, -2.5f}, 0.3f, 1.8f)->node();
    Capsule("Batsman", {0.6f, 0.9f, 0.8f}, 0.3f, 1.8f);
    // Fielders: a body, a notice volume and a catch volume each, walking.
    for (int i = 0; i < kFielders; ++i) {
      float a = 2 * engine::kPi * static_cast<float>(i) / kFielders;
      engine::Node* f =
          Capsule("Fielder", {35 * std::sin(a), 0.9f, 10 + 35 * std::cos(a)}, 0.3f, 1.8f)->node();
      Box("FielderTrigger", {0, 0, 0}, {6, 2, 6}, true, f);
      Box("FielderTrigger", {0, 0.3f, 0.6f}, {1.5f, 1.5f, 1}, true, f);
      fielders.push_back(f);
    }
    // Keeper's glove and side volumes, bowler's volumes, the batsman's hit zones.
    for (int i = 0; i < 3; ++i)
      Box("KeeperTrigger", {-0.6f + 0.6f * i, 0, 0.5f}, {0.5f, 1, 0.5f}, true, keeper);
    for (float x : {-2.0f, 2.0f}) Box("KeeperTriggerSideWay", {x, 0, 0}, {2, 2, 4}, true, keeper);
    Box("CatchPoint", {-0.8f, 1.2f, 19.4f}, {0.6f, 0.6f, 0.6f}, true);
    Box("BowlerTrigger", {-0.8f, 1, 19}, {2, 2, 2}, true);
    for (int i = 0; i < 6; ++i)
      Box("BattingTrigger", {0.2f * i - 0.5f, 0.7f, 1.2f}, {0.5f, 1, 1.6f}, true)->node()->tag =
          "BattingTrigger";
    for (int i = 0; i < 4; ++i) Box("Notice", {-20.0f + 10 * i, 1, 45}, {4, 2, 4}, true);
    engine::Node* ballNode = engine.CreateNode("Ball");
    ballNode->AddComponent<engine::SphereCollider>()->radius = 0.036f;
    ball = ballNode->AddComponent<engine::Rigidbody>();
    engine::Node* catchNode = engine.CreateNode("CatchTrigger", ballNode);
    auto* catchVolume = catchNode->AddComponent<engine::SphereCollider>();
    catchVolume->radius = 1.5f;
    catchVolume->isTrigger = true;
    ++triggers;
    Shot(0);
  }

  void Shot(int n) {
    ball->node()->localPosition = {0.6f, 1, 1};
    ball->isKinematic = false;
    float a = 0.7f * static_cast<float>(n % 9) - 2.8f;
    ball->velocity = {12 * std::sin(a), 8, 12 * std::cos(a) + 6};
  }

  void Walk(int step) {
    for (size_t i = 0; i < fielders.size(); ++i) {
      float phase = static_cast<float>(step) * kStep + static_cast<float>(i);
      fielders[i]->localPosition.x += 0.1f * std::sin(phase);
      fielders[i]->localPosition.z += 0.1f * std::cos(phase);
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Stage stage;
  if (stage.solids != 60 || stage.triggers != 40) {
    state.SkipWithError("the stage does not hold 60 colliders and 40 triggers");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    stage.Walk(step);
    stage.world->FixedStep(kStep);
    if (++step % kStepsPerShot == 0) stage.Shot(step / kStepsPerShot);
  }
  benchmark::DoNotOptimize(stage.ball->node()->localPosition);
  state.counters["touches"] = stage.world->touchCount();
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
