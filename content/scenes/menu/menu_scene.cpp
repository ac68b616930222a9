/*
 * Assembles the whole menu scene: the roster save, the Menu controller, the 3D view and the canvas
 * pages. Menu is created before the view and the pages because their builders write their nodes,
 * labels and cameras straight into its fields. The roster's team names feed the gallery of figures
 * in the 3D view. The canvas is filled from the background up to the toast, and all of it happens
 * between BeginBuild and EndBuild.
 */
#include "content/scenes/menu/menu_scene.h"

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "content/prefabs/building_blocks.h"
#include "content/prefabs/music_controller_prefab.h"
#include "content/prefabs/player_figure.h"
#include "content/prefabs/stadium_dressing.h"
#include "content/prefabs/team_prefabs.h"
#include "content/game_links.h"
#include "content/roster/game_save_builder.h"
#include "content/scenes/pop_up_panel.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "match_state/game_save.h"
#include "menu/menu.h"
#include "presentation/skin_controller.h"
#include "presentation/theme_manager.h"

namespace content {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Quat;
using engine::Vec3;

namespace {

// Where the 3D view's camera stands on every page but the toss, and on the toss page.
constexpr Vec3 kDefaultEye{0, 1.5f, -5}, kDefaultLook{0, 1.1f, 0};
// The toss stands 30 units to the side of the title figure on the same ground. Its eye and look
// points share that x, so the camera looks straight down the pitch; moving the centre means moving
// both of them too.
constexpr Vec3 kTossCentre{30, 0, 0};
constexpr Vec3 kTossEye{30, 1.7f, -4.5f}, kTossLook{30, 1.0f, 1.5f};
// Rows of the statistics sheet: the longest squad of the roster.
constexpr int kSheetSlots = 11;

// An empty node that stores a camera pose. `at` and `lookAt` must differ, since their difference
// is the viewing direction: for the default pose it is (0, -0.4, 5), a slight look down.
Node* Marker(engine::Engine& e, const std::string& name, Vec3 at, Vec3 lookAt) {
  Node* n = e.CreateNode(name);
  n->localPosition = at;
  n->localRotation = Quat::LookRotation(lookAt - at);
  return n;
}

// The background behind the pages: its "Out" state (the toss page) dims it.
engine::Animator* MakeBackground(engine::Engine& e, Node* canvas) {
  engine::Image* bg =
      menu_scene::Panel(e, "Background", canvas, {1280, 720}, {0, 0}, Color::Hex(0x0a1a3a, 0.25f));
  // The image covers the canvas, so it must not take the taps meant for what lies behind or around
  // the pages.
  bg->raycastTarget = false;
  engine::AnimatorControllerBuilder b("MenuBackground");
  b.AddBool("Out");
  b.AddState("In", engine::AnimationClip("BgIn", 0.5f, true));
  b.AddState("Out", engine::AnimationClip("BgOut", 0.5f, true));
  b.AddTransition("In", "Out").When("Out");
  b.AddTransition("Out", "In").WhenNot("Out");
  return bg->node()->AddComponent<engine::Animator>(b.Build());
}

// Returns the names in roster order. `fresh` is read when there is no live service or the live one
// is being destroyed, so it must not be null in those cases.
std::vector<std::string> RosterTeams(const GameSave* fresh) {
  // A roster service kept from an earlier scene wins over the copy this build makes.
  const GameSave* live = GameSave::instance.get();
  const GameSave* save = live && !live->IsDestroying() ? live : fresh;
  std::vector<std::string> teams;
  for (const CountryDetail& team : save->cricketData.countryAndPlayer)
    teams.push_back(team.countryName);
  return teams;
}

// Creates the world behind the canvas and stores in `menu` the nodes the controller needs later.
// The dressings must be stored before ThemeManager::Apply, which is handed those same fields.
void Build3DView(engine::Engine& e, Menu& menu, const GameSave* save) {
  Node* defaultPos = Marker(e, "DefaultPos", kDefaultEye, kDefaultLook);
  Node* tosPos = Marker(e, "TosPos", kTossEye, kTossLook);
  menu.defaultPos = defaultPos;
  menu.tosPos = tosPos;
  Node* camera = e.CreateNode("ThreeDArea");
  // The camera starts on the default marker's pose, so the first frame already shows the title
  // view. The markers stay in the scene as the two poses Menu is given.
  camera->localPosition = defaultPos->localPosition;
  camera->localRotation = defaultPos->localRotation;
  menu.threeDArea = camera->AddComponent<engine::Camera>();
  menu.threeDArea->fieldOfView = 50;

  // A plane is 10 units a side at scale one, as the pitch's 0.3 for 3 m shows. The ground is thus
  // 200 by 200 and reaches under both the title figure and the toss at x 30. The pitch lies 0.01
  // higher so that the two surfaces do not flicker through each other.
  Mesh(e, "Ground", nullptr, {0, 0, 20}, {20, 1, 20}, Primitive::Plane, Color::Hex(0x3f8f3a));
  // The toss is made on the pitch: 3 m wide, running away from the camera.
  Mesh(e, "Pitch", nullptr, {kTossCentre.x, 0.01f, 10}, {0.3f, 1, 2.2f}, Primitive::Plane,
       Color::Hex(0xc8b27a));

  menu.menuTitle_Player =
      prefabs::MakePlayerFigure(e, "TitlePlayer", nullptr, {1.4f, 0, 0}, {0, 0, -1})->node();
  prefabs::MakeTeamPrefabGallery(e, nullptr, RosterTeams(save), {1.3f, 0, 0}, {0, 0, -1});

  // The captains and the coin are placed relative to this node: the captains stand at x 29.1 and
  // 30.9 in the world, each turned a little inward. Switching the node off hides all three at
  // once.
  Node* toss = e.CreateNode("TossArea");
  toss->localPosition = kTossCentre;
  menu.captainYour =
      prefabs::MakePlayerFigure(e, "CaptainYour", toss, {-0.9f, 0, 1.5f}, {0.3f, 0, -1});
  menu.captainOpp =
      prefabs::MakePlayerFigure(e, "CaptainOpp", toss, {0.9f, 0, 1.5f}, {-0.3f, 0, -1});
  Node* coin = Mesh(e, "Coin", toss, {0, 1.2f, 1.2f}, {0.12f, 0.01f, 0.12f}, Primitive::Cylinder,
                    Color::Hex(0xffd23c));
  // The cylinder is a flat disc lying level; tipping it 80 degrees about x turns its face almost
  // fully toward the camera.
  coin->localRotation = Quat::Euler(80, 0, 0);
  toss->SetActive(false);
  menu.tossArea = toss;

  prefabs::StadiumDressing dressing = prefabs::MakeStadiumDressings(e, nullptr, {0, 0, 20}, 48);
  menu.theme1Stuff = dressing.theme1Stuff;
  menu.theme2Stuff = dressing.theme2Stuff;
  menu.theme3Stuff = dressing.theme3Stuff;
  menu.skyDay = dressing.skyDay;
  menu.skyNight = dressing.skyNight;
  // The view opens dressed as the stadium of the last match.
  ThemeManager::Apply(menu.theme1Stuff, menu.theme2Stuff, menu.theme3Stuff, menu.skyDay,
                      menu.skyNight);
}

}  // namespace

void BuildMenuScene(engine::Engine& e) {
  prefabs::RegisterMusicController();
  // The list outlives the scene, so it is emptied first; otherwise a second visit to the menu
  // would add its calls to those of the first.
  menu_scene::WiredCalls().clear();
  e.BeginBuild();
  GameSave* save = MakeGameSave(e);
  e.CreateNode("AdsManager")->AddComponent<AdsManager>();

  Node* root = e.CreateNode("Menu");
  Menu& menu = *root->AddComponent<Menu>();
  menu.rateUrl = links::kRatePage;
  menu.moreGamesUrl = links::kMoreGamesPage;
  menu.shareTitle = links::kShareTitle;
  Build3DView(e, menu, save);

  Node* canvas = e.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  menu.bg = MakeBackground(e, canvas);
  // The title page has to come before the challenge page, which looks up "TitlePage" under the
  // canvas to place its button and skips the button when the page is not found.
  menu_scene::BuildTitlePage(e, canvas, menu);
  menu_scene::BuildSettingsPage(e, canvas, menu);
  menu_scene::BuildMatchPage(e, canvas, menu);
  menu_scene::BuildTeamSelectionPage(e, canvas, menu);
  menu_scene::BuildStadiumPage(e, canvas, menu);
  menu_scene::BuildPlayerStatPage(e, canvas, menu, kSheetSlots);
  menu_scene::BuildTossPage(e, canvas, menu);
  menu_scene::BuildStorePage(e, canvas, menu);
  menu_scene::BuildRecordsPage(e, canvas, menu);
  menu_scene::BuildTournamentPage(e, canvas, menu);
  menu_scene::BuildChallengePage(e, canvas, menu);
  // The bar and the overlays follow the pages so that they come later among the canvas's children
  // and lie over them.
  menu_scene::BuildTopBar(e, canvas, menu);
  menu_scene::BuildOverlays(e, canvas, menu);
  BuildToast(e, canvas);
  e.EndBuild();
}

}  // namespace content
