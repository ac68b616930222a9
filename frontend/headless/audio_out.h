#pragma once
// `cricket --headless --audio-out FILE.wav`: what a player would hear, written instead of
// played. Every headless frame the mixer renders exactly one frame's worth of sound (800 stereo
// frames at 48 kHz), so a seeded match always writes the same file, in seconds rather than in
// the match's real minutes. Beside it, FILE.wav.marks lists when the scenes changed and the big
// moments came (tab-separated seconds and a word), for measuring stretches of the file
// (tools/sound/measure).

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace frontend::headless {

class AudioOut {
 public:
  AudioOut(engine::Engine& engine, std::string path);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // False, with a line on stderr, when the file cannot be written.
  bool ok() const { return file_ != nullptr; }
  // After each step of `seconds`: renders that much sound and notes the moments it held.
  void AfterFrame(double seconds);
  // Completes the file's header; the file is whole after this (also done by the destructor).
  void Finish();

 private:
  void Mark(const std::string& what);

  engine::Engine& engine_;
  std::string path_;
  std::FILE* file_ = nullptr;
  std::FILE* marks_ = nullptr;
  std::vector<float> block_;
  double owed_ = 0;  // frames of sound due but not yet rendered (a step is rarely whole frames)
  long long frames_ = 0;
  std::string scene_;
  int lastScore_ = 0;
  bool lastWicket_ = false;
  bool lastHit_ = false;
  bool lastFour_ = false;
};

}  // namespace frontend::headless
