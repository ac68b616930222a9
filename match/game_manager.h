#pragma once
// The controller of the match scene "Game": the cycle of one delivery, the scoring and the
// scoreboard, the bowling controls and the batting hooks. One instance per load of the scene;
// the scene is left at the end of every over, after every wicket and at the end of an innings,
// and everything that must survive lives in the store (GameData) and the roster (GameSave).
//
// Defined across game_manager.cpp (delivery cycle, wickets, buttons), scoring.cpp,
// bowling.cpp and batting.cpp. Beside it, the game's own helpers that the rules do not name:
// match_rules (the pure rules), DeliveryGuard (the safety net of a delivery), DeliveryRecorder
// (the facts for the match records) and SwipeFeedback (the batting feedback on screen).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"
#include "match/delivery_guard.h"
#include "match/delivery_recorder.h"

namespace engine {
class Animator;
class Text;
class Image;
class RawImage;
class RectTransform;
class Rigidbody;
class MeshRenderer;
class Node;
}  // namespace engine

class Projectile;
class TargetMovable;
class BowlerController;
class BatsmanController;
class KeeperController;
class FielderController;
class SkinController;
class SwipeFeedback;
class DeliveryReplay;

class GameManager : public engine::Behaviour {
 public:
  static engine::Ref<GameManager> instance;
  static bool IsCatching;  // a fielder caught the ball in the air on this delivery
  static bool isPickUp;    // the ball is held or its return is under way: nobody chases it

  int throwCount = 0;
  engine::Text* youChooseTxt = nullptr;
  bool isBowling = true;
  engine::Animator* bowlerAnim = nullptr;
  engine::Animator* keeperAnim = nullptr;
  engine::Animator* batsMan = nullptr;
  BowlerController* bowlerController = nullptr;
  BatsmanController* batsmanController = nullptr;
  KeeperController* keeperController = nullptr;
  std::vector<FielderController*> filders;
  bool canSwipeDirection = false;

  // Over history: ten symbols ("0".."6", "Out", "NB", blank) and the cells of the board.
  std::vector<std::shared_ptr<engine::Texture>> scoreSymbol;
  std::vector<engine::RawImage*> scoreImage;

  engine::Text* playedOrUnPlayedCountryTxt = nullptr;
  engine::Text* currentPlayingCountryTxt = nullptr;
  engine::Text* ballVsWicketScoreTxt = nullptr;
  engine::Text* totalBallsTxt = nullptr;
  engine::Text* strickerNameTxt = nullptr;
  engine::Text* nonStrickerNameTxt = nullptr;
  engine::Text* strickerScoreTxt = nullptr;
  engine::Text* nonStrickerScoreTxt = nullptr;
  engine::Text* bowlerNameTxt = nullptr;
  engine::Text* bowlerBalls = nullptr;
  engine::Text* noBallTxt = nullptr;
  engine::Text* inningFirstScore = nullptr;
  engine::Text* chaseTxt = nullptr;  // the chase: target, and runs needed from the balls left

  // Stadium dressing and skies.
  std::vector<engine::Node*> theme1Stuff, theme2Stuff, theme3Stuff;
  std::shared_ptr<engine::Material> skyDay, skyNight;

  // Figures dressed in the batting side's and the fielding side's kit.
  std::vector<SkinController*> batsmanSkinCont;
  std::vector<SkinController*> fielderSkinCont;

  engine::Node* forceBar = nullptr;
  engine::Image* forceBar_Fill = nullptr;
  bool startForceBar = false;
  int ForceBarDirection = 1;
  float frontForceSpeed = 2.0f;  // pace multiplier along the pitch after the bounce
  TargetMovable* ballingTarget = nullptr;
  TargetMovable* batsManMovable = nullptr;

  engine::Node* centerPoint = nullptr;
  float boundarySize = 69.2f;  // world units from centerPoint to the rope
  float distanceToCalculateScore = 0;
  int currentBallScore = 0;
  bool onBounceFirst = false;
  bool isScoreTrigger = false;
  float autoThorwTime = 0;                     // game seconds
  std::vector<engine::Node*> particleEffects;  // 0 six, 1 four, 2 out, 3 no ball

  bool wasNoBall = false;
  bool isWicket = false;
  engine::Animator* wicketAnim = nullptr;
  bool isBatsManHit = false;
  bool isBatsManAITry = false;
  bool startThrow = false;
  float startTime = 0;

  engine::Node* tapToStopHand = nullptr;
  engine::Node* moveTargetHand = nullptr;
  engine::Node* moveBatsmanHand = nullptr;
  engine::Animator* targetMoveMark = nullptr;
  engine::Animator* targetLeftRighMark = nullptr;
  engine::Node* swipeToHitPage = nullptr;

  Projectile* ball = nullptr;
  engine::Rigidbody* ballRigid = nullptr;
  engine::MeshRenderer* ballRenderer = nullptr;

