/*
 * Runs the game frame by frame and keeps the lifetime of everything in it. Step drives the
 * systems, behaviours, delayed calls and routines in a fixed order, then frees what was destroyed
 * and loads a requested scene. Hooks may create, destroy, cancel or stop things while a list is
 * being walked, so removal is mostly a mark first and an erase later, and new work waits in
 * pending lists. A destroyed node therefore stays in memory, flagged, until DestroyQueued has run
 * its hooks and dropped the pointers to it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// The engine that Current() and the static Time, Input and Screen calls reach. Aside sets it to
// null for a while so that a second engine passes the constructor's assert.
Engine* current = nullptr;
// Game time is summed in doubles; a wait is due when within this of its time, so 30 frames of
// 1/60 s complete a 0.5 s wait exactly on the 30th frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Engine::Engine() {
  assert(!current && "only one Engine at a time");
  current = this;
}

// Every node destroyed as the game destroys one (its components told), then every routine.
void Engine::DestroyNodesAndRoutines() {
  // Only roots are queued, since their children are reached through them. Queueing marks and
  // appends without touching `nodes_`, so this loop stays valid.
  for (auto& n : nodes_)
    if (!n->parent() && !n->IsDestroying()) QueueDestroy(n.get());
  DestroyQueued();
  for (auto& slot : routines_)
    if (slot->handle) slot->handle.destroy();
  routines_.clear();
}

Engine::~Engine() {
  // Nodes go before systems, because a component may still call its system while it is detached or
  // destructed, as AudioSource does with the mixer. `current` is cleared last, so hooks can still
  // use Engine::Current().
  DestroyNodesAndRoutines();
  nodes_.clear();
  systems_.clear();
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no Engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

Engine::Aside::Aside() : saved_(current) { current = nullptr; }
Engine::Aside::~Aside() {
  assert(!current && "an engine made aside outlived its scope");
  current = saved_;
}

void Quit() {
  if (Engine::HasCurrent()) Engine::Current().Quit();
}

void Engine::SetScreenSize(int width, int height) {
  // Kept at 1 or more, so a ratio of the two sizes is always defined.
  screen_w_ = std::max(1, width);
  screen_h_ = std::max(1, height);
}

// ---- nodes ----

Node* Engine::CreateNode(std::string name, Node* parent) {
  auto node = std::unique_ptr<Node>(new Node(this));
  Node* raw = node.get();
  raw->name = std::move(name);
  nodes_.push_back(std::move(node));
  if (parent) raw->SetParent(parent, false);
  return raw;
}

std::vector<Node*> Engine::roots() const {
  std::vector<Node*> out;
  for (const auto& n : nodes_)
    if (!n->parent() && !n->IsDestroying()) out.push_back(n.get());
  return out;
}

Node* Engine::Find(std::string_view path) const {
  // "Canvas/Pause" splits into the root name "Canvas" and the rest "Pause", which the root looks
  // up itself. If a root of that name lacks the rest, the search goes on to the next root with the
  // same name.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& n : nodes_) {
    if (n->parent() || n->IsDestroying() || n->name != head) continue;
    if (slash == std::string_view::npos) return n.get();
    if (Node* found = n->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Builds nest by count: only the outermost EndBuild wakes the behaviours collected meanwhile.
void Engine::BeginBuild() { ++building_; }

void Engine::EndBuild() {
  assert(building_ > 0);
  if (--building_ > 0) return;
  // Awake may build more (a resource template); those awake in their own EndBuild or at once.
  std::vector<Behaviour*> batch;
  // Swapped out first, as an Awake that starts a build of its own would otherwise change the list
  // being walked. Behaviours on inactive nodes are dropped here and picked up by NodeActivated
  // when their node is switched on.
  batch.swap(pending_awake_);
  for (Behaviour* b : batch)
    if (!b->IsDestroying() && !b->awoken_ && b->node()->activeInHierarchy()) AwakeBehaviour(b);
}

void Engine::KeepAcrossLoads(Node* node) {
  Node* root = node;
  while (root->parent()) root = root->parent();
  root->kept_across_loads_ = true;
}

void Engine::Attached(Component* c) {
  // A component attached to a node on its way out goes with it and never wakes.
  if (c->node()->IsDestroying()) c->destroying_ = true;
  c->OnAttach();
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  // The operations are registered before Awake can run, so an Awake may already Invoke by name.
  b->messages_.owner_ = b;
  b->Register(b->messages_);
  behaviours_.push_back(b);
  if (b->IsDestroying()) return;
  if (building_ > 0)
    pending_awake_.push_back(b);
  else if (b->node()->activeInHierarchy())
    AwakeBehaviour(b);
}

void Engine::AwakeBehaviour(Behaviour* b) {
  // Set before the hook, so an Awake that switches its own node off and on isn't entered again.
  b->awoken_ = true;
  pending_start_.push_back(b);
  b->Awake();
}

void Engine::NodeActivated(Node* n) {
  // Behaviours below `n` that never woke (created while inactive) wake now, or with the scene
  // being built (a kept node switched on by a builder was not attached in this build).
  std::vector<Node*> stack{n};
  std::vector<Behaviour*> toWake;
  while (!stack.empty()) {
    Node* cur = stack.back();
    stack.pop_back();
    // A child switched off itself keeps its whole subtree asleep.
    if (!cur->activeSelf()) continue;
    for (auto& c : cur->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->awoken_ && !b->IsDestroying())
        toWake.push_back(b);
    // Pushed in reverse so the stack pops them in child order, and behaviours wake parent first,
    // then first child.
    for (auto it = cur->children().rbegin(); it != cur->children().rend(); ++it) stack.push_back(*it);
  }
  if (building_ > 0) {
    pending_awake_.insert(pending_awake_.end(), toWake.begin(), toWake.end());
    return;
  }
  // Checked again, because an earlier Awake in this list may have woken this behaviour or switched
  // its node off.
  for (Behaviour* b : toWake)
    if (!b->awoken_ && b->node()->activeInHierarchy()) AwakeBehaviour(b);
}

// Only marks the slots: the routine that switched the node off may be the one running now, and its
// frame must not be destroyed under it. CompactRoutines frees them later.
void Engine::NodeDeactivated(Node* n) {
  // Routines do not survive their node being switched off.
  for (auto& slot : routines_)
    if (!slot->stopped && !slot->finished && slot->owner->node()->IsChildOf(n)) slot->stopped = true;
}

void Engine::MarkDestroying(Node* n) {
  // Tells whoever cached something from the tree's shape that it no longer holds.
  ++hierarchy_stamp_;
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* cur = stack.back();
    stack.pop_back();
    // The whole tree is flagged at once, so searches and loops skip it for the rest of the frame
    // although its memory is still there.
    cur->destroying_ = true;
    for (auto& c : cur->components()) c->destroying_ = true;
    for (Node* child : cur->children()) stack.push_back(child);
  }
}

void Engine::QueueDestroy(Node* n) {
  MarkDestroying(n);
  destroy_queue_.push_back(n);
}

namespace {

// The trees under `roots`, parents before children.
std::vector<Node*> CollectTrees(const std::vector<Node*>& roots) {
  std::vector<Node*> all;
  for (Node* root : roots) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* cur = stack.back();
      stack.pop_back();
      all.push_back(cur);
      const auto& kids = cur->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
  }
  return all;
}

}  // namespace

void Engine::DestroyQueued() {
  // OnDestroy hooks may destroy more; loop until nothing is left. Only the trees of this round
  // are freed: what a hook queues is still referenced by the queue and waits for its own round.
  while (!destroy_queue_.empty()) {
    std::vector<Node*> batch;
    // Taken out of the member, so nodes queued by the hooks below form the next round.
    batch.swap(destroy_queue_);
    // A node queued before its parent is reached through the parent; visiting it twice would
    // run its hooks twice.
    std::erase_if(batch, [](Node* n) { return n->parent_ && n->parent_->IsDestroying(); });
    std::vector<Node*> all = CollectTrees(batch);
    // Index loops throughout: a hook may attach components, growing the vector it walks.
    for (Node* n : all)
      for (size_t i = 0; i < n->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(n->components_[i].get()); b && b->awoken_)
          b->OnDestroy();
    // The hooks may have created nodes inside these trees (born dying): take them along too, so
    // nothing outlives its parent.
    all = CollectTrees(batch);
    for (Node* n : all) {
      // Marks exactly the nodes this round frees. IsDestroying would be too wide a test below, as
      // it also holds for nodes a hook has just queued.
      n->reaped_ = true;
      // Unlike OnDestroy, this reaches components that never woke, since OnAttach ran for those
      // too.
      for (size_t i = 0; i < n->components_.size(); ++i) n->components_[i]->OnDetach();
    }
    // Drop what the destroyed behaviours had pending.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.owner->IsDestroying(); }),
                 calls_.end());
    for (auto& slot : routines_)
      if (slot->owner->IsDestroying()) slot->stopped = true;
    // Destroys the coroutine frames while their owners still exist, as locals in a frame may refer
    // to them.
    CompactRoutines();
    auto gone = [](Behaviour* b) { return b->IsDestroying(); };
    // These lists hold bare pointers and the test reads the behaviour itself, so they must be
    // cleared before the nodes are freed.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), gone),
                         pending_start_.end());
    pending_awake_.erase(std::remove_if(pending_awake_.begin(), pending_awake_.end(), gone),
                         pending_awake_.end());
    for (Node* root : batch) {
      // Only a parent that lives on has to forget the child; a dying one goes along with its list.
      if (Node* p = root->parent_; p && !p->IsDestroying()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
      }
    }
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [](const std::unique_ptr<Node>& n) { return n->reaped_; }),
                 nodes_.end());
  }
}

// ---- scenes ----

void Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= scenes_.sceneCount()) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // During a frame only the index is noted, and Step loads it at the end. A second request in the
  // same frame replaces the first.
  if (stepping_)
    scenes_.pending_ = buildIndex;
  else
    DoSceneLoad(buildIndex);
}

void Engine::DoSceneLoad(int index) {
  if (scenes_.onSceneLoading) scenes_.onSceneLoading(index);
  for (auto& n : nodes_)
    if (!n->parent() && !n->IsDestroying() && !n->kept_across_loads_) QueueDestroy(n.get());
  // The old scene's OnDestroy hooks run before the active index changes, so they still see their
  // own scene as active.
  DestroyQueued();
  scenes_.active_ = index;
  ++scenes_.loads_;
  BeginBuild();
  scenes_.scenes_[static_cast<size_t>(index)].builder(*this);
  // Wakes the new behaviours, so onSceneLoaded comes after their Awake; their Start waits for the
  // next frame.
  EndBuild();
  if (scenes_.onSceneLoaded) scenes_.onSceneLoaded(index);
}

Engine::Clock Engine::clock() const {
  return {time_, unscaled_time_, fixed_accumulator_, delta_, unscaled_delta_, time_scale_, frame_,
          input_};
}

void Engine::ResetTo(const Clock& clock) {
  assert(!stepping_);
  // Goes first, while systems and lists are intact, because the hooks and OnDetach may use them.
  // The clears after it drop whatever those hooks left behind.
  DestroyNodesAndRoutines();
  calls_.clear();
  nodes_.clear();
  behaviours_.clear();
  pending_start_.clear();
  pending_awake_.clear();
  destroy_queue_.clear();
  std::erase_if(systems_, [](const std::unique_ptr<EngineSystem>& s) { return !s->KeptAcrossReset(); });
  // The index holds bare pointers into `systems_`, so entries of the systems just freed must go,
  // or GetSystem would return a dangling one. Kept systems stay at their address.
  for (auto it = system_index_.begin(); it != system_index_.end();) {
    const bool kept = std::any_of(systems_.begin(), systems_.end(),
                                  [&](const std::unique_ptr<EngineSystem>& s) { return s.get() == it->second; });
    it = kept ? std::next(it) : system_index_.erase(it);
  }
  scenes_.active_ = -1;
  scenes_.pending_ = -1;
  time_ = clock.time;
  unscaled_time_ = clock.unscaledTime;
  fixed_accumulator_ = clock.fixedAccumulator;
  delta_ = clock.delta;
  unscaled_delta_ = clock.unscaledDelta;
  time_scale_ = clock.timeScale;
  frame_ = clock.frame;
  input_ = clock.input;
  quit_ = false;
}

// ---- the frame ----

void Engine::Step(float dt) {
  // Clears the flag on every way out, a thrown exception included. It stays set during the scene
  // load at the end of Step, so a load asked for by a builder or an Awake waits for the next
  // frame's end.
  struct SteppingScope {
    bool& flag;
    explicit SteppingScope(bool& f) : flag(f) { flag = true; }
    ~SteppingScope() { flag = false; }
  } stepping(stepping_);
  if (!(dt >= 0)) dt = 0;  // a negative or NaN frame time would poison game time for good
  // Counted up before anything runs, so a call queued between two frames carries an older number
  // and may run in this one.
  ++frame_;
  unscaled_delta_ = dt;
  unscaled_time_ += dt;
  delta_ = dt * time_scale_;
  time_ += delta_;

  if (input_source_) {
    // Starts from an empty frame so that presses of the last one don't linger; only the pointer's
    // position carries over.
    InputFrame next;
    next.pointerPosition = input_.pointerPosition;
    input_source_->Poll(next);
    input_ = next;
  } else {
    input_ = InputFrame{.pointerPosition = input_.pointerPosition};
  }
  if (onInput) onInput(input_);
  // Walked by index, since a first GetSystem inside a callback appends to `systems_`.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EarlyUpdate(dt);

  RunStarts();

  // Leftover time carries over. At 1/60 s a frame, the first frame runs no step, the second
  // reaches 0.0333, runs one and keeps 0.0133, and six frames make five steps.
  fixed_accumulator_ += delta_;
  int steps = 0;
  while (fixed_accumulator_ + kTimeEpsilon >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
    fixed_accumulator_ -= kFixedStep;
    ++steps;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(kFixedStep);
  }
  // Drops the backlog after a long frame: of 0.5 s, ten steps use 0.2 s and the other 0.3 s is
  // discarded, so the following frames don't have to catch up.
  if (steps == kMaxFixedStepsPerFrame && fixed_accumulator_ > kFixedStep) fixed_accumulator_ = 0;

  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour attached during this loop is reached by it but hasn't started, so its first
    // Update comes next frame, after its Start.
    if (b->started_ && !b->no_update_ && b->isActiveAndEnabled()) b->Update();
  }

  RunDelayedCalls();
  RunRoutines();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(delta_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tween(delta_);

  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && !b->no_late_update_ && b->isActiveAndEnabled()) b->LateUpdate();
  }

  // Within a step nothing is freed before this point, so pointers to a node destroyed earlier in
  // the frame stay valid through LateUpdate.
  DestroyQueued();

  if (scenes_.pending_ >= 0) {
    int index = scenes_.pending_;
    // Cleared before loading, so a request made during the load survives for the next frame.
    scenes_.pending_ = -1;
    DoSceneLoad(index);
  }
}

void Engine::RunStarts() {
  if (pending_start_.empty()) return;
  std::vector<Behaviour*> batch;
  batch.swap(pending_start_);
  std::vector<Behaviour*> later;
  for (Behaviour* b : batch) {
    if (b->IsDestroying()) continue;
    if (b->isActiveAndEnabled()) {
      b->started_ = true;
      b->Start();
    } else {
      // Disabled or inactive behaviours wait here, frame after frame, until they can start.
      later.push_back(b);
    }
  }
  // Behaviours that woke during these Starts were appended to pending_start_ meanwhile.
  later.insert(later.end(), pending_start_.begin(), pending_start_.end());
  pending_start_.swap(later);
}

// ---- delayed calls ----

void Engine::AddCall(Behaviour* owner, std::string_view name, float delay, float repeat) {
  if (owner->IsDestroying()) return;
  const Messages::Entry* op = owner->messages().Find(name);
  if (!op) {
    LogError("Invoke: " + std::string(name) + " is not an operation of " + owner->node()->name);
    return;
  }
  // A delayed call has no argument to pass: it would never run, so say so now.
  if (op->kind != Messages::Kind::None) {
    LogError("Invoke: " + std::string(name) + " of " + owner->node()->name + " takes an argument");
    return;
  }
  // A negative delay counts as 0. At time 10 a delay of 0.5 is due at 10.5; `frame_` is stored to
  // keep even a zero delay out of the current frame.
  calls_.push_back({owner, std::string(name), time_ + std::max(0.0f, delay), repeat, frame_,
                    next_seq_++, true});
}

// Marks only, because an operation may cancel calls while RunDelayedCalls is working through them;
// the dead entries are erased at its end.
void Engine::CancelCalls(const Behaviour* owner, std::string_view name, bool all) {
  for (auto& c : calls_)
    if (c.owner == owner && (all || c.name == name)) c.live = false;
}

bool Engine::HasCall(const Behaviour* owner, std::string_view name, bool any) const {
  for (const auto& c : calls_)
    if (c.live && c.owner == owner && (any || c.name == name)) return true;
  return false;
}

size_t Engine::pendingCallCount() const {
  size_t n = 0;
  for (const auto& c : calls_) n += c.live;
  return n;
}

void Engine::RunDelayedCalls() {
  // Pick the due calls first: a call made now waits at least until the next frame.
  std::vector<std::pair<double, unsigned long long>> due;
  for (const auto& c : calls_)
    if (c.live && c.queuedFrame < frame_ && time_ + kTimeEpsilon >= c.due) due.push_back({c.due, c.seq});
  if (!due.empty()) {
    // Sorted by due time, then by sequence number, so calls due at the same moment run in the
    // order they were made.
    std::sort(due.begin(), due.end());
    for (const auto& [when, seq] : due) {
      // Look the call up again: an earlier call may have cancelled it or added more calls.
      auto it = std::find_if(calls_.begin(), calls_.end(), [s = seq](const DelayedCall& c) { return c.seq == s; });
      if (it == calls_.end() || !it->live || it->owner->IsDestroying()) continue;
      // Copied out, since the operation may add calls and so move the entry `it` points to.
      Behaviour* owner = it->owner;
      std::string name = it->name;
      if (it->repeat > 0) {
        // Counted from the planned time, not from now, so a repeat doesn't drift: due at 1.0 and
        // run at 1.01 with a repeat of 0.5, it is next due at 1.5. It is rescheduled before the
        // operation runs, so the operation can cancel its own repeat. With `queuedFrame` renewed,
        // it runs at most once a frame.
        it->due += it->repeat;
        it->queuedFrame = frame_;
      } else {
        it->live = false;
      }
      owner->messages().Call(name);
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.live; }),
               calls_.end());
}

// ---- routines ----

RoutineId Engine::AddRoutine(Behaviour* owner, Routine routine) {
  // Takes the coroutine over from `routine`: from here it must end up in a slot or be destroyed.
  // An id of 0 means nothing was started.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (owner->IsDestroying() || !owner->node()->activeInHierarchy()) {
    LogError("Routine not started: " + owner->node()->name + " is inactive or destroyed");
    h.destroy();
    return 0;
  }
  // Held by pointer, so a routine that starts another while running doesn't have its own slot
  // moved when `routines_` grows.
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = next_routine_++;
  slot->owner = owner;
  slot->handle = h;
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  // The first stretch runs at once, up to its first wait, before the caller gets the id.
  ResumeRoutine(*raw);
  return raw->id;
}

void Engine::ResumeRoutine(RoutineSlot& slot) {
  auto& promise = slot.handle.promise();
  // Reset so that an old wait isn't read again; a routine that suspends without naming a wait
  // simply goes on next frame.
  promise.waitKind = Routine::WaitKind::None;
  slot.handle.resume();
  if (slot.handle.done()) {
    slot.finished = true;
    return;
  }
  slot.suspendedFrame = frame_;
  if (promise.waitKind == Routine::WaitKind::Seconds) slot.resumeAt = time_ + std::max(0.0f, promise.waitSeconds);
}

void Engine::RunRoutines() {
  size_t count = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.stopped || slot.finished || slot.owner->IsDestroying()) continue;
    // Lets a routine started or resumed in this frame rest until the next, even one started in
    // Update before this pass.
    if (slot.suspendedFrame >= frame_) continue;
    auto& promise = slot.handle.promise();
    bool ready = false;
    switch (promise.waitKind) {
      case Routine::WaitKind::Seconds: ready = time_ + kTimeEpsilon >= slot.resumeAt; break;
      case Routine::WaitKind::NextFrame: ready = true; break;
      // An empty condition counts as met, so it can't hang the routine.
      case Routine::WaitKind::Until: ready = !promise.until || promise.until(); break;
      case Routine::WaitKind::None: ready = true; break;
    }
    if (ready) ResumeRoutine(slot);
  }
  // Freed after the loop, so the indices above stay valid and no running routine loses its frame.
  CompactRoutines();
}

void Engine::CompactRoutines() {
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineSlot>& s) {
    if (!s->stopped && !s->finished) return false;
    s->handle.destroy();
    return true;
  });
  routines_.erase(it, routines_.end());
}

// A routine that stops itself runs on to its next wait and isn't resumed after that.
void Engine::StopRoutines(const Behaviour* owner, RoutineId id, bool all) {
  for (auto& slot : routines_)
    if (slot->owner == owner && (all || slot->id == id)) slot->stopped = true;
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (const auto& s : routines_) n += !s->stopped && !s->finished;
  return n;
}

// ---- time ----

float Time::time() { return static_cast<float>(Engine::Current().time()); }
// For long runs: near 100000 s a float can only step by about 0.008 s, while the double stays fine
// enough.
double Time::timeAsDouble() { return Engine::Current().time(); }
float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long long Time::frameCount() { return Engine::Current().frameCount(); }

const InputFrame& Input::frame() { return Engine::Current().input(); }
int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }

}  // namespace engine
