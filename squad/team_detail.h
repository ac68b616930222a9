#pragma once
// A team sheet: one team's players as a column of slots (name with markers, role symbol, batting
// hand, batting skill bar). In the squad scene the player picks batsmen or the bowler on it, or
// the computer picks for its own side; in the menu it lists players for the statistics page.
// The choice itself lives in the store ("FirstStricker", "SecondStricker", "CurrentBowler").

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "match_state/player_detail.h"

namespace engine {
class Text;
class Image;
class Button;
class Node;
}  // namespace engine

// One slot. The name label's parent is the slot itself, with the background image and button.
struct TextAndImage {
  engine::Text* txt = nullptr;
  engine::Image* img = nullptr;  // role symbol
  int id = 0;
  engine::Text* styleTxt = nullptr;     // batting hand, optional
  engine::Image* skillValue = nullptr;  // batting skill bar, optional
};

class TeamDetail : public engine::Behaviour {
 public:
  static inline engine::Ref<TeamDetail> instance;

  static constexpr engine::Color kAvailable{1, 1, 1, 1};
  static constexpr engine::Color kOut{1, 0, 0, 1};
  static constexpr engine::Color kBowled{0, 1, 0, 1};
  static constexpr engine::Color kChosen{0.5f, 0.5f, 0.5f, 1};

  std::vector<TextAndImage> teamNameTxt;
  std::vector<PlayerDetail> playerDetails;
  std::string currentCountry = "India";
  std::string detailOf = "All";  // "Bowler" on the squad scene's bowling sheet

  void Register(engine::Messages& m) override;
  void Start() override;

  void SetDetail(const std::string& country);
  void OnClick(int id);
  void OnClickBowler(int id);
  void SelectYourSelfBatsMan();
  void SelectYourSelfBowler();
  engine::Routine SelectingBatsMan();
  engine::Routine SelectBowlerSelf();
  static std::string GetStyle(playingStyle playStyle);
  void DisableAllPrefabs();

  // The slot's own node, background and button (null when the slot has no label).
  engine::Node* SlotNode(int i) const;
  engine::Image* SlotBackground(int i) const;
  engine::Button* SlotButton(int i) const;

 private:
  void Fill(const std::string& country, bool mayClearBowled);
  // The choices of OnClick and OnClickBowler, for taps and for the computer's picks alike.
  void ChooseBatsman(int id);
  void ChooseBowler(int id);
  void SetSlotColor(int i, engine::Color c) const;
  void SetSlotText(int i, const std::string& s) const;
  // A slot turned off says `whyNot` when tapped.
  void SetSlotEnabled(int i, bool on, const std::string& whyNot = "") const;
  bool SlotPickable(int i) const;  // button enabled (and the slot shows a player)
  std::vector<int> ShownPickableSlots() const;
  int SlotCount() const;

  bool picking_ = false;  // a picking routine runs on this sheet
};
