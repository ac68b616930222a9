#pragma once
// The controller of the menu scene "Menu": its pages (title, settings, match type, teams,
// stadium, player statistics, toss, coins, exit), their show and hide animations, the back key,
// the match options and stadiums, the choice of teams, the toss with the hand-over to the squad
// scene, and the coin balance with its video offers.
//
// Defined by concern: menu_pages.cpp (pages, back key, scene start), match_options.cpp,
// team_selection.cpp, toss.cpp and coins.cpp; the pages' places and slides in page_moves.h.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"
#include "squad/team_detail.h"

namespace engine {
class Animator;
class Camera;
class Image;
class Node;
class Text;
}  // namespace engine

class ChallengePage;
class RecordsPage;
class TournamentPage;
class SkinController;

class Menu : public engine::Behaviour {
 public:
  static inline engine::Ref<Menu> instance;

  // ---- pages ----
  std::string currentPage;  // "" until the title page is first shown
  std::string lastPage;     // the page the coins page was opened from
  engine::Node* topBar = nullptr;
  engine::Animator* bg = nullptr;  // bool "Out": the toss page is shown
  engine::Node* menu_Title = nullptr;
  engine::Node* menu_playBtn = nullptr;
  engine::Node* menu_moreGames = nullptr;
  // Shown while a match in progress is kept: its button, and the score on it.
  engine::Node* menu_continue = nullptr;
  engine::Text* continueScoreTxt = nullptr;
  engine::Node* setting_Title = nullptr;
  engine::Node* menuTitle_Player = nullptr;
  engine::Node* settingPage = nullptr;
  engine::Node* menu_middle = nullptr;
  engine::Node* teamSel_middle = nullptr;
  engine::Node* stadiumSelectionPage = nullptr;
  engine::Node* playerStatPage = nullptr;
  engine::Node* tosePage = nullptr;
  engine::Node* storePage = nullptr;
  engine::Node* tossArea = nullptr;
  engine::Camera* threeDArea = nullptr;
  engine::Node* tosPos = nullptr;
  engine::Node* defaultPos = nullptr;
  engine::Node* makeACall = nullptr;
  engine::Node* batBowlChooses = nullptr;
  engine::Node* headerPanelOnToss = nullptr;
  engine::Node* choosePanelToss = nullptr;
  engine::Node* exitPage = nullptr;
  // The records page, reached from the title page (menu_records.cpp).
  engine::Node* menu_records = nullptr;  // the title page's button, animated with the others
  engine::Node* recordsPage = nullptr;
  RecordsPage* records = nullptr;
  // The tournament page, reached from the title page (tournament_menu.cpp).
  engine::Node* menu_tournament = nullptr;  // the title page's button
  engine::Node* tournamentPage = nullptr;
  TournamentPage* tournament = nullptr;
  // A tournament match is on its way to the toss: its grounds take no fee.
  bool feeWaived = false;
  // The daily challenge's page, reached from the title page (challenge.cpp).
  engine::Node* menu_challenge = nullptr;  // the title page's button
  engine::Node* challengePage = nullptr;
  ChallengePage* challenge = nullptr;
  std::string challengeDate;  // the day the page shows: today, or the one an address named

  // ---- match options ----
  int currentOverSelected = 2;
  TextAndImage twoOvers, fiveOvers, tenOvers, twentyOvers, fiftyOvers;
  std::shared_ptr<engine::Sprite> yellowSprite, graySprite;
  int currentDifficulty = 1;
  TextAndImage easyDifficulty, mediumDifficulty, hardDifficulty;
  std::shared_ptr<engine::Sprite> yellowSprite2, graySprite2;
  // Indexed by stadium number; entry 0 is no stadium. Stadiums 2 and 3 go by the names the match
  // preview gives them, so a player reads one name for one ground.
  std::array<std::string, 7> stadiumName{"Roma",   "Roma",  "Nokko", "Rotero",
                                         "Oculus", "Kolka", "Spri"};
  std::array<int, 6> prices_Stadium{0, 0, 2500, 5000, 10000, 20000};
  // The playing fee per match. Not the squad scene's reward base: stadium 1 is free to play.
  std::array<int, 4> requiredMonenyToPlay{0, 0, 500, 1000};
  std::vector<engine::Text*> prices_StadiumTxt;  // by stadium number, entry 0 unused
  std::vector<engine::Text*> stadiumNameTxt;
  engine::Node* lockStadium2 = nullptr;
  engine::Node* lockStadium3 = nullptr;
  int stadiumIndex = 0;

  // ---- teams and statistics ----
  std::vector<std::string> countryList;
  int currentIndexYourTeam = 0;
  int currentIndexOpponentTeam = 1;
  std::string currentSelecedCountryYourTeam;
  std::string currentSelectedCountryOppTeam;
  engine::Text* countryNameYourTxt = nullptr;
  engine::Text* countryNameOpponentTxt = nullptr;
  engine::Image* countryFlagYour = nullptr;
  engine::Image* countryFlagOpp = nullptr;
  TeamDetail* detail = nullptr;
  engine::Text* teamNameTxt_PS = nullptr;
  engine::Text* teamNameOppTxt_PS = nullptr;
  engine::Image* yourFlag_playerStat = nullptr;
  engine::Image* oppFlag_playerStat = nullptr;
  std::string currentTab;
  int playerClickYour = 0;
  int playerClickOpponent = 0;

