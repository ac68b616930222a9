#pragma once
// The one player body every figure of the game shares: a root (what the game moves and turns)
// holding "D_Player", the body, with a skeleton of fifteen joints posed by a FigureRig, shaped
// parts on the joints and the eight kit parts of the SkinController among them. The kit a
// figure shows depends on its kind: a batsman wears helmet, gloves and pads and holds a bat, a
// keeper wears pads and keeping gloves, the others a cap; the umpire wears a coat and a hat.

#include <string>

#include "engine/core/engine.h"
#include "engine/math/vec3.h"

class SkinController;

namespace engine {
class FigureRig;
}

namespace content::prefabs {

enum class FigureKind { Fielder, Bowler, Batsman, Keeper, Umpire };

struct Figure {
  engine::Node* root = nullptr;
  engine::Node* body = nullptr;       // "D_Player": the space poses are given in
  SkinController* skin = nullptr;     // none for the umpire
  engine::FigureRig* rig = nullptr;
  engine::Node* rightHand = nullptr;  // holds the ball shown in the hand
  engine::Node* bat = nullptr;        // a batsman's
};

// A figure standing at `place` (local to `parent`), turned to face `facing` on the ground.
Figure MakeFigure(engine::Engine& e, const std::string& name, engine::Node* parent,
                  engine::Vec3 place, engine::Vec3 facing, FigureKind kind);

// A fielder's figure, for the pages that show a player.
SkinController* MakePlayerFigure(engine::Engine& e, const std::string& name, engine::Node* parent,
                                 engine::Vec3 place = {}, engine::Vec3 facing = {0, 0, 1});

// Puts `thing` (the ball shown in a hand) into the right hand of the figure at `figureRoot`,
// so it goes where the hand is posed.
void HoldInRightHand(engine::Node* figureRoot, engine::Node* thing);

// The clip a figure of this kind loops when nothing animates it.
const char* IdleClipOf(FigureKind kind);

}  // namespace content::prefabs
