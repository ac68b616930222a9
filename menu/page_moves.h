#pragma once
// Where the menu's pages stand and how they get there: on screen, or waiting off to the left
// (the match page) or to the right (every later page), each slide and scale eased in the same
// curve. The scene builder places each page where its hide step leaves it, from these places.

#include "engine/math/vec3.h"
#include "match_state/game_timings.h"

namespace engine {
class Node;
}  // namespace engine

namespace page_moves {

inline constexpr engine::Vec3 kOnScreen{0, 0, 0};
inline constexpr engine::Vec3 kOffRight{2048, 0, 0};
inline constexpr engine::Vec3 kOffLeft{-2048, 0, 0};

// Slides `page` (if any) to `to` in its parent, after `delay`.
void Move(engine::Node* page, engine::Vec3 to, float seconds = timings::kPageTime,
          float delay = 0);
// Scales `page` (if any) to `to`, after `delay`.
void Scale(engine::Node* page, engine::Vec3 to, float seconds = timings::kPageTime,
           float delay = 0);

}  // namespace page_moves
