/*
 * Dresses a figure by giving each kit renderer the material GameSave returns for the team and the
 * part. AssignPartsFromChildren can fill the renderer fields from a table of child paths;
 * SetDressOf reads only those fields, so a part has to be assigned before it can be dressed.
 */
#include "presentation/skin_controller.h"

#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "match_state/game_save.h"

// Each row ties a renderer field to the child that carries it. Keep kPartCount equal to the rows:
// a missing row would be zero-filled and give Find a null path.
const SkinController::PartPath SkinController::kParts[kPartCount] = {
    {&SkinController::pant, "D_Player/D_Pant", "pant"},
    {&SkinController::shirt, "D_Player/D_Shirt", "shirt"},
    {&SkinController::shoes, "D_Player/D_Shoes", "shoes"},
    {&SkinController::helmet, "D_Player/D_Helmet", "helmet"},
    {&SkinController::gloves1, "D_Player/D_Gloves1", "gloves1"},
    {&SkinController::gloves2, "D_Player/D_Gloves", "gloves2"},
    {&SkinController::glasses, "D_Player/D_Glasses", "glasses"},
    {&SkinController::pads, "D_Player/D_Pads", "pads"},
};

void SkinController::AssignPartsFromChildren() {
  for (const PartPath& p : kParts)
    if (engine::Node* child = node()->Find(p.childPath))
      if (auto* r = child->GetComponent<engine::MeshRenderer>()) this->*p.part = r;
}

void SkinController::Register(engine::Messages& m) { m.Add("SetDressOf", &SkinController::SetDressOf); }

void SkinController::SetDressOf(const std::string& countryName) {
  // Stored before the checks, so it names the latest team asked for even when no material changes.
  countryCode = countryName;
  if (countryCode.empty()) return;
  GameSave* save = GameSave::instance.get();
  if (!save) return;
  struct Part {
    engine::MeshRenderer* renderer;
    const char* code;
  };
  const Part parts[] = {{pant, "pant"},       {shirt, "shirt"},     {shoes, "shoes"},
                        {helmet, "helmet"},   {gloves1, "gloves1"}, {gloves2, "gloves2"},
                        {glasses, "glasses"}, {pads, "pads"}};
  for (const Part& p : parts)
    if (p.renderer) p.renderer->material = save->GetMaterialOfCountry(countryCode, p.code);
}