  // ---- toss ----
  engine::Text* headerPanelOnTossTxt = nullptr;
  engine::Text* choosePanelTossTxt = nullptr;
  SkinController* captainYour = nullptr;
  SkinController* captainOpp = nullptr;
  engine::Node* loadingPage = nullptr;
  // The hand-over to the squad scene has begun (the toss is decided): it runs once, whatever is
  // tapped on a toss page shown again meanwhile.
  bool tossHandOffStarted = false;

  // ---- coins ----
  engine::Text* coinsTxt = nullptr;
  engine::Node* rewardVideoBtn = nullptr;
  engine::Node* freeDealCoins = nullptr;
  std::string rewardType;
  engine::Node* whatsAppShareBtn = nullptr;
  // Showings of the stadium page since the application started, for the free-coins offer.
  static inline int stadiumOpenCount = 0;
  static constexpr int kVideoReward = 1000;
  static constexpr int kRewardButtonBelow = 500;  // the video button shows below this balance
  static constexpr int kFreeDealAtMost = 500;     // the free-coins offer at this balance or less
  // Store links (settings of the scene).
  // Pages of the game's own and the title shared (content/game_links.h).
  std::string rateUrl;
  std::string moreGamesUrl;
  std::string shareTitle;

  // ---- stadium dressing ----
  std::vector<engine::Node*> theme1Stuff, theme2Stuff, theme3Stuff;
  std::shared_ptr<engine::Material> skyDay, skyNight;

  void Register(engine::Messages& m) override;
  void Awake() override;  // the scene's creation
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Pages and navigation (menu_pages.cpp).
  bool CanClick();
  void OnPlayAtMenu();
  void OnSettingsPage();
  void OnCloseSettings();
  void OnMatchClick(int val);
  void OnPlus();
  void HandleBackEvent();
  void ShowExitPage();
  void OnQuit();
  void OnNo();
  void TweenTopBar();
  void DeTweenTopBar();
  void TweenTitle();
  void DeTweenTitle();
  void TweenSettings();
  void DeTweenSettings();
  void TweenMenu();
  void DeTweenMenu();
  void TweenTeamSelection();
  void DeTweenTeamSelection();
  void TweenStadiumSelection();
  void DeTweenStadiumSelection();
  void TweenPlayerStat();
  void DeTweenPlayerStat();
  void TweenTossSelection();
  void DeTweenTossSelection();
  void TweenStore();
  void DeTweenStore();
  void OnRecordsPage();
  void TweenRecords();
  void DeTweenRecords();
  void OnTournamentPage();
  void TweenTournament();
  void DeTweenTournament();
  // The player's next tournament match, its settings in the store: on to the toss.
  void StartTournamentMatch();
  void OnChallengePage();
  void TweenChallenge();
  void DeTweenChallenge();
  void OnChallengePlay();
  // The challenge page at once, for a day an address or the command line named.
  bool OpenLinkedChallenge();
  engine::Routine OnLoadChallenge();
  void SetTheme();

  // Match options (match_options.cpp).
  void OnOverChange(int i);
  void CheckOversSelection();
  void OnDifficultyChange(int i);
  void CheckDifficultySelection();
  void CheckStadiumLock();
  void CheckStadiumDetail();
  void OnStadiumSelected(int stadiumNo);
  // The purchase, once the player said yes to its price; then on as a tap on an open stadium.
  void BuyStadium(int stadiumNo);
  // An open stadium: the fee check, then the player statistics page.
  void ChooseStadium(int stadiumNo);
  std::string StadiumTitle(int stadiumNo) const;  // "NOKKO"
  bool IsPossibleToPlayWithStadium(int stadiumNor) const;
  void OnNextStadium();
  void OnPreStadium();

  // Teams and statistics (team_selection.cpp).
  void OnNextTeamYour();
  void OnPreviousTeamYour();
  void OnNextTeamOpponent();
  void OnPreviousTeamOpponent();
  void OnTeamSelected();
  void ResetBatsManAndBowlerData();
  void OnYourTeamStatTap();
  void OnOppTeamStatTat();
  void OnClickTeamDetail(int id);
  void OnPlayerStat();

  // Toss (toss.cpp).
  void OnCallChance(const std::string& val);
  void OnChoose(const std::string& val);
  engine::Routine OnLoad(std::string sceneName);
  void SetCaptainSkin();

  // Coins (coins.cpp).
  void UpdateCurrency();
  void CheckForRewardBtn();
  void OnWatchToGetCoins();
  void ShowRewardVideo();
  void OnCallBackVideo();
  void YesGetFreeCoinsDeal();
  void NoAtFreeCoinsDeal();
  void OnClaimDailyReward();
  void OnRate();
  // Back into the kept match, at the start of its delivery in progress.
  void OnContinue();
  void OnMoreGames();
  void OnWhatsAppShare();
  void OnCallBackWhatsAppShare();
  void OnCallBackWhatsAppGroupShare();

  // Live and not on its way out.
  static Menu* Live();

 private:
  // Page steps shared by several handlers.
  void HidePage(const std::string& page);
  void ShowPageAfterGap(const std::string& page);
  // The title page's buttons lead on: the title goes and `page` shows after the page gap.
  void LeaveTitleFor(const std::string& page);
  void RememberStoredTeams();
  void FillTeamSelection();
  // One arrow of a side: `index` and `team` step by `step` past the other side's team `other`.
  void StepTeam(int& index, std::string& team, engine::Text* label, const std::string& other,
                int step);
  void SetFlags();
  void FillPlayerStat();
  void DecideFreeCoinsDeal();
  void LinkToSquadScene();
  static int FeeIndex(int stadiumNo);
};
