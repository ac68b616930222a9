#include "engine/platform/open_url.h"

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <thread>

#include "engine/platform/log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// A page starts no programs: the browser's front end opens addresses through SetUrlOpener.
bool LaunchBrowser(const std::string& url) {
  LogError("OpenURL: nothing here opens " + url);
  return false;
}
#else
bool LaunchBrowser(const std::string& url) {
  // xdg-open gets the address as one argument; no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    LogError("OpenURL: could not start xdg-open for " + url);
    return false;
  }
  // Reap the launcher off the main thread, so the game never waits for it and no zombie stays
  // behind for the rest of the run.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
#endif

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  size_t schemeLen;
  if (StartsWithNoCase(url, "https://"))
    schemeLen = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeLen = 7;
  else
    return false;
  if (url.size() == schemeLen) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url[schemeLen] != '/';
}

bool OpenURL(std::string_view url) {
  std::string address(url);
  if (!IsOpenableUrl(address)) {
    LogError("OpenURL refused: " + address);
    return false;
  }
  return Opener() ? Opener()(address) : LaunchBrowser(address);
}

bool OpenTrustedAddress(const std::string& address) {
  return Opener() ? Opener()(address) : LaunchBrowser(address);
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace engine
