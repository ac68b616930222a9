/*
 * Builds, for each team name, six figures under the team's own node and hides them as soon as they
 * are made. Each per-team component keeps the skin controllers of its figures, and the gallery
 * keeps those components in the order of the names passed in. An empty list gives a gallery with
 * no sets.
 */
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

SkinController* Shown(engine::Engine& e, const std::string& name, Node* parent, Vec3 place,
                      Vec3 facing, FigureKind kind, bool withBall = false) {
  Figure f = MakeFigure(e, name, parent, place, facing, kind);
  // The ball is a child of the hand, so its offset is in the hand's frame and it moves with the
  // arm.
  if (withBall) {
    // The bowler's ball in his right hand tells the roles apart at a glance.
    Node* ball = e.CreateNode("Ball", f.rightHand);
    ball->localPosition = {0, -0.08f, 0.03f};
    ball->localScale = Vec3::One() * 0.075f;
    ball->AddComponent<engine::MeshRenderer>(
        engine::Primitive::Sphere, engine::Material::Colored("Ball", engine::Color::Hex(0xb01818)));
  }
  f.root->SetActive(false);
  return f.skin;
}

}  // namespace

TeamPrefabManager* MakeTeamPrefabGallery(engine::Engine& e, Node* parent,
                                         const std::vector<std::string>& teams, Vec3 place,
                                         Vec3 facing) {
  Node* root = e.CreateNode("TeamPrefabManager", parent);
  root->localPosition = place;
  auto* gallery = root->AddComponent<TeamPrefabManager>();
  for (const std::string& team : teams) {
    Node* setNode = e.CreateNode(team, root);
    auto* set = setNode->AddComponent<TeamPrefabs>();
    set->countryName = team;
    // The first four figures share one spot and would overlap if shown together; the two
    // fielder-bowlers stand 1.2 to either side of it, so they fit next to each other.
    set->batsMan = Shown(e, "BatsMan", setNode, {}, facing, FigureKind::Batsman);
    set->bowler = Shown(e, "Bowler", setNode, {}, facing, FigureKind::Bowler, true);
    set->keeper = Shown(e, "Keeper", setNode, {}, facing, FigureKind::Keeper);
    // Built as a second batsman; the ball in his hand is what sets him apart from the first.
    set->batsMan2 = Shown(e, "BatsMan2", setNode, {}, facing, FigureKind::Batsman, true);
    set->fielderbowler = Shown(e, "FielderBowler", setNode, {-1.2f, 0, 0}, facing, FigureKind::Fielder);
    set->fielderbowler2 = Shown(e, "FielderBowler2", setNode, {1.2f, 0, 0}, facing, FigureKind::Fielder);
    gallery->teamPrefabs.push_back(set);
  }
  return gallery;
}

}  // namespace content::prefabs
