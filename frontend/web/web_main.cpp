// The game's entry point in the browser. The page (pre.js) has mounted the store's folder from
// IndexedDB and turned the URL's query into the command line (`?seed=7&autopilot=1&mute=1`
// becomes `--seed 7 --autopilot --mute`), so the options mean what they mean on the desktop.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "content/scenes/build_list.h"
#include "engine/core/random.h"
#include "engine/platform/game_page.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/options.h"
#include "frontend/session/tournament_match.h"
#include "frontend/web/web_app.h"
#include "match_state/daily_challenge_store.h"

namespace {

// The store's folder, mounted from IndexedDB before main runs and flushed back by the page.
constexpr const char* kPrefsFile = "/store/prefs.db";

// Lives until the page is closed: the browser calls its frames after main has returned.
frontend::web::WebApp* gApp = nullptr;

void OnFrame() { gApp->Frame(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cricket_back() {
  if (gApp) gApp->BackPressed();
}

EMSCRIPTEN_KEEPALIVE void cricket_set_hidden(int hidden) {
  if (gApp) gApp->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void cricket_set_autopilot(int on, const char* until, int touches) {
  if (gApp) gApp->SetAutopilot(on != 0, until ? until : "", touches != 0);
}

EMSCRIPTEN_KEEPALIVE void cricket_set_fast(int on) {
  if (gApp) gApp->SetFast(on != 0);
}

// The returned text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cricket_test_state() {
  static std::string text;
  text = gApp ? gApp->TestState() : "{}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* cricket_test_texts() {
  static std::string text;
  text = gApp ? gApp->TestTexts() : "[]";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* cricket_frame_summary() {
  static std::string text;
  text = gApp ? gApp->FrameSummary() : "";
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  frontend::ParseResult parsed = frontend::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) std::fprintf(stderr, "cricket: %s; playing without it\n", parsed.error.c_str());
  frontend::Options opt = parsed.error.empty() ? parsed.options : frontend::Options{};
  std::uint64_t seed = opt.seed ? *opt.seed
                                : static_cast<std::uint64_t>(
                                      std::chrono::system_clock::now().time_since_epoch().count());
  // A sent challenge (?challenge=YYYY-MM-DD) opens that day's page.
  if (opt.challenge) DailyChallengeStore::linkedDate = *opt.challenge;
  if (!opt.seed) std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  opt.seed = seed;
  engine::Random::InitState(seed);
  if (opt.adUnitId) AdController::SetDefaultAdRewardId(*opt.adUnitId);
  engine::Prefs::Use(engine::OpenSqlitePrefs(opt.prefsPath.value_or(kPrefsFile)));
  // The rating prompt's store page opens in a new tab; the game's page stays.
  engine::SetUrlOpener([](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
  });
  // The game's own pages are pages of the site, wherever on a server it lives.
  engine::SetPageResolver([](const std::string& page) {
    const int size = EM_ASM_INT(
        { return lengthBytesUTF8(new URL(UTF8ToString($0), document.baseURI).href) + 1; },
        page.c_str());
    std::string address(static_cast<size_t>(size), '\0');
    EM_ASM({ stringToUTF8(new URL(UTF8ToString($0), document.baseURI).href, $1, $2); },
           page.c_str(), address.data(), size);
    address.resize(static_cast<size_t>(size > 0 ? size - 1 : 0));
    return address;
  });
  // SHARE: the phone's share sheet where the browser has one, else the address on the clipboard.
  engine::SetSharer([](const std::string& title) {
    const int how = EM_ASM_INT(
        {
          const url = location.origin + location.pathname;
          if (navigator.share) {
            navigator.share({title : UTF8ToString($0), url : url}).catch(() => {});
            return 0;
          }
          if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(url).catch(() => {});
            return 1;
          }
          return 2;
        },
        title.c_str());
    return how == 0 ? engine::ShareResult::Shared
                    : how == 1 ? engine::ShareResult::Copied : engine::ShareResult::Failed;
  });

  std::unique_ptr<frontend::session::Autopilot> pilot;
  gApp = new frontend::web::WebApp(opt);
  content::RegisterScenes(gApp->engine());
  frontend::session::InstallTournamentPlayer();
  if (opt.autopilot) {
    std::string error;
    pilot = frontend::session::MakeAutopilot(gApp->engine(), opt, seed, error);
    if (!pilot) std::fprintf(stderr, "cricket: %s\n", error.c_str());
  }
  std::string error;
  if (pilot) gApp->UseAutopilot(std::move(pilot));
  if (!gApp->Start(error)) {
    std::fprintf(stderr, "cricket: %s\n", error.c_str());
    EM_ASM({ if (Module.cricketPage) Module.cricketPage.failed(UTF8ToString($0)); }, error.c_str());
    return 1;
  }
  // The browser's animation frames drive the loop; main returns and the game lives on.
  emscripten_set_main_loop(&OnFrame, 0, 0);
  return 0;
}
