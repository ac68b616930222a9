/*
 * Keeps the stored choice, the listener volume and the button's image in step: Awake applies what
 * is stored, and SwitchSound flips all three together.
 */
#include "presentation/sound_on_off.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "match_state/game_data.h"

using engine::Prefs;

void SoundOnOff::Register(engine::Messages& m) {
  m.Add("SwitchSound", &SoundOnOff::SwitchSound);
}

void SoundOnOff::Awake() {
  // Runs while the flag reads 0 and then sets it to 1, so a later "Off" is not overwritten at the
  // next start.
  if (Prefs::GetInt(GameData::kOneTimeSoundCheck) == 0) {
    Prefs::SetString(GameData::kSound, "On");
    Prefs::SetInt(GameData::kOneTimeSoundCheck, 1);
    engine::AudioListener::SetVolume(1);
  }
  // Anything but exactly "On" counts as off, here and in SwitchSound.
  if (Prefs::GetString(GameData::kSound) != "On") {
    engine::AudioListener::SetVolume(0);
    ShowSprite(OffTexture);
  } else {
    engine::AudioListener::SetVolume(1);
    ShowSprite(onTexture);
  }
}

void SoundOnOff::SwitchSound() {
  if (Prefs::GetString(GameData::kSound) != "On") {
    ShowSprite(onTexture);
    Prefs::SetString(GameData::kSound, "On");
    engine::AudioListener::SetVolume(1);
  } else {
    engine::AudioListener::SetVolume(0);
    ShowSprite(OffTexture);
    Prefs::SetString(GameData::kSound, "Off");
  }
}

void SoundOnOff::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* image = node()->GetComponent<engine::Image>()) image->sprite = sprite;
}
