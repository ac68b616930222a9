// The menu's records page: reached from the title page, left by the back key to the title
// page, like every page.

#include "menu/menu.h"
#include "menu/page_moves.h"
#include "menu/records_page.h"

void Menu::OnRecordsPage() {
  CanClick();
  LeaveTitleFor("Records");
}

void Menu::TweenRecords() {
  if (records) records->Fill();
  currentPage = "Records";
  page_moves::Move(recordsPage, page_moves::kOnScreen);
}

void Menu::DeTweenRecords() {
  page_moves::Move(recordsPage, page_moves::kOffRight);
}
