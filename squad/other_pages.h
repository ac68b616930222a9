#pragma once
// The controller of the squad scene "GameStart", which stands between the menu and the match
// and between the stretches of a match. Each load reads the action word the previous scene left
// in `action` and shows its page: the match preview, the innings start with the walk-out and
// the choice of batsmen and bowler, the next bowler after an over, the next batsman after a
// wicket, the innings break, or the result with its coin reward.
//
// Defined in other_pages.cpp (pages and hand-overs) and other_pages_result.cpp (result and
// rewards).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "squad/stadium_fees.h"

namespace engine {
class Node;
class Text;
class Image;
struct Material;
}  // namespace engine

class BowlerGo;
class CaptainPrefabs;
class ScorecardPage;
class SkinController;
class TeamDetail;

class OtherPages : public engine::Behaviour {
 public:
  // The live controller (null once the scene is left) and the word the next load shows:
  // "VS", "BowlerTeam", "BatsmansTeam", "Over", "Out", "InningComplete", "GameComplete".
  static inline engine::Ref<OtherPages> intance;
  static inline std::string action = "VS";

  // Pages and walk-out objects.
  std::vector<engine::Node*> vsObj;
  std::vector<engine::Node*> bowlerObj;
  std::vector<engine::Node*> batsmanObj;
  engine::Node* batsmanSelection = nullptr;
  engine::Node* bowlerSelection = nullptr;
  TeamDetail* batsmanTeamDetail = nullptr;
  TeamDetail* bowlerTeamDetail = nullptr;
  engine::Text* batsManSelectTeamPageHeader = nullptr;
  engine::Text* bowlerSelectTeamPageHeader = nullptr;
  engine::Image* batsManFlag = nullptr;
  engine::Image* bowlerFlag = nullptr;
  engine::Node* opponentSelectingBatsMan = nullptr;
  engine::Node* opponentSelectingBowler = nullptr;
  BowlerGo* cameraHolderBowler = nullptr;

  // The preview.
  engine::Text* yourCountry_VS = nullptr;
  engine::Text* oppCountry_VS = nullptr;
  engine::Text* yourCaptain_VS = nullptr;
  engine::Text* oppCaptain_VS = nullptr;
  engine::Text* oversTxt_VS = nullptr;
  engine::Text* difficulty_VS = nullptr;
  engine::Text* stadium_VS = nullptr;
  engine::Text* pitch_VS = nullptr;
  engine::Image* yourFlag_VS = nullptr;
  engine::Image* yppFlag_VS = nullptr;
  CaptainPrefabs* yoursCaptains = nullptr;
  CaptainPrefabs* oppCaptains = nullptr;

  // Figures dressed in the batting side's and the bowling side's kit.
  std::vector<SkinController*> batsmanSkinCont;
  std::vector<SkinController*> fielderSkinCont;

  engine::Node* loadingPage = nullptr;
  engine::Node* rewardPanel = nullptr;
  float currentLoadTime = 0;  // engine seconds at scene start; taps count 2 s after it

  // Stadium dressing and skies.
  std::vector<engine::Node*> theme1Stuff, theme2Stuff, theme3Stuff;
  std::shared_ptr<engine::Material> skyDay, skyNight;

  // The result page and the reward panel.
  std::vector<engine::Node*> winObj;
  engine::Text* winnerCountryTxt = nullptr;
  engine::Text* winnerMarginTxt = nullptr;  // "BY 9 RUNS", under the winner
  engine::Text* winnerCaptainTxt = nullptr;
  engine::Text* winnerScoreTxt = nullptr;
  engine::Text* winnerRewardTxt = nullptr;
  engine::Image* winnerFlag = nullptr;
  CaptainPrefabs* winnerPrefabs = nullptr;
  engine::Text* rewardTxt = nullptr;
  engine::Text* reward2XTxt = nullptr;
  bool youWin = false;
  int expectedPrice = 0;   // coins of the match reward
  std::string rewardType;  // the video under way: "Claim2X" or "Coins"
  std::array<int, 4> requiredMonenyToPlay = stadium_fees::requiredMonenyToPlay;
  // The result page's scorecard (squad/scorecard_page.h); its button and its page take their
  // own presses, so they never count as the tap that leaves the result page.
  ScorecardPage* scorecard = nullptr;

  void Register(engine::Messages& m) override;
  void Start() override;
  void Update() override;

  void OnSelectBatsman();
  void OnSelectBowler();
  void OnBowlerTeamFinishedOccuping();
  void OnBatsmanTeamFinishedOccuping();
  void SetVS();
  void SetVSDetail();
  void DesableVS();
  void SetInning();
  void SetBatsmanTeam();
  void SetBowlerTeam();
  void LoadGame();
  engine::Routine TryLoadingGame();
  void LoadMenu();
  engine::Routine TryLoadingMenu();

  void SetTheme();
  void SetBatsManSkin();
  void SetFieldersSkin();

  // Result and rewards (other_pages_result.cpp).
  void OnGameComplete();
  void SetWinner();
  void SetWinDetail();
  void ShowRewardPanel();
  void OnClaim();
  void OnClaim2X();
  void OnWatchToGetCoins();
  void ShowRewardVideo();
  void OnCallBackVideo();

 private:
  void OpenBatsmanPage(const std::string& header);
  void OpenBowlerPage(const std::string& header);
  void StopCameraFollow();
};
