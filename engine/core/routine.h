#pragma once
// Resumable routines: C++20 coroutines owned by a behaviour.
//
//   Routine TryLoadingGame() { co_await WaitSeconds(1); SceneManager::LoadScene("Game"); }
//   StartRoutine(TryLoadingGame());
//
// StartRoutine runs the body at once up to its first wait. A wait resumes in the first later
// frame at which game time (scaled) has advanced by at least its length: never in the frame it
// began, and not at all while the time scale is 0. Routines die with their behaviour's node and
// are stopped when that node is deactivated.

#include <functional>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame, Until };
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    float waitSeconds = 0;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// co_await WaitSeconds(s): resume once game time has advanced by at least s seconds.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame (also while the time scale is 0).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = Routine::WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume in the first later frame in which pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().waitKind = Routine::WaitKind::Until;
    h.promise().until = std::move(pred);
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineId = unsigned long long;

}  // namespace engine
