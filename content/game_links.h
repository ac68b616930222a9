#pragma once
// Where the game's links lead, all in one place. RATE US and MORE GAMES open the game's own page
// (how to play, the version, credits): a page of the site in the browser, the copy beside the
// program on the desktop. SHARE passes the game's title with the address it is played at.

namespace content::links {

inline constexpr const char* kRatePage = "about.html";
inline constexpr const char* kMoreGamesPage = "about.html";
inline constexpr const char* kShareTitle = "Field Day Cricket";

}  // namespace content::links
