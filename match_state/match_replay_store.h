#pragma once
// Where each recorded match's replay is kept: a table of its own in the player's store file,
// beside the match records (`match_replay`, one row a match, keyed by the records' match id),
// with its own version (`match_replay_version`). A recording is the text of a replay; what it
// holds is the session's business (frontend/session/replay_recording.h).
//
// Like the records it never stops the game: tables in another shape or of another version are
// left alone and read as holding nothing, and every operation is a no-op without a database.

#include <optional>
#include <string>
#include <vector>

class MatchReplayStore {
 public:
  MatchReplayStore() = delete;

  static constexpr int kSchemaVersion = 1;
  // Replays are kept for the newest matches only, as the deliveries are.
  static constexpr int kKept = 50;
  // The last daily challenge played, which is no match of the records, is kept under this id
  // (no match has it), beside them.
  static constexpr long long kDailyChallenge = 0;

  // Keeps `recording` as the replay of match `matchId` (replacing one it had); false when the
  // store cannot take it.
  static bool Save(long long matchId, const std::string& recording);
  // The replay of match `matchId`; none when it has none or the table is not this game's.
  static std::optional<std::string> Load(long long matchId);
  // The matches, of those given, that have a replay.
  static std::vector<long long> WithReplay(const std::vector<long long>& matchIds);
};
