/*
 * Takes and restores game state held in static members. Plain values go through one table of typed
 * pointers, which the take, fresh and put functions walk in the same order, so position alone ties
 * a value to its static. SceneStatics pairs such a list with Live, a copy of the instance pointers
 * and menu hooks, both taken at construction. Nothing is restored until PutBack is called;
 * destroying the object leaves the statics as they are.
 */
#include "content/scenes/scene_statics.h"

#include "ads/ad_controller.h"
#include "ads/ads_bridge.h"
#include "ads/ads_manager.h"
#include "match/cricket_camera.h"
#include "match/game_manager.h"
#include "match/umpire_controller.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "menu/menu.h"
#include "presentation/menu_link.h"
#include "presentation/music_controller.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rating_handler.h"
#include "presentation/team_prefab_manager.h"
#include "presentation/toast.h"
#include "squad/other_pages.h"
#include "squad/team_detail.h"

namespace content {

// In each row the pointer and the fresh value must be of the same type: PutStaticValues checks
// against fresh but writes through the pointer.
const std::vector<StaticSlot>& StaticValueSlots() {
  // Append only: a recording kept before a value was added is refused as another version's.
  static const std::vector<StaticSlot> slots = {
      {"currentInning", &GameData::currentInning, 1},
      {"canRate", &GameData::canRate, false},
      {"action", &OtherPages::action, std::string("VS")},
      {"stadiumOpenCount", &Menu::stadiumOpenCount, 0},
      {"rewardType", &AdsBridge::rewardType, 0},
      {"isCatching", &GameManager::IsCatching, false},
      {"isPickUp", &GameManager::isPickUp, false},
      // A day an address asked for, its page still to open.
      {"challengeLink", &DailyChallengeStore::linkedDate, std::string()},
  };
  return slots;
}

// std::visit hands over a typed pointer, so each value enters the variant under its static's own
// type: currentInning as an int, canRate as a bool.
std::vector<StaticValue> TakeStaticValues() {
  std::vector<StaticValue> out;
  for (const StaticSlot& s : StaticValueSlots())
    std::visit([&](auto* where) { out.emplace_back(*where); }, s.where);
  return out;
}

std::vector<StaticValue> FreshStaticValues() {
  std::vector<StaticValue> out;
  for (const StaticSlot& s : StaticValueSlots()) out.push_back(s.fresh);
  return out;
}

// Checks everything before writing anything. Given a bool for the third slot, a string, std::get
// would throw after two statics had changed; the first loop returns false with all of them
// untouched.
bool PutStaticValues(const std::vector<StaticValue>& values) {
  const std::vector<StaticSlot>& slots = StaticValueSlots();
  if (values.size() != slots.size()) return false;
  for (size_t i = 0; i < slots.size(); ++i)
    if (values[i].index() != slots[i].fresh.index()) return false;
  for (size_t i = 0; i < slots.size(); ++i)
    std::visit([&](auto* where) { *where = std::get<std::remove_reference_t<decltype(*where)>>(values[i]); },
               slots[i].where);
  return true;
}

// The initialisers read the statics, so constructing a Live is what takes the snapshot.
struct SceneStatics::Live {
  engine::Ref<Menu> menu = Menu::instance;
  engine::Ref<GameManager> gameManager = GameManager::instance;
  engine::Ref<UmpireController> umpire = UmpireController::instance;
  engine::Ref<CricketCamera> camera = CricketCamera::instance;
  engine::Ref<TeamDetail> teamDetail = TeamDetail::instance;
  engine::Ref<OtherPages> otherPages = OtherPages::intance;
  engine::Ref<AdsManager> adsManager = AdsManager::instance;
  engine::Ref<AdController> adController = AdController::instance;
  engine::Ref<MusicController> music = MusicController::instance;
  engine::Ref<RatingHandler> rating = RatingHandler::instance;
  engine::Ref<Toast> toast = Toast::instance;
  engine::Ref<TeamPrefabManager> prefabs = TeamPrefabManager::instance;
  engine::Ref<PopUpManager> popUp = PopUpManager::instance;
  engine::Ref<GameSave> gameSave = GameSave::instance;
  // decltype gives each copy its hook's own type, so the two cannot drift apart.
  decltype(MenuLink::isRunning) isRunning = MenuLink::isRunning;
  decltype(MenuLink::onClickTeamDetail) onClickTeamDetail = MenuLink::onClickTeamDetail;
  decltype(MenuLink::showPlayer) showPlayer = MenuLink::showPlayer;
  decltype(MenuLink::disableAllPrefabs) disableAllPrefabs = MenuLink::disableAllPrefabs;
  decltype(MenuLink::onCallBackVideo) onCallBackVideo = MenuLink::onCallBackVideo;
  decltype(MenuLink::onWatchToGetCoins) onWatchToGetCoins = MenuLink::onWatchToGetCoins;
  decltype(MenuLink::onPlus) onPlus = MenuLink::onPlus;

  // Copies rather than moves, so the same snapshot can be put back again. A field added above
  // needs its line here, or it is kept but not restored.
  void PutBack() const {
    Menu::instance = menu;
    GameManager::instance = gameManager;
    UmpireController::instance = umpire;
    CricketCamera::instance = camera;
    TeamDetail::instance = teamDetail;
    OtherPages::intance = otherPages;
    AdsManager::instance = adsManager;
    AdController::instance = adController;
    MusicController::instance = music;
    RatingHandler::instance = rating;
    Toast::instance = toast;
    TeamPrefabManager::instance = prefabs;
    PopUpManager::instance = popUp;
    GameSave::instance = gameSave;
    MenuLink::isRunning = isRunning;
    MenuLink::onClickTeamDetail = onClickTeamDetail;
    MenuLink::showPlayer = showPlayer;
    MenuLink::disableAllPrefabs = disableAllPrefabs;
    MenuLink::onCallBackVideo = onCallBackVideo;
    MenuLink::onWatchToGetCoins = onWatchToGetCoins;
    MenuLink::onPlus = onPlus;
  }
};

SceneStatics::SceneStatics() : values_(TakeStaticValues()), live_(std::make_unique<Live>()) {}
// Defined here, where Live is complete, because unique_ptr needs the full type to delete it.
SceneStatics::~SceneStatics() = default;

void SceneStatics::PutBack() const {
  // The result can be ignored: values_ came from TakeStaticValues, so its length and types match
  // the list.
  PutStaticValues(values_);
  live_->PutBack();
}

}  // namespace content
