/*
 * Answers the ShowCaptain message by activating the figure of each matching entry, then having its
 * SkinController, if it carries one, put on the same team's kit.
 */
#include "presentation/captain_prefabs.h"

#include "engine/core/node.h"
#include "presentation/skin_controller.h"

void CaptainPrefabs::Register(engine::Messages& m) {
  m.Add("ShowCaptain", &CaptainPrefabs::ShowCaptain);
}

void CaptainPrefabs::ShowCaptain(const std::string& countryName) {
  for (const CaptainList& entry : captains) {
    if (entry.countryName != countryName || !entry.captain) continue;
    entry.captain->SetActive(true);
    if (auto* skin = entry.captain->GetComponent<SkinController>()) skin->SetDressOf(countryName);
  }
}
