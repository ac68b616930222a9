/*
 * Start publishes this object as the live instance, hands its topmost node to the engine to
 * outlive scene loads, then queues the scene change.
 */
#include "ads/ad_controller.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "match_state/game_timings.h"

namespace {

std::string& DefaultId() {
  // Built on first call, so even another file's static initializer finds it ready.
  static std::string id = AdController::kTestAdRewardId;
  return id;
}

}  // namespace

void AdController::SetDefaultAdRewardId(std::string id) {
  DefaultId() = std::move(id);
}

const std::string& AdController::DefaultAdRewardId() {
  return DefaultId();
}

std::string AdController::CurrentAdRewardId() {
  if (AdController* live = instance.get()) return live->adRewardId;
  return DefaultId();
}

void AdController::Register(engine::Messages& m) {
  // The name must match the string Start passes to Invoke.
  m.Add("LoadMenuWithDelay", &AdController::LoadMenuWithDelay);
}

void AdController::Start() {
  instance = this;
  engine::Node* root = node();
  while (root->parent()) root = root->parent();
  engine().KeepAcrossLoads(root);
  Invoke("LoadMenuWithDelay", timings::kSplash);
}

void AdController::LoadMenuWithDelay() {
  engine::SceneManager::LoadScene(1);
}
