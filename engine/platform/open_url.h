#pragma once
// Opens a web address in the system browser. Only http and https addresses are opened; anything
// else (file:, javascript:, a bare path, an address with spaces or control characters) is refused
// with a logged error. The browser is started directly, never through a shell.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

bool IsOpenableUrl(std::string_view url);
// Returns true when the address was handed to the opener.
bool OpenURL(std::string_view url);

// Opens an address the game made itself from its own files (a file: address included), through
// the same opener; never for an address that came from outside.
bool OpenTrustedAddress(const std::string& address);

// Replaces how addresses are opened (tests record them; nullptr restores the browser launcher).
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);

}  // namespace engine
