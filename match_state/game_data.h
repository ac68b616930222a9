#pragma once
// The match in progress, the match settings and the player's progress, kept in the player's
// store under fixed keys. Every call reads or writes the store at once and nothing is held in
// memory, because the match scene is rebuilt for every over and every wicket and each build must
// resume exactly where the last one stopped.
//
// Counters: operations named Set... add their argument to the stored value (an absent key
// counts as its default); Reset... write a fixed value. SetCoins is the exception: it assigns.

#include <string>
#include <string_view>

class GameData {
 public:
  GameData() = delete;

  // Held in memory only: they live for one run of the application.
  static inline int currentInning = 1;  // 1 or 2; picks the per-innings keys below
  static inline bool canRate = false;   // a match has been completed in this run

  // Keys with a fixed name. A few components read these directly rather than through the
  // operations below (the sound switch, the pop-up panel, the result page).
  static constexpr std::string_view kCoins = "Coins";
  static constexpr std::string_view kSwipeHelp = "SwipeHelp";
  static constexpr std::string_view kBatsManMoveHelp = "BatsManMoveHelp";
  static constexpr std::string_view kBowlerHelp = "BowlerHelp";
  static constexpr std::string_view kIsRated = "IsRated";
  static constexpr std::string_view kYouChoose = "YouChoose";  // "Bat" or "Bowl"
  static constexpr std::string_view kMatch = "Match";
  static constexpr std::string_view kCurrentOvers = "CurrentOvers";
  static constexpr std::string_view kCurrentDifficulty = "CurrentDifficulty";
  static constexpr std::string_view kYourCurrentTeam = "YourCurrentTeam";
  static constexpr std::string_view kOppCurrentTeam = "OppCurrentTeam";
  static constexpr std::string_view kCurrentStadium = "CurrentStadium";
  static constexpr std::string_view kFirstStricker = "FirstStricker";
  static constexpr std::string_view kSecondStricker = "SecondStricker";
  static constexpr std::string_view kCurrentBowler = "CurrentBowler";
  static constexpr std::string_view kSound = "Sound";                          // "On" / "Off"
  static constexpr std::string_view kAutoReplay = "AutoReplay";  // int, 1: replay wickets and sixes
  static constexpr std::string_view kOneTimeSoundCheck = "OneTimeSoundCheck";  // int, not 0: set

  // Defaults applied when a key is absent (never written back).
  static constexpr int kDefaultMatch = 1;
  static constexpr int kDefaultOvers = 2;
  static constexpr int kDefaultDifficulty = 1;
  static constexpr int kDefaultStadium = 1;
  static constexpr int kDefaultOversOf = 1;

  // Legal deliveries of an over: the ball counter runs to 6, the seventh is prepared, never bowled.
  static constexpr int kBallsInOver = 6;

  // Composed keys: the parts concatenated as they are, nothing escaped.
  static std::string StadiumUnlockKey(int stadiumNo);  // "IsStadium2Unlock"
  static std::string CurrentBallKey(int inning);       // "GetCurrentBall1"
  static std::string TotalBallKey(int inning);         // "GetTotalBall1"
  static std::string TotalScoreKey(int inning);        // "TotalScore1"
  static std::string TotalWicketKey(int inning);       // "TotalWicket1"
  static std::string ScoreKey(std::string_view playerName, std::string_view fromCountry);
  static std::string BallsKey(std::string_view playerName, std::string_view fromCountry);
  static std::string NoBallsKey(std::string_view playerName, std::string_view fromCountry);
  static std::string OversKey(std::string_view fromCountry);  // "CurrentHoversOf" + team

  // Player progress and settings.
  static int GetCoins();
  static void SetCoins(int coins);
  static bool IsAutoReplayOn();  // the instant replay comes by itself after a wicket or a six
  static void SetAutoReplayTo(int val);
  static bool IsSwipeHelpShown();
  static void SetSwipeHelpShownTo(int val);
  static bool IsBatsManMoveHelpShown();
  static void SetBatsManMoveHelpShownTo(int val);
  static bool IsBowlerHelpHelpShown();
  static void SetBowlerHelpShownTo(int val);
  static bool CanShowRating();
  static void SetRatingTo(std::string_view val);
  static void YouChoose(std::string_view val);
  static void SetMatch(int val);
  static int GetMatch();
  static void SetCurrentOvers(int val);
  static int GetCurrentOvers();
  static void SetCurrentDifficulty(int val);
  static int GetCurrentDifficulty();
  static std::string GetCurrentDifficultyAsString();  // "EASY", "MEDIUM", "HARD"
  static void SetYourCurrentTeam(std::string_view val);
  static std::string GetYourCurrentTeam();
  static void SetOppCurrentTeam(std::string_view val);
  static std::string GetOppCurrentTeam();
  static void SetCurrentStadium(int val);
  static int GetCurrentStadium();
  static std::string GetCurrentStadiumAsString();   // "ROMA", "NOKKO", "ROTERO"
  static std::string GetCurrentStadiumPitchType();  // "GREEN", "DUSTY", "NIGHT"
  static void UnlockStadiumTo(int stadiumNo, std::string_view toVal);
  static bool IsStadiumUnlock(int stadiumNo);  // stadium 1 is always open

  // Match in progress; the per-innings keys follow currentInning.
  static int GetCurrentBall();
  static void SetCurrentBall(int val);
  static void ResetCurrentBall();
  static int GetTotalBall();
  static void SetGetTotalBall(int val);
  static void ResetGetTotalBall();
  static int GetTotalScore();
  static int GetTotalScore(int inning);  // either innings, whatever currentInning is
  static void SetTotalScore(int val);
  static void ResetTotalScore();
  static int GetTotalWicket();
  static void SetTotalWicket(int val);
  static void ResetTotalWicket();

  // Sides follow "YouChoose" (what the player's team does in innings 1; anything but "Bat"
  // counts as "Bowl") and currentInning.
  static bool IsBowling();
  static std::string GetCurrentInningCountry();  // the batting team
  static std::string GetOtherInningCountry();    // the fielding team

  static std::string GetFirstStricker();
  static void SetFirstStricker(std::string_view batsmanName);
  static std::string GetSecondStricker();
  static void SetSecondStricker(std::string_view batsmanName);
  static std::string GetCurrentBowler();
  static void SetCurrentBowler(std::string_view bowlerName);

  // Per-player counts, keyed by the player's name and his own team.
  static int GetScoreOf(std::string_view playerName, std::string_view fromCountry);
  static void SetScoreOf(std::string_view playerName, std::string_view fromCountry, int val);
  static void ResetSetScoreOf(std::string_view playerName, std::string_view fromCountry, int val);
  static int GetBallsOf(std::string_view playerName, std::string_view fromCountry);
  static void SetBallsOf(std::string_view playerName, std::string_view fromCountry, int val);
  static int GetNoBallsOf(std::string_view playerName, std::string_view fromCountry);
  static void SetNoBallsOf(std::string_view playerName, std::string_view fromCountry, int val);
  static void ResetBallsOf(std::string_view playerName, std::string_view fromCountry);
  static int GetOversOf(std::string_view fromCountry);  // the over being bowled, from 1
  static void SetOversOf(std::string_view fromCountry, int val);
  static void ResetOversOf(std::string_view fromCountry);

 private:
  static void Add(std::string_view key, int defaultValue, int val);
};
