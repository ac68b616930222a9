#include "content/prefabs/team_prefabs.h"

#include "content/prefabs/player_figure.h"
#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "presentation/skin_controller.h"
#include "presentation/team_prefab_manager.h"
#include "presentation/team_prefabs.h"

namespace content::prefabs {

using engine::Node;
using engine::Vec3;

namespace {

// Something in the figure's hands tells the roles apart at a glance.
void Hold(engine::Engine& e, SkinController* figure, const char* name, Vec3 at, Vec3 size,
          engine::Primitive p, engine::Color c) {
  Node* n = e.CreateNode(name, figure->node());
  n->localPosition = at;
  n->localScale = size;
  n->AddComponent<engine::MeshRenderer>(p, engine::Material::Colored(name, c));
}

SkinController* Figure(engine::Engine& e, const std::string& name, Node* parent, Vec3 place,
                       Vec3 facing) {
  SkinController* figure = MakePlayerFigure(e, name, parent, place, facing);
  figure->node()->SetActive(false);
  return figure;
}

}  // namespace

TeamPrefabManager* MakeTeamPrefabGallery(engine::Engine& e, Node* parent,
                                         const std::vector<std::string>& teams, Vec3 place,
                                         Vec3 facing) {
  Node* root = e.CreateNode("TeamPrefabManager", parent);
  root->localPosition = place;
  auto* gallery = root->AddComponent<TeamPrefabManager>();
  const engine::Color bat = engine::Color::Hex(0xe0c080), ball = engine::Color::Hex(0xb01818);
  for (const std::string& team : teams) {
    Node* setNode = e.CreateNode(team, root);
    auto* set = setNode->AddComponent<TeamPrefabs>();
    set->countryName = team;
    set->batsMan = Figure(e, "BatsMan", setNode, {}, facing);
    Hold(e, set->batsMan, "Bat", {-0.45f, 0.5f, 0.2f}, {0.1f, 0.45f, 0.04f}, engine::Primitive::Box,
         bat);
    set->bowler = Figure(e, "Bowler", setNode, {}, facing);
    Hold(e, set->bowler, "Ball", {0.4f, 1.1f, 0.2f}, engine::Vec3::One() * 0.12f,
         engine::Primitive::Sphere, ball);
    set->keeper = Figure(e, "Keeper", setNode, {}, facing);
    Hold(e, set->keeper, "KeeperGloves", {0, 1.0f, 0.3f}, {0.5f, 0.16f, 0.12f},
         engine::Primitive::Box, engine::Color::Hex(0xf0f0f0));
    set->batsMan2 = Figure(e, "BatsMan2", setNode, {}, facing);
    Hold(e, set->batsMan2, "Bat", {-0.45f, 0.5f, 0.2f}, {0.1f, 0.45f, 0.04f},
         engine::Primitive::Box, bat);
    Hold(e, set->batsMan2, "Ball", {0.4f, 1.1f, 0.2f}, engine::Vec3::One() * 0.12f,
         engine::Primitive::Sphere, ball);
    set->fielderbowler = Figure(e, "FielderBowler", setNode, {-1.2f, 0, 0}, facing);
    set->fielderbowler2 = Figure(e, "FielderBowler2", setNode, {1.2f, 0, 0}, facing);
    gallery->teamPrefabs.push_back(set);
  }
  return gallery;
}

}  // namespace content::prefabs
