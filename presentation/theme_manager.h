#pragma once
// Shows the dressing of the current stadium ("CurrentStadium") and its sky. The menu, squad and
// match controllers each hold a theme set and apply it through here.

#include <memory>
#include <vector>

namespace engine {
class Node;
struct Material;
}  // namespace engine

class ThemeManager {
 public:
  static void Apply(const std::vector<engine::Node*>& theme1Stuff,
                    const std::vector<engine::Node*>& theme2Stuff,
                    const std::vector<engine::Node*>& theme3Stuff,
                    const std::shared_ptr<engine::Material>& skyDay,
                    const std::shared_ptr<engine::Material>& skyNight);
};
