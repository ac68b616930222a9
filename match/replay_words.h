#pragma once
// What the instant replay says of the last ball, as pure functions of the recorded flight: the
// shot's timing ("0.08 s late"), the stumps ("HITTING" or how far it missed them) and where the
// batsman's mark stood against the ball's line.

#include <string>

#include "engine/math/vec3.h"

struct DeliveryTrack;

namespace replay_words {

// The batsman's stumps as the ball meets them: half their width, their height (world units),
// and the ball's radius, which widens both (a ball that grazes them hits them).
struct Stumps {
  float halfWidth = 0.115f, height = 0.72f, ballRadius = 0.06f;
};

// Seconds the contact came after the moment the shot meets the ball (the ball at its zone's
// middle along the pitch): above 0 late, below 0 early. Late: since the recorded flight passed
// the middle; early: the time the ball still needed at its pace at the contact. `known` false
// when the shot never came (no swipe, or no zone seen).
double TimingError(const DeliveryTrack& track, bool& known);

// "0.08 s late", "0.03 s early", "on time" (within half a hundredth).
std::string TimingWords(double error);

// "HITTING", or "MISSING: 0.21 m outside off" / "down leg" / "over the top", by the nearest
// edge of the stumps (`at` is the ball's centre in their plane, x across with off side below 0,
// y up from the ground, the stumps' middle at x = 0). A ball just clear of every edge misses by
// "0.00 m". `hit` says the ball touched them, whatever the point shows.
std::string StumpsWords(engine::Vec3 at, bool hit, const Stumps& stumps);

// "MARK ON THE LINE" within 0.1 m, else "MARK 0.40 m TO LEG" / "TO OFF" of the ball's line:
// `across` = where his shot was aimed (the zone's middle, world x) minus where the ball was.
std::string MarkWords(float across);

}  // namespace replay_words
