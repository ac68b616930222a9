/*
 * Fill reads the match history, writes one row per match and notes in `rowIds` which rows have a
 * replay. Choose then moves `selected` among those rows, and ShowChoice paints the result. The
 * buttons act on `selected`, and OnWatch and OnShare turn a row into a match id through `rowIds`
 * before asking for the replay. So Fill has to run before a button has anything to act on.
 */
#include "menu/records_page.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "match_state/match_replay_store.h"
#include "match_state/replay_request.h"
#include "match_state/scorecard.h"
#include "match_state/tournament_store.h"

namespace {

void Set(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// Any value other than 2 or 3 reads as EASY, 0 included.
std::string RecordsPage::DifficultyName(int difficulty) {
  return difficulty == 2 ? "MEDIUM" : difficulty == 3 ? "HARD" : "EASY";
}

std::string RecordsPage::ScoreText(const MatchRecord& m) {
  return std::to_string(m.yourTotal) + "/" + std::to_string(m.yourWickets);
}

void RecordsPage::Register(engine::Messages& m) {
  m.Add("OnWatch", &RecordsPage::OnWatch);
  m.Add("OnShare", &RecordsPage::OnShare);
  m.Add("OnWatchSelected", &RecordsPage::OnWatchSelected);
  m.Add("OnShareSelected", &RecordsPage::OnShareSelected);
  m.Add("OnRecordPrevious", &RecordsPage::OnRecordPrevious);
  m.Add("OnRecordNext", &RecordsPage::OnRecordNext);
}

// Rows without a replay are stepped over, and `selected` changes only on a hit. With rowIds {0,
// 41, 0, 17} and row 1 chosen, +1 passes row 2 and takes row 3; another +1 runs off the end and
// keeps row 3.
void RecordsPage::Choose(int step) {
  for (int i = selected + step; i >= 0 && static_cast<size_t>(i) < rowIds.size(); i += step)
    if (rowIds[static_cast<size_t>(i)] > 0) {
      selected = i;
      break;
    }
  ShowChoice();
}

// Every row is repainted, so the row chosen before loses its gold. With `selected` at -1 no row
// matches and all turn white.
void RecordsPage::ShowChoice() {
  constexpr engine::Color kChosen{1, 0.82f, 0.2f, 1};
  for (size_t i = 0; i < rows.size(); ++i)
    for (engine::Text* t : {rows[i].date, rows[i].teams, rows[i].overs, rows[i].difficulty,
                            rows[i].result, rows[i].score})
      if (t) t->color = static_cast<int>(i) == selected ? kChosen : engine::Color::White();
  for (engine::Node* b : {watchButton, shareButton, previousButton, nextButton})
    if (b) b->SetActive(selected >= 0);
}

void RecordsPage::OnShare(int row) {
  // The sign is tested before the cast, because `selected` may arrive here as -1. An id of 0 marks
  // a row without a replay.
  if (row < 0 || static_cast<size_t>(row) >= rowIds.size() || rowIds[static_cast<size_t>(row)] <= 0)
    return;
  ReplayRequest::Ask(ReplayRequest::Kind::Share, rowIds[static_cast<size_t>(row)]);
}

void RecordsPage::OnWatch(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rowIds.size() || rowIds[static_cast<size_t>(row)] <= 0)
    return;
  ReplayRequest::Ask(ReplayRequest::Kind::Watch, rowIds[static_cast<size_t>(row)]);
}

void RecordsPage::Fill() {
  // A damaged history shows nothing of itself (it is set aside when the next match begins).
  const MatchRecords::State state = MatchRecords::GetState();
  // In other states `recent` stays empty, and the page looks as it does with no matches.
  const bool usable = state == MatchRecords::State::Ready || state == MatchRecords::State::Newer;
  const std::vector<MatchRecord> recent =
      usable ? MatchRecords::Recent(kRows) : std::vector<MatchRecord>{};
  const bool any = !recent.empty();
  std::vector<long long> ids;
  for (const MatchRecord& m : recent) ids.push_back(m.id);
  const std::vector<long long> watchable = MatchReplayStore::WithReplay(ids);
  // Sized to the rows, not to the matches, so every row has an entry and no id survives from an
  // earlier Fill.
  rowIds.assign(rows.size(), 0);
  if (table) table->SetActive(any);
  if (noRecordsTxt) noRecordsTxt->node()->SetActive(!any);
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    // Rows past the end of the history get a null record and are blanked, which clears their
    // earlier text.
    const MatchRecord* m = i < recent.size() ? &recent[i] : nullptr;
    Set(row.date, m ? m->played.substr(0, 10) : "");
    Set(row.teams, m ? m->team + " v " + m->opponent : "");
    Set(row.overs, m ? std::to_string(m->overs) : "");
    Set(row.difficulty, m ? DifficultyName(m->difficulty) : "");
    Set(row.result, m ? (m->youWin ? "WON" : "LOST") : "");
    Set(row.score, m ? ScoreText(*m) : "");
    const bool watch =
        m && std::find(watchable.begin(), watchable.end(), m->id) != watchable.end();
    if (watch) rowIds[i] = m->id;
  }
  // The newest match with a replay is chosen first.
  selected = -1;
  // Starting from -1, the first row tried is 0. This runs before the early return so the buttons
  // are hidden for an empty history too.
  Choose(+1);
  if (!any) return;

  const MatchRecords::Bests bests = MatchRecords::GetBests();
  if (const auto& b = bests.highestScore)
    Set(highestScoreTxt, std::to_string(b->runs) + (b->notOut ? "*" : "") + " (" +
                             std::to_string(b->balls) + ")  " + FitName(b->name, nameChars) +
                             ", v " + b->against);
  else
    Set(highestScoreTxt, "-");
  if (const auto& b = bests.bestBowling)
    Set(bestBowlingTxt, std::to_string(b->wickets) + "-" + std::to_string(b->runs) + "  " +
                            FitName(b->name, nameChars) + ", v " + b->against);
  else
    Set(bestBowlingTxt, "-");
  if (const auto& b = bests.mostSixes)
    Set(mostSixesTxt, std::to_string(b->sixes) + "  " + b->team + " v " + b->against);
  else
    Set(mostSixesTxt, "-");
  // Wins and losses are indexed by the level itself, 1 to 3, the labels from 0.
  for (int d = 1; d <= 3; ++d)
    Set(difficultyTxt[static_cast<size_t>(d - 1)],
        DifficultyName(d) + "   won " + std::to_string(bests.wins[static_cast<size_t>(d)]) +
            ", lost " + std::to_string(bests.losses[static_cast<size_t>(d)]));
  Set(tournamentsWonTxt, "TOURNAMENTS WON   " + std::to_string(TournamentStore::TournamentsWon()));
}
