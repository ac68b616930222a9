#pragma once
// The stands' crowd in the match: seated, swaying and waving, each stand on its own beat; on
// its feet, arms up, stand after stand, while the umpire signals a four, a six or a wicket (one
// of the `cues` is showing) and a moment after. Driven by game time and each stand's place
// alone, never by the match's random generator, so a seeded match plays as it always did.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Node;
struct Material;
}  // namespace engine

class CrowdCheer : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Material>> sheets;  // a stand's crowd each
  std::vector<engine::Node*> cues;                        // the umpire's signals' effects
  int columns = 4, rows = 2;       // the sheet: seated frames first, then standing ones
  float swaySeconds = 0.45f;       // a frame of the seated sway
  float cheerSeconds = 0.14f;      // a frame of the cheer
  float standDelay = 0.12f;        // the next stand rises this much later
  float holdSeconds = 1.5f;        // on their feet after the signal ends
  int standsPerRing = 6;           // sheets are given a ring of stands at a time

  void Update() override;
  // The frame stand `stand` shows `sinceCue` seconds after a signal began (< 0: none lately).
  int FrameOf(int stand, double time, double sinceCue) const;

 private:
  double cue_began_ = -1, cue_ended_ = -1;
};
