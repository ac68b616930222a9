/*
 * Feeds three sources into Happened: clip messages arrive through the engine's callback, while
 * AfterStep compares the page and the recorder's list with what it saw last. Happened filters by
 * name and place, counts, and sets the due time once. AfterStep updates page_ before it reads
 * deliveries, so their @WHERE is tested against this step's page; a clip message meets the page
 * left by the previous look.
 */
#include "frontend/session/moment_watch.h"

#include <utility>

#include "engine/core/node.h"
#include "match/game_manager.h"
#include "menu/menu.h"
#include "squad/other_pages.h"

namespace frontend::session {
namespace {

bool Shown(const engine::Node* n) {
  return n && n->activeInHierarchy();
}

bool FirstShown(const std::vector<engine::Node*>& nodes) {
  return !nodes.empty() && Shown(nodes.front());
}

}  // namespace

MomentWatch::MomentWatch(engine::Engine& engine, Moment moment, const MatchRecorder* recorder)
    : engine_(engine), moment_(std::move(moment)), recorder_(recorder) {
  engine_.onMessage = [this](const engine::Node& to, std::string_view name) {
    if (name == moment_.name) Happened(moment_.name, engine_.time(), to.name);
  };
}

MomentWatch::~MomentWatch() {
  engine_.onMessage = nullptr;
}

std::string MomentWatch::PageNow() {
  if (Menu* menu = Menu::instance.get()) return menu->currentPage;
  if (OtherPages* op = OtherPages::intance.get()) {
    // The loading page covers whatever is behind it; the result page stays under its reward
    // panel.
    if (Shown(op->loadingPage)) return "Loading";
    if (FirstShown(op->winObj)) return "Result";
    if (FirstShown(op->vsObj)) return "Preview";
    if (Shown(op->batsmanSelection) || Shown(op->bowlerSelection)) return "TeamSheet";
    return "";
  }
  if (GameManager* gm = GameManager::instance.get()) {
    if (!gm->isBowling) return "Batting";
    return gm->startForceBar ? "ForceBar" : "Bowling";
  }
  return "";
}

void MomentWatch::AfterStep() {
  const double now = engine_.time();
  if (std::string page = PageNow(); page != page_) {
    page_ = std::move(page);
    if (!page_.empty()) Happened(page_, now);
  }
  if (!recorder_) return;
  if (recorder_->matchesCompleted() != matches_) {  // the next match's deliveries start anew
    matches_ = recorder_->matchesCompleted();
    deliveries_ = 0;
  }
  const auto& all = recorder_->deliveries();
  // A list shorter than the index, with no newly completed match, has been started again; going
  // back to zero makes its deliveries count.
  if (all.size() < deliveries_) deliveries_ = 0;
  for (; deliveries_ < all.size(); ++deliveries_) {
    const DeliveryRecord& d = all[deliveries_];
    Happened("delivery", d.t);
    // One delivery can raise several names: a wicket on the sixth legal ball gives "delivery",
    // "over" and "wicket", all at its own time d.t.
    if (!d.noBall && d.ball == 6) Happened("over", d.t);
    if (d.wicket != "none") Happened("wicket", d.t);
    if (d.noBall) Happened("noball", d.t);
    if (d.cell == "4") Happened("four", d.t);
    if (d.cell == "6") Happened("six", d.t);
  }
}

void MomentWatch::Happened(const std::string& name, double time, const std::string& figure) {
  if (name != moment_.name || due_) return;
  const std::string& w = moment_.where;
  // Pages and deliveries pass no figure, and an empty figure cannot start with a non-empty
  // `where`, so for them the page must match exactly.
  if (!w.empty() && page_ != w && figure.rfind(w, 0) != 0) return;
  if (++seen_ == moment_.occurrence) due_ = time + moment_.after;
}

}  // namespace frontend::session
