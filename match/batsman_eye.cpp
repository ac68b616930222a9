/*
 * Works out how far the computer's batsman may misread a ball and how fast his clip must run to
 * meet it; both are pure functions of their arguments.
 */
#include "match/batsman_eye.h"

#include <algorithm>
#include <cmath>

namespace batsman_eye {
namespace {

int Index(int difficulty) {
  return (difficulty == 1 || difficulty == 3) ? difficulty - 1 : 1;
}

}  // namespace

float MisjudgeSpread(int difficulty, std::optional<float> lastFlight, std::optional<float> flight,
                     float arrival) {
  const int d = Index(difficulty);
  float change = kUnseenChange;
  if (lastFlight && flight && arrival > 0) change = std::fabs(*flight - *lastFlight) / arrival;
  // At medium, a change of 0.25 gives 0.31 + 1.7 * (0.25 - 0.12) = 0.531.
  return kSetSpread[d] + kSurprise[d] * std::max(std::min(change, kMostChange) - kSameBall, 0.0f);
}

float Tempo(float clipLead, float playedSeconds) {
  const float until = std::max(playedSeconds - kClipStartLag, 0.01f);
  return std::clamp(clipLead / until, kSlowestTempo, kFastestTempo);
}

}  // namespace batsman_eye
