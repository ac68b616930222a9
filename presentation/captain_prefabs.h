#pragma once
// A captain model set: where the game shows a team's captain as a 3D figure (the match
// preview, the result page), one entry per team. Several entries may share one figure.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Node;
}

struct CaptainList {
  std::string countryName;
  engine::Node* captain = nullptr;  // the figure; carries a SkinController
};

class CaptainPrefabs : public engine::Behaviour {
 public:
  std::vector<CaptainList> captains;

  void Register(engine::Messages& m) override;
  // Shows and dresses the figure of every entry of the team named exactly `countryName`;
  // figures of other teams stay as they are.
  void ShowCaptain(const std::string& countryName);
};
