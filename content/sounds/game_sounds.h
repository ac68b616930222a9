#pragma once
// The game's sounds, synthesised in code at 48000 Hz: our own, and the same on every run. Each
// clip is made once, on first use, and shared (clips never change). The crowd and the roars are
// stereo and wide; the bat, the ball and the voices are mono and placed by their sources' pan.
//
// Levels: every clip peaks at about full scale, or where its comment says; the mix's balance is
// set by the sources' volumes and gains in the music service's resource.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

using Clip = std::shared_ptr<const engine::AudioClip>;

// Music and the pages.
Clip MenuMusic();       // 32 s, sixteen bars that loop: a bright tune over chords and a bass
Clip ButtonClick();     // 30 ms tick
Clip ChangeOfInning();  // 1.4 s rising bell call, above the music's register

// The crowd.
Clip CrowdLoop();     // 24 s of a seated crowd's murmur (many voices, claps, calls); loops
Clip CrowdExcited();  // 16 s of the same crowd on its feet, for the swells; loops
Clip CrowdRoar(bool six);  // a boundary's roar and applause: 3.5 s for a four, 5.5 s a six
Clip CrowdCheer();         // 3 s: the home side takes a wicket
Clip CrowdGroan();         // 2.5 s: the home side loses one

// The ball and the field.
inline constexpr int kBatPowers = 3;    // 0 a push, 1 a drive, 2 a full swing
inline constexpr int kBatVariants = 4;  // no two hits in a row alike
Clip BatHit(int power, int variant);    // a middled hit: crack, thump and the wood's ring
Clip BatEdge(int variant);              // a thin, rattling edge
Clip BallPitch(int variant);            // the ball's thud on the pitch or the grass
Clip KeeperTake();                      // the ball into the gloves
Clip StumpsHit();                       // the stumps knocked over and the bails flying

// Voices and stings.
Clip Appeal();      // the fielders' shout for a wicket
Clip NoBallCall();  // the umpire's two-word call
Clip CoinToss();    // the coin flicked and ringing
Clip WinSting();    // 2.2 s rising fanfare
Clip LossSting();   // 2.2 s falling phrase

}  // namespace content::sounds
