/*
 * Shows one figure at a time out of the teams' sets: ShowPlayer hides them all, finds the team's
 * set, picks the figure by role, then activates and dresses it. The instance is published in
 * Start, not in Awake, so other objects cannot count on it before then.
 */
#include "presentation/team_prefab_manager.h"

#include "engine/core/node.h"
#include "presentation/skin_controller.h"
#include "presentation/team_prefabs.h"

namespace {

void Show(SkinController* figure, bool on) {
  if (figure) figure->node()->SetActive(on);
}

}  // namespace

void TeamPrefabManager::Start() {
  instance = this;
}

TeamPrefabs* TeamPrefabManager::GetTeamPrefabOf(const std::string& countryName) const {
  for (TeamPrefabs* set : teamPrefabs)
    if (set && set->countryName == countryName) return set;
  return nullptr;
}

void TeamPrefabManager::ShowPlayer(playerType type, const std::string& countryName) {
  // Hiding comes before the lookup, so an unknown team leaves the gallery empty and temPrefab
  // null.
  DisableAllPrefabs();
  temPrefab = GetTeamPrefabOf(countryName);
  if (!temPrefab) return;
  SkinController* figure = nullptr;
  switch (type) {
    case playerType::bowler:
      figure = temPrefab->bowler;
      break;
    case playerType::batsman:
      figure = temPrefab->batsMan;
      break;
    case playerType::both:
      figure = temPrefab->batsMan2;
      break;
    case playerType::keeper:
      figure = temPrefab->keeper;
      break;
    // A role without a case leaves figure null, and nothing is shown.
    default:
      break;
  }
  if (!figure) return;
  Show(figure, true);
  figure->SetDressOf(countryName);
}

void TeamPrefabManager::DisableAllPrefabs() {
  for (TeamPrefabs* set : teamPrefabs) {
    if (!set) continue;
    Show(set->keeper, false);
    Show(set->batsMan, false);
    Show(set->batsMan2, false);
    Show(set->bowler, false);
    Show(set->fielderbowler, false);
    Show(set->fielderbowler2, false);
  }
}
