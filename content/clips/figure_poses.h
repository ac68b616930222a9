#pragma once
// The poses the figures play, one pose clip per animator clip of the match, squad and menu
// figures (named exactly like the animator's clips, whose lengths and event times they follow:
// the release, the contact, the pick-up, the throw). Kept apart from the clip timing in
// match_clips.h: poses are looks, the timing is gameplay.
//
// Poses are written for a right-handed player facing +z with +x his right; a batsman stands
// side-on with the ball passing on his off side (+x), a bowler bowls with his right arm.

#include <memory>

#include "engine/anim/body_pose.h"

namespace content::clips {

std::shared_ptr<const engine::PoseLibrary> FigurePoses();

// The parts of the library, one per file.
void AddBattingPoses(engine::PoseLibrary& library);
void AddBowlingPoses(engine::PoseLibrary& library);
void AddFieldingPoses(engine::PoseLibrary& library);  // fielders and the keeper
void AddUmpirePoses(engine::PoseLibrary& library);

}  // namespace content::clips
