// The daily challenge in the menu: its page, reached from the title page (or opened at once by
// an address that names a day), and PLAY, which hands the day's situation to the squad scene as
// the bowler's team sheet of the over the challenge begins with.

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_timings.h"
#include "match_state/match_records.h"
#include "menu/challenge_page.h"
#include "menu/menu.h"
#include "menu/page_moves.h"
#include "squad/other_pages.h"

void Menu::OnChallengePage() {
  CanClick();
  challengeDate = DailyChallengeStore::Today();
  LeaveTitleFor("Challenge");
}

bool Menu::OpenLinkedChallenge() {
  if (DailyChallengeStore::linkedDate.empty()) return false;
  // Once: back on the menu after the match, the title page is the menu's first page again.
  challengeDate = DailyChallengeStore::linkedDate;
  DailyChallengeStore::linkedDate.clear();
  LeaveTitleFor("Challenge");
  return true;
}

void Menu::TweenChallenge() {
  if (challengeDate.empty()) challengeDate = DailyChallengeStore::Today();
  if (challenge) challenge->Fill(challengeDate);
  currentPage = "Challenge";
  page_moves::Move(challengePage, page_moves::kOnScreen);
}

void Menu::DeTweenChallenge() {
  page_moves::Move(challengePage, page_moves::kOffRight);
}

void Menu::OnChallengePlay() {
  if (tossHandOffStarted || !challenge) return;
  CanClick();
  tossHandOffStarted = true;
  // The loading page is no page of the table: the back key leaves the hand-over alone.
  currentPage = "Loading";
  StartRoutine(OnLoadChallenge());
}

engine::Routine Menu::OnLoadChallenge() {
  const daily_challenge::Situation s = challenge->situation;
  // No fee: the challenge's ground is the day's, whether the player has bought it or not.
  DailyChallengeStore::Begin(s);
  MatchRecords::BeginMatch();
  OtherPages::action = "Bowler";
  if (loadingPage) loadingPage->SetActive(true);
  co_await engine::WaitSeconds(timings::kTossLoading);
  // The computer's play from the day's seed, whatever the menu drew before.
  engine::Random::InitState(s.seed);
  engine::SceneManager::LoadScene("GameStart");
}
