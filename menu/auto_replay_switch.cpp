/*
 * Flips the auto replay setting in GameData on the "Switch" message, and sets the caption from
 * that setting at wake-up and after each flip.
 */
#include "menu/auto_replay_switch.h"

#include "engine/ui/text.h"
#include "match_state/game_data.h"

void AutoReplaySwitch::Register(engine::Messages& m) {
  m.Add("Switch", &AutoReplaySwitch::Switch);
}

void AutoReplaySwitch::Awake() {
  Show();
}

void AutoReplaySwitch::Switch() {
  GameData::SetAutoReplayTo(GameData::IsAutoReplayOn() ? 0 : 1);
  Show();
}

void AutoReplaySwitch::Show() {
  if (caption) caption->text = GameData::IsAutoReplayOn() ? "ON" : "OFF";
}
