#pragma once
// A replay the player asked for on a page (WATCH or SHARE on the records page, HIGHLIGHTS on
// the result page), taken by the front end between frames: the pages below it cannot start one themselves,
// since a replay sets the whole game back to where its match began.

struct ReplayRequest {
  enum class Kind { None, Watch, Highlights, Share };

  static inline Kind kind = Kind::None;
  static inline long long matchId = 0;  // the records' match; 0 for the match just played
  // Set by the front end as a replay ends: the menu opens its records page when it next loads.
  static inline bool backToRecords = false;

  static void Ask(Kind k, long long id) {
    kind = k;
    matchId = id;
  }
  static bool Pending() { return kind != Kind::None; }
  static void Clear() {
    kind = Kind::None;
    matchId = 0;
  }
};
