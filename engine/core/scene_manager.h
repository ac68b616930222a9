#pragma once
// The build list of scenes and loading. A scene is a builder function that creates its nodes.
// A load asked for during a frame happens at the end of that frame: every node not kept across
// loads is destroyed with its pending calls and routines, then the new scene is built and awoken.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Node;

using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  // Adds a scene to the build list; the first added gets index 0.
  void Add(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // Index of the scene called `name` (without regard to case), or -1.
  int IndexOf(std::string_view name) const;
  const std::string& NameOf(int index) const;

  int activeSceneIndex() const { return active_; }
  const std::string& activeSceneName() const;  // "" before the first load
  int loadedCount() const { return loads_; }   // scene loads done so far

  // Static conveniences over the current engine's scene manager.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  static const std::string& GetActiveSceneName();
  static int GetActiveSceneIndex();

  // Requests a load at the end of the frame. Unknown scenes are a logged error.
  void RequestLoad(int buildIndex);
  void RequestLoad(std::string_view name);
  bool loadPending() const { return pending_ >= 0; }
  int pendingIndex() const { return pending_; }

  // Called whenever a scene has been built and awoken (frontends and the trace use it).
  std::function<void(int index)> onSceneLoaded;
  // Called as a load begins, before anything of the old scene goes (a match's recording starts
  // here, from the state the new scene will be built on).
  std::function<void(int index)> onSceneLoading;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> scenes_;
  int active_ = -1;
  int pending_ = -1;
  int loads_ = 0;
};

// Resource templates: named builders that create a node tree on request, in any scene.
class Resources {
 public:
  using Builder = std::function<Node*(Engine&)>;
  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  // Builds the template in the current engine and awakes it; nullptr (and a logged error) if
  // no template has that name.
  static Node* Instantiate(std::string_view name);
};

}  // namespace engine
