#pragma once
// A sound held in memory: float PCM in [-1, 1], mono or interleaved stereo, at its own sample
// rate (48000 Hz for everything content/ synthesises). A clip never changes once made, so the
// mixer may read it from the audio thread while the game hands it around on the main thread.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 48000;

  // `data` holds samples() * channels floats, left then right for stereo. Channels other than
  // 1 or 2, a rate of 0 or below, or a trailing half frame are logged as errors and corrected.
  AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

  static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                 std::vector<float> data) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(data));
  }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // samples per second per channel
  int samples() const { return samples_; }      // samples per channel (frames)
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::vector<float> data_;
};

}  // namespace engine
