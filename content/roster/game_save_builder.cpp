#include "content/roster/game_save_builder.h"

#include "content/art/role_symbols.h"
#include "content/roster/kits.h"
#include "content/roster/roster.h"

namespace content {

GameSave* MakeGameSave(engine::Engine& engine) {
  // The data must be in place before the service starts, so the start waits for this build.
  engine.BeginBuild();
  engine::Node* node = engine.CreateNode("GameSave");
  auto* save = node->AddComponent<GameSave>();
  save->bowlerSymbol_TM = MakeRoleSymbol(playerType::bowler);
  save->batsmanSymbol_TM = MakeRoleSymbol(playerType::batsman);
  save->keeper_TM = MakeRoleSymbol(playerType::keeper);
  save->both_TM = MakeRoleSymbol(playerType::both);
  save->cricketData = MakeRoster();
  save->dressData = MakeDressData();
  engine.EndBuild();
  return save;
}

}  // namespace content
