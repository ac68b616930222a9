// The menu's records page: reached from the title page, left by the back key to the title
// page, like every page.

#include "engine/tween/tween.h"
#include "match_state/game_timings.h"
#include "menu/menu.h"
#include "menu/records_page.h"

namespace {

constexpr engine::Vec3 kOnScreen{0, 0, 0};
constexpr engine::Vec3 kOffRight{2048, 0, 0};

void Move(engine::Node* n, engine::Vec3 to) {
  if (n) engine::Tween::MoveLocal(n, to, timings::kPageTime).SetEase(engine::Ease::EaseInCirc);
}

}  // namespace

void Menu::OnRecordsPage() {
  CanClick();
  DeTweenTitle();
  Invoke("TweenRecords", timings::kPageGap);
}

void Menu::TweenRecords() {
  if (records) records->Fill();
  currentPage = "Records";
  Move(recordsPage, kOnScreen);
}

void Menu::DeTweenRecords() {
  Move(recordsPage, kOffRight);
}
