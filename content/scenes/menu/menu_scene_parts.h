#pragma once
// Building blocks of the menu scene: UI rects placed from the parent's centre in canvas units,
// labels, buttons wired to a controller's named operation, and the canvas pages.

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/building_blocks.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "menu/page_moves.h"

class Menu;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace content::menu_scene {

// What the menu's pages share: a page spans the reference canvas, waits where its hide step
// leaves it until shown (off to the right for every later page), and writes its titles in gold
// and its column heads in a pale blue.
inline constexpr engine::Vec2 kFull{engine::Canvas::kReferenceWidth,
                                    engine::Canvas::kReferenceHeight};
inline constexpr engine::Vec3 kOffRight = page_moves::kOffRight;
inline constexpr engine::Vec3 kOffLeft = page_moves::kOffLeft;
inline constexpr engine::Color kGold{1, 0.82f, 0.2f, 1};
inline constexpr engine::Color kHeader{0.62f, 0.71f, 0.85f, 1};

// A click wired to a named operation of a behaviour, with its argument.
struct WiredCall {
  engine::Ref<engine::Behaviour> target;
  std::string operation;
  engine::MessageArg arg;
};
// Every call wired by the last build of the menu scene (the scene test resolves each one).
std::vector<WiredCall>& WiredCalls();
void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation,
          engine::MessageArg arg = {});

engine::Image* Panel(engine::Engine& e, const std::string& name, engine::Node* parent,
                     engine::Vec2 size, engine::Vec2 offset, engine::Color color,
                     std::shared_ptr<engine::Sprite> sprite = nullptr);
// A button with its face image and caption (the caption label is the child "Text").
engine::Button* MakeButton(engine::Engine& e, const std::string& name, engine::Node* parent,
                           const std::string& caption, engine::Vec2 size, engine::Vec2 offset,
                           std::shared_ptr<engine::Sprite> face = nullptr,
                           engine::Color tint = engine::Color::White());

// A page that fills the canvas, waiting at `hidden` until its show step brings it on.
engine::Node* Page(engine::Engine& e, const std::string& name, engine::Node* canvas,
                   engine::Vec3 hidden);
// A later page of lines and tables (records, tournament, challenge): off to the right, on a
// dark board that leaves the top bar clear.
engine::Node* BoardPage(engine::Engine& e, const std::string& name, engine::Node* canvas);
// A button of the title page, wired to the menu's `operation`: "<name>Btn" at the centre of a
// holder "<name>Holder" that marks its place at `at`, so the title's show and hide steps slide
// the button and the holder stays. Returns the button's node, which those steps move.
engine::Node* TitleButton(engine::Engine& e, engine::Node* title, Menu& menu,
                          const std::string& name, const std::string& caption, engine::Vec2 size,
                          engine::Vec2 at, std::shared_ptr<engine::Sprite> face,
                          const std::string& operation);

// The canvas pages; each takes the controller's fields it fills.
void BuildTopBar(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildTitlePage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildSettingsPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildMatchPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildTeamSelectionPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildStadiumPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildPlayerStatPage(engine::Engine& e, engine::Node* canvas, Menu& menu, int slots);
void BuildTossPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildStorePage(engine::Engine& e, engine::Node* canvas, Menu& menu);
// The records page and the title page's button to it (records_page.cpp); after the title page.
void BuildRecordsPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
// The tournament page and the title page's button to it (tournament_page.cpp); after the title.
void BuildTournamentPage(engine::Engine& e, engine::Node* canvas, Menu& menu);
// The daily challenge's page and the title page's button to it (challenge_page.cpp).
void BuildChallengePage(engine::Engine& e, engine::Node* canvas, Menu& menu);
void BuildOverlays(engine::Engine& e, engine::Node* canvas, Menu& menu);

}  // namespace content::menu_scene
