#pragma once
// The game's sounds, synthesised in code at 48000 Hz mono: short, our own, and the same on
// every run. Each clip is made once and shared (clips never change).

#include <memory>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

using Clip = std::shared_ptr<const engine::AudioClip>;

Clip MenuMusic();       // an 8 s loop: a plucked melody over a bass line
Clip ButtonClick();     // 30 ms tick
Clip CrowdLoop();       // 4 s of murmur that loops without a seam
Clip BatHit();          // 120 ms wooden knock
Clip StumpsHit();       // 300 ms rattle of the stumps
Clip ChangeOfInning();  // 1.2 s rising three-note call

}  // namespace content::sounds
