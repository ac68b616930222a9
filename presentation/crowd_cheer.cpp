/*
 * Picks one frame of a sprite sheet for each stand and shows it by moving the texture offset.
 * Update keeps when the signal began and ended; FrameOf turns that time and the stand's index into
 * a frame.
 */
#include "presentation/crowd_cheer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"

int CrowdCheer::FrameOf(int stand, double time, double sinceCue) const {
  const int half = columns * rows / 2;
  if (half <= 0) return 0;
  // Each stand its own beat, from its place in the ring.
  if (standsPerRing > 0) stand %= standsPerRing;
  const double beat = 0.37 * stand;
  // With no signal the time is -1, below even stand 0's delay of 0, so all sit.
  const bool up = sinceCue >= standDelay * stand;
  const double step = up ? cheerSeconds : swaySeconds;
  const int frame = static_cast<int>(std::floor(time / step + beat * 4)) % half;
  return up ? half + frame : frame;
}

void CrowdCheer::Update() {
  const double now = engine().time();
  bool showing = false;
  for (engine::Node* cue : cues)
    if (cue && cue->activeSelf()) showing = true;
  if (showing && cue_began_ < 0) cue_began_ = now;
  if (!showing && cue_began_ >= 0 && cue_ended_ < 0) cue_ended_ = now;
  if (cue_ended_ >= 0 && now - cue_ended_ > holdSeconds) cue_began_ = cue_ended_ = -1;
  // A signal returning within the hold keeps its old beginning, so the stands stay up.
  if (showing) cue_ended_ = -1;
  const double since = cue_began_ >= 0 ? now - cue_began_ : -1;
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (!sheets[i]) continue;
    const int frame = FrameOf(static_cast<int>(i), now, since);
    const float col = static_cast<float>(frame % columns), row = static_cast<float>(frame / columns);
    // Frame 5 of a 4 by 2 sheet is column 1, row 1: offset (0.25, 0).
    sheets[i]->textureOffset = {col / static_cast<float>(columns), 1 - (row + 1) / static_cast<float>(rows)};
  }
}
