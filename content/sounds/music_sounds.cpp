// The music, the stings and the voices. The tune sits where a phone speaker is clear (the melody
// around 0.5-2 kHz, the bass from 260 Hz), every note ends with a short release, and the loop
// runs sixteen bars with its variations before it comes round again.

#include <algorithm>
#include <cmath>

#include "content/sounds/game_sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {
namespace {

using namespace synth;

// A plucked note: quick attack, exponential decay, and a 25 ms release before `seconds` runs
// out, so no note ever ends on a step. `bright` adds the upper harmonics.
void Note(std::vector<float>& pcm, int channels, float at, float hz, float seconds, float gain,
          float decay, float bright, float pan = 0) {
  const size_t start = static_cast<size_t>(at * kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  const float release = 0.025f;
  const float l = channels == 2 ? std::min(1.0f, 1 - pan) : 1, r = std::min(1.0f, 1 + pan);
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  // The partials come from one phasor turned a sample at a time (sines of 2w, 3w and 4w from the
  // first by the double-angle forms) and the decay from one factor: no trigonometry per sample.
  const double turnC = std::cos(static_cast<double>(kTwoPi) * hz / kRate);
  const double turnS = std::sin(static_cast<double>(kTwoPi) * hz / kRate);
  const float fall = std::exp(-decay / kRate);
  double re = 1, im = 0;
  float decayed = 1;
  for (size_t i = 0; i < n && start + i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.004f);
    const float tail = std::min(1.0f, (seconds - t) / release);
    const float env = attack * tail * decayed;
    const float s1 = static_cast<float>(im), c1 = static_cast<float>(re);
    const float s2 = 2 * s1 * c1, c2 = 1 - 2 * s1 * s1;
    const float s3 = s1 * (3 - 4 * s1 * s1), s4 = 2 * s2 * c2;
    const float s = s1 + bright * (0.5f * s2 + 0.25f * s3 + 0.12f * s4);
    if (channels == 1) {
      pcm[start + i] += gain * env * s;
    } else {
      pcm[2 * (start + i)] += gain * env * s * l;
      pcm[2 * (start + i) + 1] += gain * env * s * r;
    }
    const double nextRe = re * turnC - im * turnS;
    im = re * turnS + im * turnC;
    re = nextRe;
    decayed *= fall;
  }
}

Clip Mono(const char* name, std::vector<float> pcm, float peak) {
  FadeEnds(pcm, 1, 0.002f, 0.02f);
  Normalise(pcm, peak);
  return engine::AudioClip::Create(name, 1, kRate, std::move(pcm));
}

// C major, by scale degree from the tonic at `octave` (degree 7 is the next octave's tonic).
int Degree(int degree, int tonic) {
  static constexpr int kSteps[7] = {0, 2, 4, 5, 7, 9, 11};
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return tonic + 12 * octave + kSteps[degree - 7 * octave];
}

}  // namespace

