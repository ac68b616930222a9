/*
 * Builds two overlays on a canvas given by the caller: a pop-up box and a one-line toast. Each
 * builder makes the nodes, adds the controlling component to the root one, hands it pointers to
 * the parts it drives and returns it. The texts start empty, to be filled through those pointers.
 */
#include "content/scenes/pop_up_panel.h"

#include "ads/ads_bridge.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/pop_up_manager.h"
#include "presentation/toast.h"

namespace content {

using engine::Color;
using engine::Node;
using namespace squad_scene;

PopUpManager* BuildPopUpPanel(engine::Engine& e, Node* canvas) {
  // The dim backdrop is part of the panel, so it grows and shrinks with it and blocks the page
  // below only while the panel shows.
  Node* panel =
      Panel(e, "PopUp", canvas, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight},
            {0, 0}, Color::Hex(0x000000, 0.55f));
  engine::FillParent(*panel);
  panel->localScale = engine::Vec3::Zero();
  auto* pop = panel->AddComponent<PopUpManager>();
  pop->showRewardVideo = [] { AdsBridge::ShowRewardVideo(1); };
  Node* box = Panel(e, "Box", panel, {700, 420}, {0, 0}, kPageColor);
  pop->titleTxt = Label(e, "Title", box, "", {640, 60}, {0, 160}, 44, kGold, true);
  pop->destTTxt = Label(e, "Top", box, "", {640, 40}, {0, 90}, 30, Color::White(), true);
  pop->destMTxt = Label(e, "Middle", box, "", {640, 40}, {0, 40}, 24);
  pop->destBTxt = Label(e, "Bottom", box, "", {640, 40}, {0, -5}, 22);

  // The handlers hold this bare pointer; the component sits on the panel, an ancestor of both
  // buttons, so it lives as long as they do.
  PopUpManager* self = pop;
  pop->okGroup = Group(e, "OkGroup", box, {640, 80}, {0, -130});
  pop->okBtn = MakeButton(e, "Ok", pop->okGroup, "OK", {220, 84}, {0, 0}, kGreenButton,
                          [self] { self->OnClosePopUP(); });
  // Shares its place with the OK group and RETRY, all centred at y -130, so two shown at once
  // would overlap. YES spans x -250 to -30 and NO 30 to 250.
  pop->yesNoGroup = Group(e, "YesNoGroup", box, {640, 80}, {0, -130});
  pop->yesBtn =
      MakeButton(e, "Yes", pop->yesNoGroup, "YES", {220, 84}, {-140, 0}, kGreenButton, nullptr);
  pop->noBtn = MakeButton(e, "No", pop->yesNoGroup, "NO", {220, 84}, {140, 0}, Color::Hex(0xb03030),
                          [self] { self->OnClosePopUP(); });
  pop->retryBtn = MakeButton(e, "Retry", box, "RETRY", {220, 84}, {0, -130}, kBlueButton, nullptr);
  // RETRY has no group, so its own node is switched off instead.
  pop->okGroup->SetActive(false);
  pop->yesNoGroup->SetActive(false);
  pop->retryBtn->node()->SetActive(false);
  return pop;
}

Toast* BuildToast(engine::Engine& e, Node* canvas) {
  // Above the bottom row of buttons, clear of the pages' own buttons; it takes no taps.
  Node* box = Panel(e, "Toast", canvas, {900, 64}, {0, -250}, Color::Hex(0x000000, 0.8f));
  // The box and its label are separate raycast targets, so both have to be turned off.
  box->GetComponent<engine::Image>()->raycastTarget = false;
  auto* toast = box->AddComponent<Toast>();
  toast->lineTxt = Label(e, "Line", box, "", {880, 56}, {0, 0}, 30, Color::White(), true);
  toast->lineTxt->raycastTarget = false;
  return toast;
}

}  // namespace content
