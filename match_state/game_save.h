#pragma once
// The roster service: the teams with their players, flags and kits, and the records of the
// match in progress that are not kept in the player's store (who is out, who has bowled, the
// symbols of the over). Created with the first scene that holds one and kept for the whole run;
// later copies destroy themselves, so only the first copy's data counts.
//
// The roster is given to the service by whoever builds its node (the game's content); nothing
// here changes it during play.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "match_state/cricket_detail.h"
#include "match_state/dress_data.h"
#include "match_state/out_player.h"
#include "match_state/score_data.h"

class GameSave : public engine::Behaviour {
 public:
  static inline engine::Ref<GameSave> instance;

  // Cells of the over in progress after a reset: six balls plus room for no balls.
  static constexpr int kScoreCells = 12;

  // Role symbols on the team sheet.
  std::shared_ptr<engine::Sprite> bowlerSymbol_TM;
  std::shared_ptr<engine::Sprite> batsmanSymbol_TM;
  std::shared_ptr<engine::Sprite> keeper_TM;
  std::shared_ptr<engine::Sprite> both_TM;

  std::vector<std::string> availableCountries;  // roster order, filled at start
  CricketDetail cricketData;
  std::vector<DressData> dressData;     // one kit per team plus "Test"
  std::vector<OutPlayer> outPlayer;     // dismissed batsmen of both innings, in order
  std::vector<OutPlayer> bowledPlayer;  // the bowler of every completed over
  std::vector<ScoreData> currentScoreData;

  void Awake() override;

  // The squad of the team named exactly `countryName`; the first team's when none is.
  const std::vector<PlayerDetail>& GetPlayerDetailOfCountry(std::string_view countryName) const;
  // The first captain of the team named exactly `countryName`, else "Unkown".
  std::string GetCaptainName(std::string_view countryName) const;
  // nullptr when no kit matches.
  std::shared_ptr<engine::Sprite> GetFlagOf(std::string_view countryName) const;
  // The part `dressC` ("shirt", "pads", "pant", "helmet", "gloves1", "gloves2", "shoes",
  // "glasses") of the team's kit, or of the "Test" kit in match type 3. nullptr when no kit
  // matches; an unknown part logs "Dress Code is <part>" and gives the trousers.
  std::shared_ptr<engine::Material> GetMaterialOfCountry(std::string_view countryN,
                                                         std::string_view dressC) const;

  void ResetScoreData();
  void ResetBowlerOutData();
  void ResetBatasManOutData();

  // The first kit whose name equals `name` ignoring case, or contains it (case counts);
  // nullptr when none does.
  const DressData* FindDress(std::string_view name) const;
};