Clip MenuMusic() {
  static const Clip clip = [] {
    constexpr float kBeat = 0.5f;  // 120 beats a minute, four to the bar
    constexpr int kBars = 16;
    std::vector<float> pcm = Silence(kBars * 4 * kBeat, 2);
    // Sixteen bars: a phrase, its answer, a middle in the relative minor, and the phrase again
    // with a new ending. Chords by the scale degree of their root.
    static constexpr int kChords[kBars] = {0, 4, 5, 3, 0, 4, 3, 4, 5, 2, 3, 0, 3, 4, 0, 4};
    // Melodies of eight eighths a bar, as scale degrees above the tonic (-99 a rest, a repeat of
    // the previous degree holds it).
    static constexpr int kRest = -99;
    static constexpr int kTune[kBars][8] = {
        {7, 9, 11, 9, 7, 4, 2, 4},     {8, 6, 4, 6, 8, 11, 10, 8},
        {9, 7, 5, 7, 9, 12, 11, 9},    {10, 8, 5, 3, 5, 8, 7, kRest},
        {7, 9, 11, 9, 7, 4, 7, 9},     {11, 10, 8, 6, 4, 6, 8, 10},
        {8, 10, 12, 10, 8, 5, 3, 5},   {4, 6, 8, 11, 10, 8, 6, kRest},
        {5, 7, 9, 12, 11, 9, 7, 5},    {4, 6, 9, 11, 9, 6, 4, 2},
        {3, 5, 8, 10, 12, 10, 8, 5},   {7, 4, 7, 9, 11, 9, 7, kRest},
        {8, 10, 12, 13, 12, 10, 8, 5}, {11, 10, 8, 11, 13, 11, 10, 8},
        {9, 11, 12, 11, 9, 7, 4, 2},   {4, 6, 8, 6, 4, 1, 2, kRest},
    };
    constexpr int kTonic = 72;  // C5: the tune runs C5 to A6, clear on a small speaker
    for (int bar = 0; bar < kBars; ++bar) {
      const float t0 = bar * 4 * kBeat;
      const int root = kChords[bar];
      // The tune, a little right of centre, its eighths slightly swung on the second time round.
      for (int i = 0; i < 8; ++i) {
        const int d = kTune[bar][i];
        if (d == kRest) continue;
        const float at = t0 + i * kBeat / 2 + (bar >= 8 && i % 2 ? 0.03f : 0);
        const bool last = i == 7 || kTune[bar][i + 1] == kRest;
        Note(pcm, 2, at, Midi(Degree(d, kTonic)), last ? kBeat * 1.5f : kBeat * 0.45f, 0.16f,
             4.5f, 0.8f, 0.2f);
      }
      // The chord, on beats two and four, left of centre: root, third and fifth an octave
      // under the tune.
      for (int beat = 1; beat < 4; beat += 2)
        for (int k = 0; k < 3; ++k)
          Note(pcm, 2, t0 + beat * kBeat, Midi(Degree(root + 2 * k, 60)), kBeat * 0.8f, 0.06f,
               5.0f, 0.5f, -0.35f);
      // The bass: root and fifth on the beats, from C4 up, with its overtones for small speakers.
      for (int beat = 0; beat < 4; ++beat) {
        const int d = beat % 2 == 0 ? root : root + 4;
        Note(pcm, 2, t0 + beat * kBeat, Midi(Degree(d, 48) + 12), kBeat * 0.9f, 0.14f, 3.5f, 1.0f);
      }
      // A shaker on the off-beats: the air above the tune.
      Noise noise(0x5A4E00u + static_cast<std::uint32_t>(bar));
      for (int i = 0; i < 8; ++i) {
        Biquad hiss = Biquad::HighPass(6500);
        const size_t at = static_cast<size_t>((t0 + i * kBeat / 2) * kRate);
        const float gain = i % 2 ? 0.05f : 0.025f;
        for (size_t k = 0; k < kRate / 25 && 2 * (at + k) + 1 < pcm.size(); ++k) {
          const float env = std::min(1.0f, static_cast<float>(k) / (0.001f * kRate)) *
                            std::exp(-static_cast<float>(k) / (0.012f * kRate));
          const float s = gain * env * hiss.Run(noise.Next());
          pcm[2 * (at + k)] += s * 0.8f;
          pcm[2 * (at + k) + 1] += s * 1.2f;
        }
      }
    }
    // The last bar's notes that ring past the loop's end come round on its first beat.
    Normalise(pcm, 0.9f);
    return engine::AudioClip::Create("MenuMusic", 2, kRate, std::move(pcm));
  }();
  return clip;
}

Clip ButtonClick() {
  static const Clip clip = [] {
    std::vector<float> pcm = Silence(0.03f);
    Note(pcm, 1, 0, 2200, 0.03f, 0.5f, 180.0f, 0.3f);
    return Mono("ButtonClick", std::move(pcm), 0.5f);
  }();
  return clip;
}

Clip ChangeOfInning() {
  static const Clip clip = [] {
    // Bells a sixth above the music's tune, so the call stands clear of the ducked music.
    std::vector<float> pcm = Silence(1.4f);
    const int notes[3] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
      Note(pcm, 1, 0.22f * i, Midi(notes[i] + 12), 1.4f - 0.22f * i, 0.3f, 3.0f, 0.2f);
      Note(pcm, 1, 0.22f * i, Midi(notes[i] + 12) * 2.76f, 0.5f, 0.08f, 9.0f, 0);  // the bell's ring
    }
    return Mono("ChangeOfInning", std::move(pcm), 0.8f);
  }();
  return clip;
}

