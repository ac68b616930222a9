#pragma once
// The squad scene "GameStart" (build index 2): the match preview, the walk-outs, the batting and
// bowling team sheets, the result page with its reward panel, and the stadium around them.

#include "engine/core/engine.h"

class OtherPages;

namespace content {

void BuildSquadScene(engine::Engine& engine);

namespace squad_scene {
// The pages of the scene's canvas, built into the controller's fields.
void BuildPreviewPage(engine::Engine& e, engine::Node* canvas, OtherPages& pages);
void BuildSelectionPages(engine::Engine& e, engine::Node* canvas, OtherPages& pages);
void BuildResultPages(engine::Engine& e, engine::Node* canvas, OtherPages& pages);
// The result page's scorecard button and page (scorecard_page.cpp); after the result pages.
void BuildScorecardPage(engine::Engine& e, engine::Node* canvas, OtherPages& pages);
}  // namespace squad_scene

}  // namespace content
