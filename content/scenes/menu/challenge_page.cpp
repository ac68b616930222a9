// The daily challenge's page and its button on the title page: the day's situation in lines
// from the top, the two flags beside the sides, PLAY at the foot and the streak under it. The
// page waits off to the right like every later page.

#include <string>

#include "content/art/menu_art.h"
#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/challenge_page.h"
#include "menu/menu.h"

namespace content::menu_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;

void BuildChallengePage(engine::Engine& e, Node* canvas, Menu& menu) {
  const art::MenuSprites& sprites = art::GetMenuSprites();
  // The title page's button, top right over the sky, clear of the captain and CONTINUE.
  if (Node* title = canvas->Find("TitlePage"))
    menu.menu_challenge = TitleButton(e, title, menu, "Challenge", "CHALLENGE", {280, 84},
                                      {440, 284}, sprites.yellow, "OnChallengePage");

  Node* page = BoardPage(e, "ChallengePage", canvas);
  menu.challengePage = page;
  auto* challenge = page->AddComponent<ChallengePage>();
  menu.challenge = challenge;
  challenge->dateTxt = Label(e, "Date", page, "DAILY CHALLENGE", {1000, 50}, {0, 225}, 38, kGold, true);
  challenge->yourFlag = Panel(e, "YourFlag", page, {120, 80}, {-500, 150}, Color::White());
  challenge->oppFlag = Panel(e, "OppFlag", page, {120, 80}, {500, 150}, Color::White());
  challenge->teamsTxt = Label(e, "Teams", page, "", {820, 50}, {0, 150}, 34, Color::White(), true);
  challenge->roleTxt = Label(e, "Role", page, "", {1000, 40}, {0, 85}, 28, kHeader, true);
  challenge->scoreTxt = Label(e, "Score", page, "", {1000, 40}, {0, 35}, 28, Color::White());
  challenge->needTxt = Label(e, "Need", page, "", {1100, 60}, {0, -30}, 40, kGold, true);
  challenge->settingsTxt =
      Label(e, "Settings", page, "", {1000, 40}, {0, -90}, 26, Color::White());
  engine::Button* play =
      MakeButton(e, "PlayBtn", page, "PLAY", {300, 90}, {0, -180}, sprites.button);
  Wire(play, &menu, "OnChallengePlay");
  challenge->streakTxt = Label(e, "Streak", page, "", {1100, 36}, {0, -260}, 24, kHeader);
}

}  // namespace content::menu_scene
