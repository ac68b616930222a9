#pragma once
// Light painted as pictures: the soft round pool a floodlight throws on the grass and the glow
// round its lamps, both white fading to nothing at the rim (tinted by their materials).

#include <memory>

#include "engine/render/texture.h"

namespace content::art {

// `falloff` shapes the rim: 1 a broad pool, larger a tighter glow.
std::shared_ptr<engine::Texture> MakeSoftDisc(const char* name, float falloff);

}  // namespace content::art
