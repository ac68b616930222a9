// Match type, length, difficulty and the stadiums: their lock marks, names, fees, purchase and
// the fee check before a match.

#include <cctype>
#include <string>

#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "presentation/pop_up_manager.h"
#include "presentation/toast.h"

namespace {

// Shows `chosen` of the buttons selected: its image yellow, the others gray, every label black.
void ShowSelected(TextAndImage* const* buttons, int count, int chosen,
                  const std::shared_ptr<engine::Sprite>& yellow,
                  const std::shared_ptr<engine::Sprite>& gray) {
  // The whole group is repainted on each call, so the button chosen before loses its yellow
  // without anyone remembering which it was. A button lacking an image or a label is passed over.
  for (int i = 0; i < count; ++i) {
    if (buttons[i]->img) buttons[i]->img->sprite = i == chosen ? yellow : gray;
    if (buttons[i]->txt) buttons[i]->txt->color = engine::Color{0, 0, 0, 1};
  }
}

}  // namespace

void Menu::OnOverChange(int i) {
  CanClick();
  // The field must be set before the check below, which reads it and takes no argument.
  currentOverSelected = i;
  GameData::SetCurrentOvers(i);
  CheckOversSelection();
}

// Turns a length in overs into a button's place: 10 is entry 2 of the list, so tenOvers turns
// yellow and the other four gray. A length outside the list matches nothing and leaves the buttons
// as they were.
void Menu::CheckOversSelection() {
  static constexpr int kLengths[] = {2, 5, 10, 20, 50};
  TextAndImage* const buttons[] = {&twoOvers, &fiveOvers, &tenOvers, &twentyOvers, &fiftyOvers};
  for (int k = 0; k < 5; ++k)
    if (currentOverSelected == kLengths[k]) ShowSelected(buttons, 5, k, yellowSprite, graySprite);
}

void Menu::OnDifficultyChange(int i) {
  CanClick();
  currentDifficulty = i;
  GameData::SetCurrentDifficulty(i);
  CheckDifficultySelection();
}

// Difficulties count from 1 and the buttons from 0, so 3 marks the third button. Values outside 1
// to 3 change nothing.
void Menu::CheckDifficultySelection() {
  TextAndImage* const buttons[] = {&easyDifficulty, &mediumDifficulty, &hardDifficulty};
  if (currentDifficulty >= 1 && currentDifficulty <= 3)
    ShowSelected(buttons, 3, currentDifficulty - 1, yellowSprite2, graySprite2);
}

// Both marks go on first and come off for the unlocked stadiums, so the result does not depend on
// what an earlier call left. Stadium 1 has no mark.
void Menu::CheckStadiumLock() {
  if (lockStadium2) lockStadium2->SetActive(true);
  if (lockStadium3) lockStadium3->SetActive(true);
  if (lockStadium2 && GameData::IsStadiumUnlock(2)) lockStadium2->SetActive(false);
  if (lockStadium3 && GameData::IsStadiumUnlock(3)) lockStadium3->SetActive(false);
}

void Menu::CheckStadiumDetail() {
  // Only stadiums with a fee in the table can be labelled.
  const int labels = static_cast<int>(prices_StadiumTxt.size());
  for (int j = 1; j < labels && j < static_cast<int>(requiredMonenyToPlay.size()); ++j) {
    // The label shows the fee for a match, not the purchase price: stadium 2 reads 500 here,
    // though buying it costs 2500.
    if (prices_StadiumTxt[j]) prices_StadiumTxt[j]->text = std::to_string(requiredMonenyToPlay[j]);
    if (j < static_cast<int>(stadiumNameTxt.size()) && stadiumNameTxt[j])
      stadiumNameTxt[j]->text = stadiumName[j];
  }
}

