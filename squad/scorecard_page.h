#pragma once
// The scorecard of the match just played, opened from the result page over everything else:
// both innings' batting and bowling, the wagon wheel of the player's innings and the run-rate
// worm of both. It reads the match records; with none it says "NO RECORDS". The back key or
// its close button shuts it, and the result page's claim flow goes on as before.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "match_state/scorecard.h"

namespace engine {
class Node;
class RawImage;
class Text;
}  // namespace engine

class ScorecardPage : public engine::Behaviour {
 public:
  enum View { kCard = 0, kWagonWheel = 1, kWorm = 2 };

  struct BattingRow {
    engine::Text *name = nullptr, *howOut = nullptr, *runs = nullptr, *balls = nullptr,
                 *fours = nullptr, *sixes = nullptr, *strikeRate = nullptr;
  };
  struct BowlingRow {
    engine::Text *name = nullptr, *overs = nullptr, *runs = nullptr, *wickets = nullptr,
                 *noBalls = nullptr, *economy = nullptr;
  };
  struct InningsView {
    engine::Text* title = nullptr;
    std::vector<BattingRow> batting;
    // Extras, fall of wickets and bowling, moved up under the last batsman who came in.
    engine::Node* lower = nullptr;
    engine::Text* extras = nullptr;
    engine::Text* fallOfWickets = nullptr;
    std::vector<BowlingRow> bowling;
  };

  engine::Node* page = nullptr;  // the whole overlay; inactive while shut
  std::array<engine::Node*, 3> views{};
  std::array<engine::Node*, 3> tabs{};  // the tab buttons, lit for the view shown
  engine::Text* matchTxt = nullptr;     // teams, overs, result
  engine::Text* noRecordsTxt = nullptr;
  std::array<InningsView, 2> innings;
  // Characters that fit the name and the how-out columns at their font size.
  int nameChars = 18, howOutChars = 28;
  float rowHeight = 21;  // canvas units between two batting rows

  engine::RawImage* wagonWheel = nullptr;
  engine::Text* wagonWheelTitle = nullptr;
  std::array<engine::Text*, 4> wagonWheelCounts{};  // singles, twos, fours, sixes
  engine::RawImage* worm = nullptr;
  std::array<engine::Text*, 2> wormLegend{};
  engine::Text* wormTarget = nullptr;
  std::vector<engine::Text*> wormRunMarks;   // beside the plot, bottom to top
  std::vector<engine::Text*> wormOverMarks;  // under it, left to right
  // Set by the scene: the art that paints the two pictures.
  std::function<void(engine::Texture&, const std::vector<Scorecard::Shot>&)> paintWagonWheel;
  std::function<void(engine::Texture&, const Scorecard&)> paintWorm;

  void Register(engine::Messages& m) override;
  void Update() override;

  void Open();
  void Close();
  void ShowView(int view);
  bool IsOpen() const;
  int currentView() const { return view_; }

  // Fills every label and picture from `card`.
  void Show(const Scorecard& card);

 private:
  void ShowInnings(InningsView& v, const Scorecard::Innings& in);
  void ShowWagonWheel(const Scorecard& card);
  void ShowWorm(const Scorecard& card);
  int view_ = kCard;
};
