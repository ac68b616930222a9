#include "match/replay_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "match/delivery_track.h"

namespace replay_words {

namespace {
std::string Metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(m));
  return text;
}
}  // namespace

double TimingError(const DeliveryTrack& track, bool& known) {
  known = false;
  if (track.contactAt < 0 || !track.zoneSeen) return 0;
  const float middle = (track.zoneFromZ + track.zoneToZ) / 2;
  // Past the middle by the contact: late by the time since it was there.
  if (std::optional<double> there = track.FirstTimeAtDepth(middle); there && *there <= track.contactAt) {
    known = true;
    return track.contactAt - *there;
  }
  // Short of it: early by the time it still needed at its pace then (toward the batsman is +z).
  const float along = track.velocityAtContact.z;
  if (along < 1e-3f) return 0;
  known = true;
  return (track.atContact.z - middle) / along;
}

std::string TimingWords(double error) {
  // Rounded as shown, so a word never says "0.00 s late".
  const double hundredths = std::round(std::fabs(error) * 100);
  if (hundredths < 1) return "on time";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s %s", hundredths / 100, error > 0 ? "late" : "early");
  return text;
}

std::string StumpsWords(engine::Vec3 at, bool hit, const Stumps& s) {
  if (hit) return "HITTING";
  const float wide = std::fabs(at.x) - (s.halfWidth + s.ballRadius);
  const float over = at.y - (s.height + s.ballRadius);
  if (over > 0 && over >= wide) return "MISSING: " + Metres(over) + " over the top";
  const float by = std::max(0.0f, wide);
  return "MISSING: " + Metres(by) + (at.x < 0 ? " outside off" : " down leg");
}

std::string MarkWords(float across) {
  if (std::fabs(across) < 0.1f) return "MARK ON THE LINE";
  return "MARK " + Metres(std::fabs(across)) + (across > 0 ? " TO LEG" : " TO OFF");
}

}  // namespace replay_words
