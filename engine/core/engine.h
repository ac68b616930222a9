#pragma once
// The engine: owns the nodes, the behaviours, time, input, scenes, delayed calls, routines and
// the systems (physics, animation, UI events, tweens, ads) and steps them in a fixed order.
//
// One Engine::Step(dt):
//   1. advance time (dt real seconds; scaled by the time scale)
//   2. take this frame's input; systems' EarlyUpdate (UI clicks, ads events)
//   3. Start of new behaviours
//   4. physics in fixed steps of 0.02 s of scaled time, with contact and trigger callbacks
//   5. Update
//   6. due delayed calls, then due routines
//   7. animators and their clip events, then tweens
//   8. LateUpdate
//   9. destroy queued nodes
//  10. a requested scene load
// Everything iterates in creation order, so a seeded run replays exactly.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"

namespace engine {

// A subsystem stepped by the engine at its phases. Created on first use by Engine::GetSystem.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void EarlyUpdate(float unscaledDt) {}
  virtual void FixedStep(float dt) {}
  virtual void Animate(float dt) {}
  virtual void Tween(float dt) {}
  // A system a device holds on to (the sound's mixer) outlives Engine::ResetTo; it must keep
  // nothing the game reads.
  virtual bool KeptAcrossReset() const { return false; }
};

