#pragma once
// How the computer's batsman meets the ball. He makes up his mind when the ball is a fixed
// distance from his stumps (the needle's moment), whatever its pace, so he cannot simply wait for
// it: he reads from the bowler's hand when it will reach his hit zone and plays his shot at the
// tempo that brings the zone to it then (the shot clip played slower or quicker). His read is as
// good as the ball is familiar: the delivery he has just faced again he judges within a little;
// a new pace or length he may misjudge by more, enough to be early or late and, on the stumps,
// bowled. So a bowler who repeats one ball gets it played, and one who varies it gets wickets.

#include <optional>

namespace batsman_eye {

// Fraction of the ball's time to his zone either way by which he may misjudge it (his error is
// drawn evenly within it); he meets the ball while the error stays within about 0.35, the part
// of the time to the zone that the zone's depth takes. `lastFlight`: seconds from the hand to his
// stumps of the ball before this one in the innings (none: the first);
// `flight`: this ball's (none: unknown, as new); `arrival`: seconds from his choice to his zone.
// The change between the two balls counts as a fraction of `arrival`: what he would be early or
// late by if he played this ball as the last. `difficulty` 1 to 3, others as MEDIUM.
float MisjudgeSpread(int difficulty, std::optional<float> lastFlight, std::optional<float> flight,
                     float arrival);

// The tuned numbers (docs/TUNING-HISTORY.md, "The computer's batsman"), one line each: unit,
// usual value, what breaks if it moves.
// Misjudgement of a ball like the last, fraction of his time, easy/medium/hard (about 0.31):
// above the zone's 0.35, and one ball repeated bowls him again; lower, it is met every time.
inline constexpr float kSetSpread[3] = {0.32f, 0.31f, 0.30f};
// Misjudgement added per unit of change, easy/medium/hard (about 1.7): what varying pace and
// length earns; lower, and mixing bowls no better than repeating, higher and every change bowls.
inline constexpr float kSurprise[3] = {2.2f, 1.7f, 1.6f};
// Change that still counts as the same ball, fraction of his time (0.12): the bar stops a step
// either side of where it was meant to; lower, and one ball repeated is misread as new.
inline constexpr float kSameBall = 0.12f;
// The change the first ball of an innings counts as (0.25): his sighter; higher, and a short
// match's opening balls are a lottery.
inline constexpr float kUnseenChange = 0.25f;
// Largest change that adds to the misjudgement (0.5): beyond it a ball is simply new; without
// it a slower ball after a yorker would bowl him nearly every time.
inline constexpr float kMostChange = 0.5f;
// Seconds from the choice to the clip's first step: the trigger is taken in the animator's step of
// the choice's frame and the clip advances from the next.
inline constexpr float kClipStartLag = 1.0f / 60.0f;
// Tempo range, times the clip's own speed: 0.25 (a swing four times slower, for the slowest ball)
// to 3 (for the quickest, which reaches him in a third of the time the clip takes to its zone).
inline constexpr float kFastestTempo = 3.0f, kSlowestTempo = 0.25f;

// Clip seconds by which the step that reaches a quick swing's zone opening passes it.
inline constexpr float kPastTheOpening = 0.001f;
// Speed of the clip while the zone is open (0.5): its 0.02 s of clip then lasts 0.04 s, two
// physics steps, so the zone is always seen; quicker, and a well-read ball can slip through it.
inline constexpr float kZoneOpenTempo = 0.5f;

// The animator speed that opens the shot's zone `playedSeconds` from now, for a clip that opens
// it `clipLead` seconds after it starts; the clip starts a frame after the choice.
float Tempo(float clipLead, float playedSeconds);

}  // namespace batsman_eye