  engine::Node* pauseBtn = nullptr;
  engine::Node* pausePage = nullptr;
  engine::Node* homeConfirm = nullptr;  // on the pause page: HOME's question
  engine::Node* loadingPage = nullptr;
  DeliveryReplay* deliveryReplay = nullptr;  // the last ball again; its page holds the time still

  engine::RectTransform* needleSwipeTimer = nullptr;  // anchored y runs 0..match_rules::kNeedleTop
  SwipeFeedback* swipeFeedback = nullptr;  // the needle's column and the word after a missed swipe
  engine::Node* bowlerSideStump = nullptr;
  engine::Node* batsmanSideStump = nullptr;
  bool stopSwipeTimingNeedle = true;
  engine::Vec3 ballPos;
  engine::Vec3 ballingTargetPos;

  // The maker's list of games, opened by the more-games button.
  std::string moreGamesUrl;  // a page of the game's own (content/game_links.h)

  void Register(engine::Messages& m) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Delivery cycle (game_manager.cpp).
  void OnStart();
  void StartGameAgain();
  void AfterNoBallCall();
  void CheckForOvers();
  void ChangeBowler();
  void OnWicketOut();
  void CheckForCatchOut();
  void ResetWickets();
  // A catch or the stumps decide a wicket (not out on a no ball).
  void DecideWicket();
  bool LegalWicketDecided() const;
  void AfterUmpireCall();
  void KeepStartThrowing();
  void ChangePlayerByDelay();
  void OnPauseClick();
  void OnResume();
  void OnHome();
  void OnHomeConfirmed();
  void OnHomeCancelled();
  // The back key: opens the pause page during play, and on it resumes (or answers HOME's
  // question with "stay").
  void HandleBackKey();
  void OnRestart();
  void OnBatting();
  void OnBowling();
  void OnMoreGames();
  void SetBatsManSkin();
  void SetFieldersSkin();
  void SetTheme();

  // Scoring and scoreboard (scoring.cpp).
  void BallUpdates();
  void CheckBallPosition();
  void OnBallFirstBounce();
  void OnBoundaryHit();
  void OnBallGroundHit();
  void ThrowByBoundary();
  void OnBallPickUpByFielder();
  void CallOnStartsFielder();
  void SetScoreDetailOnBoard(const std::string& val);
  void SetBoradImage(const std::string& val, int currentBall);
  void CheckOrResetScoreBoard();
  void SetDetail();
  void LoadParticle(int id);
  void DisableParticle();

  // Bowling controls (bowling.cpp).
  void ControlForceBar();
  engine::Routine AIStopForceBar();
  float GetForceValue() const;
  void OnThrowBall(engine::Vec3 pos);
  void LaunchBall();
  void OnOkBowlerSwipeHelp();
  void OnOkBowlerTapHelp();

  // Batting (batting.cpp).
  void SwipeTiming();
  void HandleBatsManAI();
  void TryAIBatting(int id);
  void canSwipe();
  void AISetBatsmanMovable();
  void TryShowingBatsmanHandHelp();
  bool SwipeHintShown() const;
  void OnOkBatsManSwipeHelp();
  void OnBatsManHitBall(engine::Vec2 hitVal);
  void OnBatsManMiss();

  // Deliveries of this load that have ended (reached the next delivery's start); the tests and
  // the autopilot count them.
  int deliveriesEnded = 0;

  // Game time at which the ball left the bowler's hand in this delivery (-1 before).
  double releaseTime() const { return releaseTime_; }

 private:
  engine::Routine TryLeaving(std::string sceneName);
  engine::Routine TryLoadParticle(int id);
  // The game stands still only behind a page the player can answer (the pause page or a hint).
  void GuardStandstill();
  // Whether this frame's release belongs to a button: it clicked one, or it lands on one.
  bool ReleaseIsAButtons() const;
  void LeaveTo(const std::string& action);
  // The second innings' total has passed the first: the match ends at the next over check.
  static bool ChaseWon();
  // Whether the delivery just prepared will be bowled, or the over check will leave first: not
  // past the over's sixth ball, and the chase not yet won.
  static bool PreparedDeliveryIsBowled();
  void EndOverOrInnings();
  // Counts the delivery's one wicket (none on a no ball) and writes its cell; false when this
  // delivery has had its wicket already.
  bool TakeWicket();

  DeliveryGuard guard_;        // the safety net of the delivery in play
  DeliveryRecorder recorder_;  // the facts of the delivery in play, for the match records
  double releaseTime_ = -1;
  bool prepared_ = false;  // this delivery's counts have moved (they move before its release)
  long long buttonClickFrame_ = -1;  // the frame in which a button of the screen was last clicked
  bool wicketTaken_ = false;  // a wicket (or a not-out on a no ball) was called on this delivery
  bool overEnded_ = false;    // this load has ended the over (or the innings) and is leaving
  bool restarted_ = false;    // the pause page's restart is reloading the scene
  bool leaving_ = false;      // the loading page is up on the way to the menu
};
