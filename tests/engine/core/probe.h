#pragma once
// A behaviour that writes down every hook and named call it gets, with the frame it came in, so
// the tests can read back exactly what the engine did and when.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace core_test {

class Probe : public engine::Behaviour {
 public:
  // `journal` collects "<id>.<Hook>" lines across probes, in call order; may be null.
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string id = "probe")
      : journal_(journal), id_(std::move(id)) {}

  // Set by a builder after AddComponent; Awake records what it saw.
  int setting = 0;
  int settingAtAwake = -1;

  long long awakeFrame = -1, startFrame = -1, firstUpdateFrame = -1;
  int awakes = 0, starts = 0, updates = 0, lateUpdates = 0, destroys = 0;
  std::vector<long long> pings, pongs;  // frames in which Ping / Pong ran
  std::vector<std::string> received;    // arguments of TakeInt / TakeFloat / TakeText

  // Extra work for a hook, run after it has been written down.
  std::function<void(Probe&)> onUpdate, onPing;

  void Awake() override {
    ++awakes;
    awakeFrame = engine::Time::frameCount();
    settingAtAwake = setting;
    Note("Awake");
  }
  void Start() override {
    ++starts;
    startFrame = engine::Time::frameCount();
    Note("Start");
  }
  void Update() override {
    if (updates++ == 0) firstUpdateFrame = engine::Time::frameCount();
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    ++lateUpdates;
    Note("LateUpdate");
  }
  void OnDestroy() override {
    ++destroys;
    Note("OnDestroy");
  }

  void Register(engine::Messages& m) override {
    m.Add("Ping", &Probe::Ping);
    m.Add("Pong", &Probe::Pong);
    m.Add("CancelPong", &Probe::CancelPong);
    m.Add("TakeInt", &Probe::TakeInt);
    m.Add("TakeFloat", &Probe::TakeFloat);
    m.Add("TakeText", &Probe::TakeText);
  }
  void Ping() {
    pings.push_back(engine::Time::frameCount());
    Note("Ping");
    if (onPing) onPing(*this);
  }
  void Pong() {
    pongs.push_back(engine::Time::frameCount());
    Note("Pong");
  }
  void CancelPong() { CancelInvoke("Pong"); }
  void TakeInt(int v) { received.push_back("int " + std::to_string(v)); }
  void TakeFloat(float v) { received.push_back("float " + std::to_string(v)); }
  void TakeText(const std::string& v) { received.push_back("text " + v); }

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(id_ + "." + hook);
  }
  std::vector<std::string>* journal_;
  std::string id_;
};

}  // namespace core_test