void Menu::OnStadiumSelected(int stadiumNo) {
  // The buttons carry 1 to 3; anything else has no price or fee to look up.
  if (stadiumNo < 1 || stadiumNo >= static_cast<int>(requiredMonenyToPlay.size())) return;
  if (!GameData::IsStadiumUnlock(stadiumNo)) {
    const int price = prices_Stadium[stadiumNo];
    const int coins = GameData::GetCoins();
    const std::string name = StadiumTitle(stadiumNo);
    if (coins < price) {
      // With 1800 coins, a tap on stadium 2 at 2500 reports 700 more needed.
      Toast::Say(name + " costs " + std::to_string(price) + " coins: " +
                 std::to_string(price - coins) + " more needed");
      return;
    }
    // Coins are spent only on a yes: a tap alone must not buy.
    PopUpManager* popUp = PopUpManager::instance.get();
    if (!popUp) return;
    // The answer comes later, so the callback holds a Ref and tests it: a yes that finds no menu
    // buys nothing.
    popUp->Ask("BUY STADIUM", name, "Buy it for " + std::to_string(price) + " coins?",
               "You have " + std::to_string(coins) + " coins",
               [self = engine::Ref<Menu>(this), stadiumNo] {
                 if (Menu* m = self.get()) m->BuyStadium(stadiumNo);
               });
    return;
  }
  ChooseStadium(stadiumNo);
}

void Menu::BuyStadium(int stadiumNo) {
  if (stadiumNo < 1 || stadiumNo >= static_cast<int>(requiredMonenyToPlay.size())) return;
  // A second yes for the same stadium stops here instead of being charged again.
  if (GameData::IsStadiumUnlock(stadiumNo)) return;
  if (GameData::GetCoins() < prices_Stadium[stadiumNo]) return;  // spent meanwhile
  // The fee is not part of the price. From 3000 coins, stadium 2 leaves 500, just its fee, and
  // play goes on; from 2600 it leaves 100, so the stadium is bought but ChooseStadium reports too
  // few coins.
  GameData::SetCoins(GameData::GetCoins() - prices_Stadium[stadiumNo]);
  GameData::UnlockStadiumTo(stadiumNo, "true");
  UpdateCurrency();
  CheckStadiumLock();
  CheckStadiumDetail();
  ChooseStadium(stadiumNo);
}

std::string Menu::StadiumTitle(int stadiumNo) const {
  std::string name = stadiumNo >= 0 && stadiumNo < static_cast<int>(stadiumName.size())
                         ? stadiumName[stadiumNo]
                         : "";
  // std::toupper is undefined for negative values other than EOF, hence the cast through unsigned
  // char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name.empty() ? "STADIUM " + std::to_string(stadiumNo) : name;
}

// The balance is only compared with the fee here; nothing is deducted.
void Menu::ChooseStadium(int stadiumNo) {
  if (!IsPossibleToPlayWithStadium(stadiumNo)) {
    if (PopUpManager* popUp = PopUpManager::instance.get())
      popUp->SetMessage(TypeOfButton::yesNo, TypeOfMessage::insufficentCoins);
    return;
  }
  GameData::SetCurrentStadium(stadiumNo);
  DeTweenStadiumSelection();
  TweenPlayerStat();
  SetTheme();
}

bool Menu::IsPossibleToPlayWithStadium(int stadiumNor) const {
  return GameData::GetCoins() >= requiredMonenyToPlay[FeeIndex(stadiumNor)];
}

// Keeps the lookup inside the fee table: a number outside 1 to 3 is treated as stadium 1, whose
// fee is 0.
int Menu::FeeIndex(int stadiumNo) {
  return stadiumNo >= 1 && stadiumNo <= 3 ? stadiumNo : 1;
}

void Menu::OnNextStadium() {
  CanClick();
  // With six prices the index stops at 5.
  if (stadiumIndex < static_cast<int>(prices_Stadium.size()) - 1) {
    ++stadiumIndex;
    CheckStadiumDetail();
  }
}

void Menu::OnPreStadium() {
  CanClick();
  if (stadiumIndex > 1) {
    --stadiumIndex;
    CheckStadiumDetail();
  }
}
