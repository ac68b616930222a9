#pragma once
// Team flags drawn in code: simple bands and emblems in each country's colours.

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace content {

// 3:2 flag sprite named "<country> Flag". A country without a design gets a plain grey field,
// so a new team is never left without a flag.
std::shared_ptr<engine::Sprite> MakeFlag(std::string_view country);

}  // namespace content
