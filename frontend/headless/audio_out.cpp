#include "frontend/headless/audio_out.h"

#include <cstdint>
#include <cstring>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_manager.h"
#include "match/game_manager.h"
#include "squad/other_pages.h"

namespace frontend::headless {
namespace {

void Put32(std::FILE* f, std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

// A 32-bit float stereo WAV header for `frames` frames (rewritten with the real count at the end).
void Header(std::FILE* f, int rate, long long frames) {
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames * engine::AudioMixer::kChannels * 4);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 3);  // IEEE float: a clipped sample stays visible as exactly +-1
  Put16(f, engine::AudioMixer::kChannels);
  Put32(f, static_cast<std::uint32_t>(rate));
  Put32(f, static_cast<std::uint32_t>(rate * engine::AudioMixer::kChannels * 4));
  Put16(f, engine::AudioMixer::kChannels * 4);
  Put16(f, 32);
  std::fwrite("data", 1, 4, f);
  Put32(f, bytes);
}

}  // namespace

AudioOut::AudioOut(engine::Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) {
    std::fprintf(stderr, "cricket: option --audio-out: cannot write '%s'\n", path_.c_str());
    return;
  }
  marks_ = std::fopen((path_ + ".marks").c_str(), "w");
  Header(file_, engine_.GetSystem<engine::AudioMixer>().sampleRate(), 0);
}

AudioOut::~AudioOut() { Finish(); }

void AudioOut::Mark(const std::string& what) {
  if (!marks_) return;
  const double rate = engine_.GetSystem<engine::AudioMixer>().sampleRate();
  std::fprintf(marks_, "%.3f\t%s\n", static_cast<double>(frames_) / rate, what.c_str());
}

void AudioOut::AfterFrame(double seconds) {
  if (!file_) return;
  // The moments of the step just taken: the scene now on (the menus, the squad pages or play),
  // a boundary the moment it is scored and a wicket the moment it falls.
  const std::string scene = engine_.scenes().activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    Mark("scene " + scene + " " + OtherPages::action);
  }
  GameManager* gm = scene == "Game" ? GameManager::instance.get() : nullptr;
  const bool hit = gm && gm->isBatsManHit;
  if (hit && !lastHit_) Mark("hit");
  lastHit_ = hit;
  // A boundary is noted when the umpire signals it: a six as it comes down over the rope, a
  // four when it is booked (a ball that rolls past the far marker is worth 4 until it lands
  // over the rope, so the score alone would call some sixes fours).
  const int score = gm ? gm->currentBallScore : 0;
  if (score == 6 && lastScore_ != 6) Mark("six");
  const bool four = gm && gm->isScoreTrigger && score == 4;
  if (four && !lastFour_) Mark("four");
  lastFour_ = four;
  lastScore_ = score;
  const bool wicket = gm && gm->isWicket;
  if (wicket && !lastWicket_) Mark("wicket");
  lastWicket_ = wicket;

  engine::AudioMixer& mixer = engine_.GetSystem<engine::AudioMixer>();
  owed_ += seconds * mixer.sampleRate();
  const int frames = static_cast<int>(owed_);
  if (frames <= 0) return;
  owed_ -= frames;
  block_.resize(static_cast<size_t>(frames) * engine::AudioMixer::kChannels);
  mixer.Render(block_.data(), frames);
  std::fwrite(block_.data(), sizeof(float), block_.size(), file_);
  frames_ += frames;
}

void AudioOut::Finish() {
  if (marks_) std::fclose(marks_);
  marks_ = nullptr;
  if (!file_) return;
  std::fseek(file_, 0, SEEK_SET);
  Header(file_, engine_.GetSystem<engine::AudioMixer>().sampleRate(), frames_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace frontend::headless
