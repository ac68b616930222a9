/*
 * Answers questions about teams by name from the roster and kit lists its node carries, and clears
 * the lists that belong to one match. Awake decides which copy lives on and must have run before
 * callers go through the shared instance. The lookups scan their list from the front and the first
 * match wins: squads and captains need the exact name, while flags and materials both go through
 * FindDress, which matches more loosely.
 */
#include "match_state/game_save.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "match_state/game_data.h"

namespace {

// Test matches are played in whites by both sides.
constexpr int kTestMatchType = 3;

// The sizes are compared first because std::equal reads b as far as a reaches. The casts are
// needed because tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void GameSave::Awake() {
  // A second copy stops here, before it can replace the instance. An instance already being
  // destroyed does not count, so a new copy may take over from it.
  if (GameSave* live = instance.get(); live && live != this && !live->IsDestroying()) {
    node()->Destroy();
    return;
  }
  instance = this;
  engine().KeepAcrossLoads(node());
  for (const CountryDetail& team : cricketData.countryAndPlayer)
    availableCountries.push_back(team.countryName);
}

const std::vector<PlayerDetail>& GameSave::GetPlayerDetailOfCountry(
    std::string_view countryName) const {
  for (const CountryDetail& team : cricketData.countryAndPlayer)
    if (team.countryName == countryName) return team.players;
  // An empty roster has no first team to fall back on.
  static const std::vector<PlayerDetail> kNoPlayers;
  // Callers get a reference into the roster or to the static empty list, so it outlives the call
  // but not a change to the roster.
  return cricketData.countryAndPlayer.empty() ? kNoPlayers
                                              : cricketData.countryAndPlayer.front().players;
}

std::string GameSave::GetCaptainName(std::string_view countryName) const {
  for (const CountryDetail& team : cricketData.countryAndPlayer) {
    if (team.countryName != countryName) continue;
    for (const PlayerDetail& player : team.players)
      if (player.isCaptain) return player.playerName;
    // A team without a captain ends the search, even if a later entry has the same name.
    break;
  }
  return "Unkown";
}

const DressData* GameSave::FindDress(std::string_view name) const {
  // Both tests are made on one kit before the next, so an earlier kit that merely contains the
  // name wins over a later one that equals it.
  for (const DressData& dress : dressData)
    if (EqualsIgnoringCase(dress.country, name) || dress.country.find(name) != std::string::npos)
      return &dress;
  return nullptr;
}

std::shared_ptr<engine::Sprite> GameSave::GetFlagOf(std::string_view countryName) const {
  const DressData* dress = FindDress(countryName);
  return dress ? dress->flag : nullptr;
}

std::shared_ptr<engine::Material> GameSave::GetMaterialOfCountry(std::string_view countryN,
                                                                 std::string_view dressC) const {
  std::string_view name = GameData::GetMatch() == kTestMatchType ? "Test" : countryN;
  const DressData* dress = FindDress(name);
  if (!dress) return nullptr;
  if (dressC == "shirt") return dress->shirt;
  if (dressC == "pads") return dress->pads;
  if (dressC == "pant") return dress->pant;
  if (dressC == "helmet") return dress->helmet;
  if (dressC == "gloves1") return dress->gloves1;
  if (dressC == "gloves2") return dress->gloves2;
  if (dressC == "shoes") return dress->shoes;
  if (dressC == "glasses") return dress->glasses;
  engine::LogError(std::string("Dress Code is ").append(dressC));
  return dress->pant;
}

void GameSave::ResetScoreData() {
  // resize alone would keep the old contents of cells already there; clearing first makes all
  // twelve fresh.
  currentScoreData.clear();
  currentScoreData.resize(kScoreCells);
}

void GameSave::ResetBowlerOutData() {
  bowledPlayer.clear();
}

void GameSave::ResetBatasManOutData() {
  outPlayer.clear();
}
