/*
 * Builds the music service as one root node whose controller holds pointers to audio sources on
 * child nodes, and registers that builder under a resource name. Registration only hands over the
 * function; nodes and clips come into being when the builder runs.
 */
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
  music->menu = sounds::MenuMusic();
  music->music = Source(e, root, "Music", music->menu, 0.6f, true);  // one synthesis serves both
  music->buttonClickSource = Source(e, root, "ButtonClick", sounds::ButtonClick(), 0.8f);
  // Loops from the start, silent until the toss page or the squad scene fades it in.
  music->crowdSource = Source(e, root, "Crowd", sounds::CrowdLoop(), 0, true);
  // The crowd alone is told here to start by itself; at volume 0 a later fade needs only to raise
  // the volume.
  music->crowdSource->playOnAwake = true;
  music->ballHit = Source(e, root, "BallHit", sounds::BatHit(), 1);
  music->wicketHit = Source(e, root, "WicketHit", sounds::StumpsHit(), 1);
  music->changeOfInning = Source(e, root, "ChangeOfInning", sounds::ChangeOfInning(), 0.8f);
  return root;
}

}  // namespace

void RegisterMusicController() {
  engine::Resources::Register("MusicController", Build);
}

}  // namespace content::prefabs
