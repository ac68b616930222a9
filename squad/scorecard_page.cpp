/*
 * Shows the latest match record as a scorecard overlay with three views. Open fetches the record,
 * turns it into a Scorecard and passes it to Show, which fills all three views at once; ShowView
 * then only switches which one is visible. The labels and rows are supplied from outside and
 * reused, so each fill also blanks or hides those it does not need. OtherPages asks IsOpen so that
 * taps on the overlay do not leave the result page.
 */
#include "squad/scorecard_page.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_state/match_records.h"
#include "presentation/music_controller.h"

namespace {

void Set(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void Click() {
  if (MusicController* music = MusicController::instance.get()) music->ButtonClip();
}

}  // namespace

void ScorecardPage::Register(engine::Messages& m) {
  m.Add("Open", &ScorecardPage::Open);
  m.Add("Close", &ScorecardPage::Close);
  m.Add("ShowView", &ScorecardPage::ShowView);
}

// Testing IsOpen first leaves the back key alone while the overlay is shut.
void ScorecardPage::Update() {
  if (IsOpen() && engine::Input::GetBackKeyDown()) Close();
}

bool ScorecardPage::IsOpen() const {
  return page && page->activeSelf();
}

void ScorecardPage::Open() {
  Click();
  if (page) page->SetActive(true);
  std::optional<MatchRecord> match = MatchRecords::Latest();
  // A record without a single delivery counts as no record, so an empty card is never built from
  // it.
  const bool any = match && !match->deliveries.empty();
  if (noRecordsTxt) noRecordsTxt->node()->SetActive(!any);
  if (any) Show(MakeScorecard(*match));
  ShowView(kCard);
  // Must follow ShowView, which has just switched the card view on; without this the unfilled card
  // would show behind the notice.
  if (!any)
    for (engine::Node* v : views)
      if (v) v->SetActive(false);
}

void ScorecardPage::Close() {
  Click();
  if (page) page->SetActive(false);
}

void ScorecardPage::ShowView(int view) {
  // Out-of-range values are pulled to the nearest view, so 5 gives 2, the worm, and -1 gives the
  // card.
  view_ = std::clamp(view, 0, 2);
  for (int i = 0; i < 3; ++i) {
    if (views[static_cast<size_t>(i)]) views[static_cast<size_t>(i)]->SetActive(i == view_);
    if (engine::Node* tab = tabs[static_cast<size_t>(i)])
      if (auto* image = tab->GetComponent<engine::Image>())
        image->color = i == view_ ? engine::Color::Hex(0xf0a020) : engine::Color::Hex(0x1a3a70);
  }
}

void ScorecardPage::Show(const Scorecard& card) {
  std::string line = card.team + " v " + card.opponent + ", " + std::to_string(card.overs) +
                     (card.overs == 1 ? " over" : " overs");
  if (card.finished) line += ": " + card.ResultText();
  Set(matchTxt, line);
  size_t rows = 2;  // both columns alike, so their bowling lines meet
  for (const Scorecard::Innings& in : card.innings) rows = std::max(rows, in.batsmen.size());
  for (int i = 0; i < 2; ++i) {
    InningsView& v = innings[static_cast<size_t>(i)];
    ShowInnings(v, card.innings[static_cast<size_t>(i)]);
    // Compared before subtracting because sizes are unsigned and would wrap. With innings of 4 and
    // 7 batsmen, `rows` is 7; on an 11-row table 4 rows are unused, and at a height of 21 both
    // lower blocks move up 84 units. The offset is assigned, not added, so showing another card
    // does not pile it up.
    const size_t unused = v.batting.size() > rows ? v.batting.size() - rows : 0;
    if (v.lower) v.lower->localPosition.y = rowHeight * static_cast<float>(unused);
  }
  ShowWagonWheel(card);
  ShowWorm(card);
}

// Writes to every row the scene provides, with empty text past the end of the data, so nothing of
// an earlier card remains. Players beyond the number of rows are not shown.
void ScorecardPage::ShowInnings(InningsView& v, const Scorecard::Innings& in) {
  Set(v.title, in.batting + "  " + std::to_string(in.total) + "/" + std::to_string(in.wickets) +
                   "  (" + OversText(in.balls) + " overs)");
  for (size_t r = 0; r < v.batting.size(); ++r) {
    BattingRow& row = v.batting[r];
    const bool has = r < in.batsmen.size();
    // Null for an unused row; each use below is guarded by `has`.
    const Scorecard::Batting* b = has ? &in.batsmen[r] : nullptr;
    Set(row.name, has ? FitName(b->name, nameChars) : "");
    Set(row.howOut, has ? HowOutText(*b, howOutChars) : "");
    Set(row.runs, has ? std::to_string(b->runs) : "");
    Set(row.balls, has ? std::to_string(b->balls) : "");
    Set(row.fours, has ? std::to_string(b->fours) : "");
    Set(row.sixes, has ? std::to_string(b->sixes) : "");
    Set(row.strikeRate, has ? StrikeRateText(b->runs, b->balls) : "");
  }
  Set(v.extras, "Extras " + std::to_string(in.extras) + " (nb " + std::to_string(in.noBalls) +
                    ")     Total " + std::to_string(in.total) + "/" + std::to_string(in.wickets) +
                    " (" + OversText(in.balls) + " overs)");
  std::string fow = "Fall of wickets:";
  for (const Scorecard::FallOfWicket& w : in.fallOfWickets)
    fow += "  " + std::to_string(w.wicket) + "-" + std::to_string(w.score) + " (" +
           FitName(w.batsman, nameChars) + ", " + OversText(w.balls) + ")";
  // "none" is written only for an innings that was played; one that has not started keeps the bare
  // heading.
  if (in.fallOfWickets.empty()) fow += in.played ? "  none" : "";
  Set(v.fallOfWickets, fow);
  for (size_t r = 0; r < v.bowling.size(); ++r) {
    BowlingRow& row = v.bowling[r];
    const bool has = r < in.bowlers.size();
    const Scorecard::Bowling* b = has ? &in.bowlers[r] : nullptr;
    Set(row.name, has ? FitName(b->name, nameChars) : "");
    Set(row.overs, has ? OversText(b->balls) : "");
    Set(row.runs, has ? std::to_string(b->runs) : "");
    Set(row.wickets, has ? std::to_string(b->wickets) : "");
    Set(row.noBalls, has ? std::to_string(b->noBalls) : "");
    Set(row.economy, has ? EconomyText(b->runs, b->balls) : "");
  }
}

void ScorecardPage::ShowWagonWheel(const Scorecard& card) {
  const Scorecard::Innings& yours = card.YourInnings();
  Set(wagonWheelTitle, "WAGON WHEEL: " + yours.batting + "  " + std::to_string(yours.total) + "/" +
                           std::to_string(yours.wickets));
  const int runs[4] = {1, 2, 4, 6};
  const char* words[4] = {"1 run", "2 runs", "Four", "Six"};
  for (int i = 0; i < 4; ++i) {
    int count = 0;
    // Only exact values are counted, so a shot for 3 appears in none of the four labels, though
    // the painter still receives it.
    for (const Scorecard::Shot& s : yours.shots)
      if (s.runs == runs[i]) ++count;
    Set(wagonWheelCounts[static_cast<size_t>(i)],
        std::string(words[i]) + ": " + std::to_string(count));
  }
  if (wagonWheel && wagonWheel->texture && paintWagonWheel)
    paintWagonWheel(*wagonWheel->texture, yours.shots);
}

void ScorecardPage::ShowWorm(const Scorecard& card) {
  for (int i = 0; i < 2; ++i) {
    const Scorecard::Innings& in = card.innings[static_cast<size_t>(i)];
    Set(wormLegend[static_cast<size_t>(i)], in.batting + " " + std::to_string(in.total) + "/" +
                                                std::to_string(in.wickets));
  }
  // One more than the first innings total, so 150 gives "Target 151". It stays blank until the
  // second innings has been played.
  Set(wormTarget, card.innings[1].played
                      ? "Target " + std::to_string(card.innings[0].total + 1)
                      : "");
  if (worm && worm->texture && paintWorm) paintWorm(*worm->texture, card);
  // The marks sit where the painter draws its grid: the plot is the whole picture.
  auto* rect = worm ? worm->node()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::Vec2 size = rect->size;
  const WormScale scale = WormScaleOf(card);
  for (size_t i = 0; i < wormRunMarks.size(); ++i) {
    engine::Text* t = wormRunMarks[i];
    // Marks stand at multiples of the step, and those above the top of the scale are hidden rather
    // than left with old text.
    const int runs = static_cast<int>(i) * scale.step;
    const bool shown = runs <= scale.top;
    t->node()->SetActive(shown);
    if (!shown) continue;
    t->text = std::to_string(runs);
    // Positions count from the centre of the plot. On a height of 200 with a top of 80, the mark
    // for 20 runs sits at -100 + 200 * 20 / 80 = -50. The float size comes first in the product,
    // which keeps the division from truncating.
    t->node()->localPosition.y = -size.y / 2 + size.y * runs / scale.top;
  }
  const int step = WormOverStep(card.overs);
  for (size_t i = 0; i < wormOverMarks.size(); ++i) {
    engine::Text* t = wormOverMarks[i];
    const int over = static_cast<int>(i) * step;
    const bool shown = over <= card.overs;
    t->node()->SetActive(shown);
    if (!shown) continue;
    t->text = std::to_string(over);
    // The same mapping from left to right: on a width of 300 with 10 overs, over 6 sits at -150 +
    // 180 = 30. The floor of 1 avoids dividing by zero when a card has no overs.
    t->node()->localPosition.x = -size.x / 2 + size.x * over / std::max(1, card.overs);
  }
}
