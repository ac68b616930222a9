#pragma once
// The resource "MusicController": the music service with its six audio sources. Whichever scene
// first needs the service makes it from this template; it then lives for the whole run.

namespace content::prefabs {

// Registers the template (again is harmless: the newest builder is kept).
void RegisterMusicController();

}  // namespace content::prefabs
