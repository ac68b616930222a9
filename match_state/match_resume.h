#pragma once
// Keeps the match in progress resumable across a closed tab or window. The counts of a match
// already live in the player's store (GameData); what lives only in memory (the innings, who is
// out, who has bowled, the over so far) is written beside them at each point the match can be
// picked up from: the preparation of a delivery, and a team sheet opening between deliveries.
// The title page offers CONTINUE while a point is kept; finishing the match or leaving it by
// HOME forgets it.

#include <string>
#include <string_view>

class MatchResume {
 public:
  MatchResume() = delete;

  static constexpr std::string_view kInProgress = "MatchInProgress";  // int, 1: a point is kept
  static constexpr std::string_view kScene = "ResumeScene";           // "Game" or "GameStart"
  static constexpr std::string_view kAction = "ResumeAction";         // the team sheet's action
  static constexpr std::string_view kInning = "ResumeInning";
  static constexpr std::string_view kOutPlayers = "ResumeOutPlayers";
  static constexpr std::string_view kBowledPlayers = "ResumeBowledPlayers";
  static constexpr std::string_view kOverCells = "ResumeOverCells";
  // 1 from a delivery's preparation until it is booked: its counts are given back on resume.
  static constexpr std::string_view kDeliveryPrepared = "DeliveryPrepared";
  // The counts the prepared delivery gives back to: "ball,balls,runs,wickets,...".
  static constexpr std::string_view kCounts = "ResumeCounts";

  // A delivery has just been prepared in the match scene: resume there.
  static void KeepDelivery();
  // The delivery is booked (or given back): nothing of it to give back any more.
  static void DeliveryBooked();
  // A team sheet between deliveries opened with `action` (one OtherPages::Start reads again).
  static void KeepTeamSheet(std::string_view action);
  // The match ended or was left: nothing to continue.
  static void Forget();

  static bool HasMatch();
  // Whether the kept point is in `scene` ("Game" or "GameStart").
  static bool KeptIn(std::string_view scene);
  // "INDIA 18/2 (1.3 OV)": the side batting now, its score and overs, for the title page.
  static std::string ScoreLine();
  // Puts the kept point back (innings, the memory-only lists, a prepared delivery's counts
  // given back) and returns the scene to load, with OtherPages::action set for a team sheet.
  static std::string Restore();

  // A delivery prepared and not bowled gives back what its preparation counted, so that the next
  // preparation brings the counts to where they stood (a ball bowled again after a no ball too).
  static void GiveBackPreparedDelivery();
};
