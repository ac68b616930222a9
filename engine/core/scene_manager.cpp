/*
 * Keeps the build list of scenes and a separate global table of named node builders. A scene
 * request only records an index, so the last valid request before the load wins and a failed one
 * leaves an earlier one standing. Templates, by contrast, are built at once in the current engine.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::map<std::string, Resources::Builder, std::less<>>& Templates() {
  // Created on first use, so Register also works during static initialisation. The transparent
  // std::less<> allows lookup by string_view without making a string.
  static std::map<std::string, Resources::Builder, std::less<>> templates;
  return templates;
}

// Gives NameOf an empty string that outlives the call, since it returns a reference.
const std::string kNoScene;

}  // namespace

void SceneManager::Add(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (EqualNoCase(scenes_[i].name, name)) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int index) const {
  if (index < 0 || index >= sceneCount()) return kNoScene;
  return scenes_[static_cast<size_t>(index)].name;
}

const std::string& SceneManager::activeSceneName() const { return NameOf(active_); }

void SceneManager::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  pending_ = buildIndex;
}

void SceneManager::RequestLoad(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    LogError("Scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().scenes().RequestLoad(buildIndex); }
void SceneManager::LoadScene(std::string_view name) { Engine::Current().scenes().RequestLoad(name); }
const std::string& SceneManager::GetActiveSceneName() { return Engine::Current().scenes().activeSceneName(); }
int SceneManager::GetActiveSceneIndex() { return Engine::Current().scenes().activeSceneIndex(); }

// Registering a name again replaces its earlier builder.
void Resources::Register(std::string name, Builder builder) { Templates()[std::move(name)] = std::move(builder); }

bool Resources::Has(std::string_view name) { return Templates().find(name) != Templates().end(); }

Node* Resources::Instantiate(std::string_view name) {
  auto it = Templates().find(name);
  if (it == Templates().end()) {
    LogError("No resource template named " + std::string(name));
    return nullptr;
  }
  Engine& e = Engine::Current();
  // The two build calls must stay paired around the builder. Its result is returned as it is, null
  // included.
  e.BeginBuild();
  Node* root = it->second(e);
  e.EndBuild();
  return root;
}

}  // namespace engine
