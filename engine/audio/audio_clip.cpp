/*
 * Checks and corrects a clip's format once, at construction, so that readers can rely on one or
 * two channels, a positive rate and whole frames.
 */
#include "engine/audio/audio_clip.h"

#include "engine/platform/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(data)) {
  if (channels_ != 1 && channels_ != 2) {
    LogError("AudioClip " + name_ + ": " + std::to_string(channels_) +
             " channels, only mono or stereo; read as mono");
    channels_ = 1;
  }
  if (frequency_ <= 0) {
    LogError("AudioClip " + name_ + ": sample rate " + std::to_string(frequency_) + ", read as " +
             std::to_string(kDefaultFrequency));
    frequency_ = kDefaultFrequency;
  }
  // Runs after the channel count is corrected, which also keeps the divisor from being zero. Seven
  // stereo floats lose one and leave three frames.
  if (data_.size() % static_cast<size_t>(channels_) != 0) {
    LogError("AudioClip " + name_ + ": half a stereo frame at the end, dropped");
    data_.pop_back();
  }
  samples_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
}

}  // namespace engine