class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;  // physics step, seconds of scaled time
  static constexpr int kMaxFixedStepsPerFrame = 10;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // While one lives, another engine may be made and run (a match played aside with no window);
  // the engine running before is untouched and current again when it ends.
  class Aside {
   public:
    Aside();
    ~Aside();
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

   private:
    Engine* saved_;
  };

  void Step(float dt);

  // Nodes.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  std::vector<Node*> roots() const;
  // Finds a node by path from the roots ("Canvas/Pause"), inactive nodes included.
  Node* Find(std::string_view path) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  size_t nodeCount() const { return nodes_.size(); }

  // Scene building: between BeginBuild and EndBuild new behaviours are not awoken; EndBuild
  // awakes them in creation order once every node and field is in place.
  void BeginBuild();
  void EndBuild();
  void KeepAcrossLoads(Node* root);
  SceneManager& scenes() { return scenes_; }
  // Loads a scene at once (outside a frame): what a frontend does to enter the first scene.
  // Asked for during a frame it waits for the end of the frame like any load, so a hook or a
  // routine never has its own scene torn down under it.
  void LoadSceneNow(int buildIndex);

  // Systems.
  template <class S>
  S& GetSystem();
  template <class S>
  S* FindSystem() const;

  // Input and screen.
  void SetInputSource(InputSource* source) { input_source_ = source; }
  InputSource* input_source() const { return input_source_; }
  const InputFrame& input() const { return input_; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screen_w_; }
  int screenHeight() const { return screen_h_; }

  // Time.
  double time() const { return time_; }
  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaled_delta_; }
  double unscaledTime() const { return unscaled_time_; }
  float timeScale() const { return time_scale_; }
  void SetTimeScale(float s) { time_scale_ = s >= 0 ? s : 0; }  // negative and NaN read as 0
  long long frameCount() const { return frame_; }
  // Grows whenever a node changes parent or starts being destroyed: what was learnt from the
  // shape of the tree holds while it is unchanged.
  unsigned long long hierarchyStamp() const { return hierarchy_stamp_; }
  // While one lives, the caller promises that no node's local transform or parent changes (a
  // physics step taking every collider's shape): each node's world pose is checked only once.
  class StillPass {
   public:
    explicit StillPass(Engine& e) : engine_(e), outer_(e.still_pass_ == 0) {
      if (outer_) e.still_pass_ = ++e.still_passes_;
    }
    ~StillPass() {
      if (outer_) engine_.still_pass_ = 0;
    }
    StillPass(const StillPass&) = delete;
    StillPass& operator=(const StillPass&) = delete;

   private:
    Engine& engine_;
    bool outer_;
  };

  // Everything of the clock a frame reads: what a replay sets back to start a match exactly
  // where it began.
  struct Clock {
    double time = 0, unscaledTime = 0, fixedAccumulator = 0;
    float delta = 0, unscaledDelta = 0, timeScale = 1;
    long long frame = 0;
    InputFrame input;  // the last frame's input (the pointer's position carries)
  };
  Clock clock() const;
  // Starts afresh at `clock`: every node (those kept across loads too), delayed call, routine
  // and system goes, so nothing of what was played before reaches what is played next. Outside
  // a frame only; the next scene is loaded by the caller.
  void ResetTo(const Clock& clock);

  // Sees every message sent to a node by name (a clip's event: the release, a throw ...)
  // before its receivers do: for watching a run from outside, as the screenshot moments do.
  std::function<void(const Node&, std::string_view)> onMessage;
  // Sees each frame's input as the game gets it, whatever gave it (the player, the autopilot, a
  // replay): what a match's recording keeps.
  std::function<void(const InputFrame&)> onInput;

  // Quitting: the frontend's loop ends when asked.
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Counters the tests and the named-call checks read.
  size_t pendingCallCount() const;
  size_t routineCount() const;

 private:
  friend class Node;
  friend class Behaviour;
  struct DelayedCall {
    Behaviour* owner;
    std::string name;
    double due;
    float repeat;  // 0: once
    long long queuedFrame;
    unsigned long long seq;
    bool live;
  };
  struct RoutineSlot {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    double resumeAt = 0;
    long long suspendedFrame = 0;
    bool stopped = false;
    bool finished = false;
  };

  void Attached(Component* c);
  void AwakeBehaviour(Behaviour* b);
  void NodeActivated(Node* n);
  void NodeDeactivated(Node* n);
  void MarkDestroying(Node* n);
  void QueueDestroy(Node* n);
  void DestroyQueued();
  void DestroyNodesAndRoutines();
  void DoSceneLoad(int index);
  void RunStarts();
  void RunDelayedCalls();
  void RunRoutines();
  void ResumeRoutine(RoutineSlot& slot);
  void CompactRoutines();

  void AddCall(Behaviour* owner, std::string_view name, float delay, float repeat);
  void CancelCalls(const Behaviour* owner, std::string_view name, bool all);
  bool HasCall(const Behaviour* owner, std::string_view name, bool any) const;
  RoutineId AddRoutine(Behaviour* owner, Routine routine);
  void StopRoutines(const Behaviour* owner, RoutineId id, bool all);

  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pending_start_;
  std::vector<Behaviour*> pending_awake_;
  std::vector<Node*> destroy_queue_;
  std::vector<DelayedCall> calls_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> system_index_;
  SceneManager scenes_;

  InputSource* input_source_ = nullptr;
  InputFrame input_;
  int screen_w_ = 1280, screen_h_ = 720;

  double time_ = 0, unscaled_time_ = 0;
  float delta_ = 0, unscaled_delta_ = 0, time_scale_ = 1;
  double fixed_accumulator_ = 0;
  long long frame_ = 0;
  int building_ = 0;
  bool quit_ = false;
  bool stepping_ = false;
  unsigned long long next_seq_ = 1;
  unsigned long long hierarchy_stamp_ = 1;
  unsigned long long still_pass_ = 0, still_passes_ = 0;  // the StillPass open, 0 for none
  RoutineId next_routine_ = 1;
};

// Quits the application: the frontend's loop ends after this frame.
void Quit();

// ---- template definitions ----

template <class S>
S& Engine::GetSystem() {
  auto it = system_index_.find(std::type_index(typeid(S)));
  if (it != system_index_.end()) return *static_cast<S*>(it->second);
  auto sys = std::make_unique<S>(*this);
  S* raw = sys.get();
  systems_.push_back(std::move(sys));
  system_index_[std::type_index(typeid(S))] = raw;
  return *raw;
}

template <class S>
S* Engine::FindSystem() const {
  auto it = system_index_.find(std::type_index(typeid(S)));
  return it == system_index_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class T>
T* Engine::FindComponent(bool includeInactive) const {
  for (const auto& n : nodes_) {
    if (n->IsDestroying() || (!includeInactive && !n->activeInHierarchy())) continue;
    if (T* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& n : nodes_) {
    if (n->IsDestroying() || (!includeInactive && !n->activeInHierarchy())) continue;
    for (T* t : n->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
