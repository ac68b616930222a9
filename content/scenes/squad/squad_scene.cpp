#include "content/scenes/squad/squad_scene.h"

#include "ads/ads_manager.h"
#include "content/roster/game_save_builder.h"
#include "content/scenes/pop_up_panel.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "match/bowler_go.h"
#include "match_state/game_save.h"
#include "presentation/captain_prefabs.h"
#include "presentation/skin_controller.h"
#include "squad/other_pages.h"

namespace content {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;
using squad_scene::Figure;
using squad_scene::Paint;

namespace {

// World units are metres; the pitch runs along z from the batsman's stumps at 0 to 20.
constexpr Vec3 kCameraStart{0, 1.9f, 0.6f};  // just past the batsman's stumps
constexpr Vec3 kCameraLook{0, 1.1f, 8};

Node* Block(engine::Engine& e, const std::string& name, Node* parent, Vec3 at, Vec3 size, Color c,
            Primitive shape = Primitive::Box) {
  Node* n = e.CreateNode(name, parent);
  n->localPosition = at;
  n->localScale = size;
  n->AddComponent<engine::MeshRenderer>(shape, Paint(name, c));
  return n;
}

void BuildGround(engine::Engine& e, OtherPages& pages) {
  Node* ground = e.CreateNode("Ground");
  Block(e, "Outfield", ground, {0, 0, 10}, {16, 1, 16}, Color::Hex(0x3d8c40), Primitive::Plane);
  Block(e, "Pitch", ground, {0, 0.01f, 10}, {3, 0.02f, 25}, Color::Hex(0xc8b27a));
  for (float z : {0.0f, 20.0f})
    Block(e, "Wicket", ground, {0, 0.36f, z}, {0.3f, 0.72f, 0.06f}, Color::Hex(0xf1e3c0));

  // Each stadium's stands and dressing: stadium 1 low white stands, 2 a terracotta bowl, 3 a
  // dark bowl with floodlight towers for the night game.
  struct Look {
    Color stand, roof;
    bool lights;
  };
  const Look looks[3] = {{Color::Hex(0xe8e4d8), Color::Hex(0x2a6fb0), false},
                         {Color::Hex(0xb5653b), Color::Hex(0x7a3b1c), false},
                         {Color::Hex(0x30343f), Color::Hex(0x15171d), true}};
  std::vector<Node*>* lists[3] = {&pages.theme1Stuff, &pages.theme2Stuff, &pages.theme3Stuff};
  for (int t = 0; t < 3; ++t) {
    Node* theme = e.CreateNode("Theme" + std::to_string(t + 1), ground);
    const Vec3 spots[4] = {{0, 0, 75}, {0, 0, -55}, {-65, 0, 10}, {65, 0, 10}};
    for (int i = 0; i < 4; ++i) {
      const bool alongX = i < 2;
      const Vec3 size = alongX ? Vec3{90, 9, 8} : Vec3{8, 9, 110};
      Block(e, "Stand", theme, spots[i] + Vec3{0, 4.5f, 0}, size, looks[t].stand);
      Block(e, "Roof", theme, spots[i] + Vec3{0, 9.5f, 0}, size * 1.02f + Vec3{0, -8, 0},
            looks[t].roof);
    }
    if (looks[t].lights)
      for (Vec3 p : {Vec3{-55, 0, 65}, Vec3{55, 0, 65}, Vec3{-55, 0, -45}, Vec3{55, 0, -45}})
        Block(e, "Floodlight", theme, p + Vec3{0, 15, 0}, {0.8f, 15, 0.8f}, Color::Hex(0xdddddd),
              Primitive::Cylinder);
    theme->SetActive(false);
    lists[t]->push_back(theme);
  }
  pages.skyDay = Paint("SkyDay", Color::Hex(0x87b5e0));
  pages.skyDay->unlit = true;
  pages.skyNight = Paint("SkyNight", Color::Hex(0x0b1028));
  pages.skyNight->unlit = true;
}

// The captains of the preview and of the result page: one figure per place, dressed for
// whichever team it shows.
CaptainPrefabs* CaptainSet(engine::Engine& e, const GameSave& save, const std::string& name,
                           Node* group, Vec3 place, Node* camera) {
  Node* figure = Figure(e, name + "Figure", group, place, camera->position());
  figure->SetActive(false);
  auto* set = group->AddComponent<CaptainPrefabs>();
  for (const CountryDetail& team : save.cricketData.countryAndPlayer)
    set->captains.push_back({team.countryName, figure});
  return set;
}

void BuildFigures(engine::Engine& e, const GameSave& save, OtherPages& pages, Node* camera) {
  // The preview's captains stand face to face in front of the camera; the winner alone.
  Node* captains = e.CreateNode("Captains");
  captains->SetActive(false);
  pages.vsObj.push_back(captains);
  pages.yoursCaptains = CaptainSet(e, save, "YourCaptain", captains, {-1.3f, 0, 4.4f}, camera);
  pages.oppCaptains = CaptainSet(e, save, "OppCaptain", captains, {1.3f, 0, 4.4f}, camera);
  Node* winner = e.CreateNode("Winner");
  winner->SetActive(false);
  pages.winObj.push_back(winner);
  pages.winnerPrefabs = CaptainSet(e, save, "WinnerCaptain", winner, {0, 0, 4.2f}, camera);

  // The bowling side takes the field: the bowler walks to his mark with the camera behind him,
  // the fielders stand in their places.
  Node* bowlerTeam = e.CreateNode("BowlerTeam");
  SkinController* skin = nullptr;
  Node* bowler = Figure(e, "Bowler", bowlerTeam, {0, 0, 12}, {0, 0, 26}, &skin);
  pages.fielderSkinCont.push_back(skin);
  Node* stop = e.CreateNode("BowlerStop", bowlerTeam);
  stop->SetPosition({0, 0, 26});
  Node* follow = e.CreateNode("CamFollowPoint", bowler);
  follow->localPosition = {0, 2.5f, -5};
  auto* walker = bowler->AddComponent<BowlerGo>();
  walker->pointToStop = stop;
  walker->cam = camera;
  walker->camFollowPoint = follow;
  pages.cameraHolderBowler = walker;
  const Vec3 fielders[5] = {{-14, 0, 32}, {14, 0, 32}, {-27, 0, 4}, {24, 0, 3}, {0, 0, -2.6f}};
  for (int i = 0; i < 5; ++i) {
    Figure(e, "Fielder" + std::to_string(i + 1), bowlerTeam, fielders[i], {0, 0, 10}, &skin);
    pages.fielderSkinCont.push_back(skin);
  }
  bowlerTeam->SetActive(false);
  pages.bowlerObj.push_back(bowlerTeam);

  // The batting side: the two openers walk out to the two ends.
  Node* batsmanTeam = e.CreateNode("BatsmanTeam");
  const Vec3 from[2] = {{9, 0, 6}, {10, 0, 13}};
  const Vec3 to[2] = {{1.1f, 0, 0.9f}, {-1.1f, 0, 20.5f}};
  for (int i = 0; i < 2; ++i) {
    Node* batsman =
        Figure(e, "Batsman" + std::to_string(i + 1), batsmanTeam, from[i], to[i], &skin);
    pages.batsmanSkinCont.push_back(skin);
    Node* crease = e.CreateNode("Crease" + std::to_string(i + 1), batsmanTeam);
    crease->SetPosition(to[i]);
    batsman->AddComponent<BowlerGo>()->pointToStop = crease;
  }
  batsmanTeam->SetActive(false);
  pages.batsmanObj.push_back(batsmanTeam);
}

}  // namespace

void BuildSquadScene(engine::Engine& e) {
  // The roster service of an earlier scene, or this scene's own (awoken once the build ends).
  const GameSave& save = GameSave::instance ? *GameSave::instance.get() : *MakeGameSave(e);
  e.CreateNode("AdsManager")->AddComponent<AdsManager>();
  auto* pages = e.CreateNode("OtherPages")->AddComponent<OtherPages>();

  Node* camera = e.CreateNode("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->SetPosition(kCameraStart);
  camera->LookAt(kCameraLook);

  BuildGround(e, *pages);
  BuildFigures(e, save, *pages, camera);

  Node* canvas = e.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  squad_scene::BuildPreviewPage(e, canvas, *pages);
  squad_scene::BuildSelectionPages(e, canvas, *pages);
  squad_scene::BuildResultPages(e, canvas, *pages);
  squad_scene::BuildScorecardPage(e, canvas, *pages);
  BuildToast(e, canvas);
}

}  // namespace content
