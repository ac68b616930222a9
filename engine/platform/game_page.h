#pragma once
// The game's own page (how to play, the version, credits) and sharing the game. The page is a
// file the game ships: in the browser it is a page of the site beside the game's own, on the
// desktop the copy beside the program. Its address is made here from those fixed places, never
// from outside input, so it may be a file: address where OpenURL would refuse one.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The full address of `page` (a bare file name, "about.html"); "" when the file is not there.
std::string GamePageAddress(std::string_view page);
// Where the pages are when they are not beside the program (the browser: the site of the game's
// own page). Given a bare file name, returns its full address.
using PageResolver = std::function<std::string(const std::string& page)>;
void SetPageResolver(PageResolver resolver);
// Opens it in the browser through the URL opener (SetUrlOpener) or the system browser; false
// when there is no such page.
bool OpenGamePage(std::string_view page);

// How a share went: the system's share sheet took it, the address was put on the clipboard for
// the player to paste, or neither could be done.
enum class ShareResult { Shared, Copied, Failed };
// Hands `title` and the game's address to the front end's sharer (nothing set: Failed).
ShareResult ShareGame(const std::string& title);
using Sharer = std::function<ShareResult(const std::string& title)>;
void SetSharer(Sharer sharer);

}  // namespace engine
