#pragma once
// What the scenes keep in statics, outside the store and the nodes, in one list. Everything that
// must stand as it stood when a match began reads this list: a fresh start of the game sets its
// values (ResetSessionState), a recording keeps them and a replay puts them back, a match played
// aside takes them and puts them back after. A static added to one scene is added here once and
// none of them can miss it.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"

class AdController;
class AdsManager;
class CricketCamera;
class GameManager;
class GameSave;
class Menu;
class MusicController;
class OtherPages;
class PopUpManager;
class RatingHandler;
class TeamDetail;
class TeamPrefabManager;
class Toast;
class UmpireController;

namespace content {

// A plain value a scene keeps between scenes: recorded with a match, so a replay finds it.
using StaticValue = std::variant<int, bool, std::string>;

struct StaticSlot {
  const char* name;
  std::variant<int*, bool*, std::string*> where;
  StaticValue fresh;  // as a fresh start of the game finds it
};

// In a fixed order: a recording's values are read back by their place in it.
const std::vector<StaticSlot>& StaticValueSlots();
std::vector<StaticValue> TakeStaticValues();
std::vector<StaticValue> FreshStaticValues();
// False (and nothing set) when `values` are not of the list's length and types.
bool PutStaticValues(const std::vector<StaticValue>& values);

// Every static, the live ones too: the scenes' single instances and the menu's hooks, which
// belong to the nodes of the scene that set them and so cannot be recorded; a replay clears
// them with the nodes. Taken as it is made, put back by PutBack.
class SceneStatics {
 public:
  SceneStatics();
  ~SceneStatics();
  SceneStatics(const SceneStatics&) = delete;
  SceneStatics& operator=(const SceneStatics&) = delete;
  void PutBack() const;

 private:
  struct Live;
  std::vector<StaticValue> values_;
  std::unique_ptr<Live> live_;
};

}  // namespace content
