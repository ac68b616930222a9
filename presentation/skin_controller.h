#pragma once
// Puts a team's kit on one player figure by swapping the materials of its eight kit parts.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class MeshRenderer;
}

class SkinController : public engine::Behaviour {
 public:
  engine::MeshRenderer* pant = nullptr;
  engine::MeshRenderer* shirt = nullptr;
  engine::MeshRenderer* shoes = nullptr;
  engine::MeshRenderer* helmet = nullptr;
  engine::MeshRenderer* gloves1 = nullptr;
  engine::MeshRenderer* gloves2 = nullptr;
  engine::MeshRenderer* glasses = nullptr;
  engine::MeshRenderer* pads = nullptr;
  std::string countryCode;
  bool addIt = false;

  // Where the kit parts hang under the figure, and the dress code each one asks the roster for.
  struct PartPath {
    engine::MeshRenderer* SkinController::*part;
    const char* childPath;
    const char* dressCode;
  };
  static constexpr int kPartCount = 8;
  static const PartPath kParts[kPartCount];

  void Register(engine::Messages& m) override;
  void SetDressOf(const std::string& countryName);
  // Takes the eight renderers from their child paths under this figure (a part that is missing
  // stays as it was). Figure builders call it once the body is in place.
  void AssignPartsFromChildren();
};
