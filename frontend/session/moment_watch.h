#pragma once
// Finds a named moment of a run as it is played, so that a picture is taken at what happens
// rather than at a second of game time that the next change of pacing moves
// (`--screenshot-when`). It watches the game from outside, read-only, after every step:
//
// - a clip's event: every message a clip sends a figure by name ("OnThrowBall" the release,
//   "OnHit" the bat's contact, "ThrowBall" a fielder's or the keeper's throw, "Catch",
//   "Picked", "OnSixHalfWay" ...), at the game time it is sent;
// - a page coming into view: the menu's pages by their own names ("Title", "Menu",
//   "TeamSelection", "StadiumSelection", "PlayerStat", "Toss"), the squad scene's "Preview",
//   "TeamSheet", "Loading" and "Result", and in the match "ForceBar" while the player's force
//   bar runs, else "Bowling" or "Batting" by the player's side, at the first frame it shows;
// - a delivery ending, read from the match records as the trace is: "delivery" each one,
//   "over" the sixth legal ball of an over, "wicket", "noball", "four", "six".
//
// The moment is the Nth of its name counted from the start of the run, only those on the page
// `where` (or, for a clip event, sent to a figure whose name starts with it: "Fielder") when
// given; the picture is due `after` seconds of game time later.

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/options.h"

namespace frontend::session {

class MomentWatch {
 public:
  // `recorder` (the run's, stepped before this watch) gives the deliveries; without it the
  // delivery words never come.
  MomentWatch(engine::Engine& engine, Moment moment, const MatchRecorder* recorder);
  ~MomentWatch();
  MomentWatch(const MomentWatch&) = delete;
  MomentWatch& operator=(const MomentWatch&) = delete;

  // Looks at what the step just taken left.
  void AfterStep();

  // Game time of the picture, once the moment has come.
  std::optional<double> due() const { return due_; }
  // Times the moment's name has happened so far (counting stops at the moment).
  int seen() const { return seen_; }

  // The page on screen now, by the names above ("" between pages).
  static std::string PageNow();

 private:
  void Happened(const std::string& name, double time, const std::string& figure = "");

  engine::Engine& engine_;
  Moment moment_;
  const MatchRecorder* recorder_;
  int seen_ = 0;
  std::optional<double> due_;
  std::string page_;
  size_t deliveries_ = 0;  // of the recorder's current match, looked at
  int matches_ = 0;        // the recorder's completed matches when last looked
};

}  // namespace frontend::session
