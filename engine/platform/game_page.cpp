/*
 * Builds the address of a page shipped with the game and opens it, and forwards share requests to
 * an installed handler. Both hooks sit in function-local statics that start empty. A resolver,
 * once set, fully replaces the lookup beside the executable, while sharing has no fallback and
 * reports Failed.
 */
#include "engine/platform/game_page.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/open_url.h"

namespace engine {
namespace {

// Refusing separators keeps the name inside one directory, and refusing '%' keeps encoded ones
// out: "about.html" passes, "../a.html" and "a%2fb" do not. The unsigned char matters, since bytes
// above 0x7f could otherwise be negative and count as control characters.
bool IsBareFileName(std::string_view page) {
  if (page.empty() || page == "." || page == "..") return false;
  for (unsigned char c : page)
    if (c <= 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '%') return false;
  return true;
}

PageResolver& TheResolver() {
  static PageResolver resolver;
  return resolver;
}

Sharer& TheSharer() {
  static Sharer sharer;
  return sharer;
}

}  // namespace

std::string GamePageAddress(std::string_view page) {
  if (!IsBareFileName(page)) return "";
  if (TheResolver()) return TheResolver()(std::string(page));
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const std::filesystem::path file = program.parent_path() / std::string(page);
  if (!std::filesystem::is_regular_file(file, ec)) return "";
  return "file://" + file.string();
}

void SetPageResolver(PageResolver resolver) { TheResolver() = std::move(resolver); }

bool OpenGamePage(std::string_view page) {
  const std::string address = GamePageAddress(page);
  if (address.empty()) {
    LogError("OpenGamePage: the game has no page " + std::string(page));
    return false;
  }
  return OpenTrustedAddress(address);
}

ShareResult ShareGame(const std::string& title) {
  return TheSharer() ? TheSharer()(title) : ShareResult::Failed;
}

void SetSharer(Sharer sharer) { TheSharer() = std::move(sharer); }

}  // namespace engine
