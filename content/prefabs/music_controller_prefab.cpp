#include "content/prefabs/music_controller_prefab.h"

#include <memory>
#include <string>

#include "content/sounds/game_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "presentation/music_controller.h"

namespace content::prefabs {

namespace {

// Gives each sound its own child node, so volume and looping are set per sound. Looping is off
// unless asked for.
engine::AudioSource* Source(engine::Engine& e, engine::Node* parent, const std::string& name,
                            sounds::Clip clip, float volume, bool loop = false) {
  engine::Node* n = e.CreateNode(name, parent);
  auto* s = n->AddComponent<engine::AudioSource>();
  s->clip = std::move(clip);
  s->volume = volume;
  s->loop = loop;
  return s;
}

engine::Node* Build(engine::Engine& e) {
  engine::Node* root = e.CreateNode("MusicController");
  auto* music = root->AddComponent<MusicController>();
  // The mix. Gains are set so that play reads about -16 LUFS and the menus the same (measured
  // with tools/sound/measure); the limiter in the mixer keeps the peaks of a roar on a hit clean.
  music->menu = sounds::MenuMusic();
  music->music = Source(e, root, "Music", music->menu, music->musicVolume, true);
  music->music->gain = 0.6f;
  music->buttonClickSource = Source(e, root, "ButtonClick", sounds::ButtonClick(), 0.8f);
  // Loops from the start, silent until the toss page or the squad scene fades it in; its gain
  // brings the game's 0.13 of volume up to the crowd's place in the mix.
  // (Made in the first frame after the service's, see `prepare`: nothing fades it in sooner.)
  music->crowdSource = Source(e, root, "Crowd", nullptr, 0, true);
  music->crowdSource->gain = 3.8f;
  // The crowd on its feet: plays all along, its volume is the crowd's excitement.
  music->crowdSwell = Source(e, root, "CrowdSwell", sounds::CrowdExcited(), 0, true);
  music->crowdSwell->playOnAwake = true;
  music->crowdSwell->gain = 0.4f;
  music->crowdReaction = Source(e, root, "CrowdReaction", sounds::CrowdRoar(false), 1);
  music->crowdReaction->gain = 0.75f;

  // The bat centred, where the player stands; a variant and a power row per hit.
  music->ballHit = Source(e, root, "BallHit", sounds::BatHit(1, 0), 1);
  music->batPowers = sounds::kBatPowers;
  for (int p = 0; p < sounds::kBatPowers; ++p)
    for (int v = 0; v < sounds::kBatVariants; ++v) music->batHits.push_back(sounds::BatHit(p, v));
  for (int v = 0; v < sounds::kBatVariants; ++v) {
    music->batEdges.push_back(sounds::BatEdge(v));
    music->pitchThuds.push_back(sounds::BallPitch(v));
  }
  music->ballSound = Source(e, root, "BallSound", sounds::BallPitch(0), 0.7f);
  music->ballSound->gain = 0.8f;
  music->keeperTake = sounds::KeeperTake();
  music->wicketHit = Source(e, root, "WicketHit", sounds::StumpsHit(), 1);

  // Voices: the fielders round the bat a little left, the umpire off to the right.
  music->appealVoice = Source(e, root, "Appeal", sounds::Appeal(), 0.9f);
  music->appealVoice->pan = -0.2f;
  music->umpireVoice = Source(e, root, "UmpireVoice", sounds::NoBallCall(), 0.9f);
  music->umpireVoice->pan = 0.45f;
  music->sting = Source(e, root, "Sting", sounds::WinSting(), 0.9f);
  music->changeOfInning = Source(e, root, "ChangeOfInning", sounds::ChangeOfInning(), 0.8f);

  // The crowd's longer sounds are made over the first frames (each a few hundredths of a second
  // on a phone), not all while the title page waits.
  music->prepare = {
      [music] {
        music->crowdSource->clip = sounds::CrowdLoop();
        music->crowdSource->Play();
      },
      [music] {
        music->crowdSwell->clip = sounds::CrowdExcited();
        music->crowdSwell->Play();
      },
      [music] { music->roarFour = sounds::CrowdRoar(false); },
      [music] { music->roarSix = sounds::CrowdRoar(true); },
      [music] { music->cheer = sounds::CrowdCheer(); },
      [music] { music->groan = sounds::CrowdGroan(); },
  };
  music->appeal = sounds::Appeal();
  music->noBallCall = sounds::NoBallCall();
  music->coin = sounds::CoinToss();
  music->win = sounds::WinSting();
  music->loss = sounds::LossSting();
  return root;
}

}  // namespace

void RegisterMusicController() {
  engine::Resources::Register("MusicController", Build);
}

}  // namespace content::prefabs