Clip WinSting() {
  static const Clip clip = [] {
    std::vector<float> pcm = Silence(2.2f);
    // Up the major chord to the octave, and the chord held bright.
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Note(pcm, 1, 0.14f * i, Midi(notes[i]), 0.5f, 0.3f, 3.0f, 1.0f);
    for (int k : {72, 76, 79, 84, 88})
      Note(pcm, 1, 0.6f, Midi(k), 1.6f, 0.12f, 1.6f, 0.9f);
    return Mono("WinSting", std::move(pcm), 0.85f);
  }();
  return clip;
}

Clip LossSting() {
  static const Clip clip = [] {
    std::vector<float> pcm = Silence(2.2f);
    // Down the minor chord, slower and softer, ending low.
    const int notes[4] = {76, 72, 69, 64};
    for (int i = 0; i < 4; ++i) Note(pcm, 1, 0.25f * i, Midi(notes[i]), 0.7f, 0.25f, 2.5f, 0.5f);
    for (int k : {57, 64, 69}) Note(pcm, 1, 1.0f, Midi(k + 12), 1.2f, 0.1f, 2.0f, 0.5f);
    return Mono("LossSting", std::move(pcm), 0.7f);
  }();
  return clip;
}

Clip CoinToss() {
  static const Clip clip = [] {
    Noise noise(0xC011u);
    std::vector<float> pcm = Silence(1.0f);
    // The flick: a metal ping of inharmonic partials that rings as the coin spins (wobbling).
    const float partials[4] = {2350, 5480, 8230, 11200};
    for (size_t i = 0; i < pcm.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float wobble = 0.7f + 0.3f * std::sin(kTwoPi * (9 + 6 * t) * t);
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += std::sin(kTwoPi * partials[k] * t) * std::exp(-t * (3.0f + 3.0f * k)) / (k + 1);
      pcm[i] += 0.5f * s * wobble * std::min(1.0f, t / 0.001f);
    }
    // The catch in the hand at the end: a soft slap.
    Biquad band = Biquad::BandPass(800, 0.8f);
    const size_t at = static_cast<size_t>(0.8f * kRate);
    for (size_t i = 0; at + i < pcm.size(); ++i)
      pcm[at + i] += 0.4f * std::exp(-static_cast<float>(i) / (0.008f * kRate)) * band.Run(noise.Next());
    return Mono("CoinToss", std::move(pcm), 0.7f);
  }();
  return clip;
}

Clip Appeal() {
  static const Clip clip = [] {
    Noise noise(0xA99Eu);
    std::vector<float> pcm = Silence(0.9f);
    // Several fielders at once: "how-zat", each a little early or late and in his own voice.
    for (int v = 0; v < 5; ++v) {
      const float hz = noise.Uniform(150, 230);
      const size_t at = static_cast<size_t>(noise.Uniform(0, 0.06f) * kRate);
      Sing(pcm, at, 0.32f, hz, hz * 1.25f, {750, 1150, 2500}, {400, 800, 2400}, 0.3f, noise);
      Sing(pcm, at + static_cast<size_t>(0.3f * kRate), 0.45f, hz * 1.3f, hz * 1.05f,
           {700, 1700, 2600}, {750, 1600, 2500}, 0.34f, noise);
    }
    return Mono("Appeal", std::move(pcm), 0.8f);
  }();
  return clip;
}

Clip NoBallCall() {
  static const Clip clip = [] {
    Noise noise(0x40BAu);
    std::vector<float> pcm = Silence(0.8f);
    // One firm voice: "no" then "ball", the second lower.
    Sing(pcm, 0, 0.28f, 170, 160, {450, 900, 2400}, {400, 750, 2300}, 0.5f, noise);
    Sing(pcm, static_cast<size_t>(0.36f * kRate), 0.38f, 150, 125, {600, 1000, 2400},
         {450, 800, 2300}, 0.5f, noise);
    return Mono("NoBallCall", std::move(pcm), 0.8f);
  }();
  return clip;
}

}  // namespace content::sounds
