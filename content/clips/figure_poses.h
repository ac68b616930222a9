#pragma once
// The poses the figures play, one pose clip per animator clip of the match, squad and menu
// figures (named exactly like the animator's clips, whose lengths and event times they follow:
// the release, the contact, the pick-up, the throw). Kept apart from the clip timing in
// match_clips.h: poses are looks, the timing is gameplay.
//
// Poses are written for a right-handed player facing +z with +x his right; a batsman stands
// side-on with the ball passing on his off side (+x), a bowler bowls with his right arm.

#include <memory>

#include "content/clips/match_clips.h"
#include "engine/anim/body_pose.h"

namespace content::clips {

// A diving catch: played in place of "Catching" (on its state time, so on its take and throw)
// when the ball is out of reach. The pose dives along +z from where the figure stands; where
// he launches toward and how far he flies are the fielders' view's. Its frames, in seconds of
// the catch, all between the take and the throw so they follow the catch's timing.
inline constexpr const char* kDivingCatch = "DivingCatch";
struct DiveFrames {
  float stretch;  // full length in the air, the hands at the ball
  float landed;   // on the grass
  float lieEnd;   // the ball shown up from the grass, starting to get up
  float upright;  // on his feet again, winding up the throw
};
inline constexpr float kDiveSpan = kCatchingThrow - kCatchingTake;
inline constexpr DiveFrames kDive = {kCatchingTake + 0.25f * kDiveSpan,
                                     kCatchingTake + 0.38f * kDiveSpan,
                                     kCatchingTake + 0.52f * kDiveSpan, kCatchingThrow - 0.18f};

std::shared_ptr<const engine::PoseLibrary> FigurePoses();

// The parts of the library, one per file.
void AddBattingPoses(engine::PoseLibrary& library);
void AddBowlingPoses(engine::PoseLibrary& library);
void AddFieldingPoses(engine::PoseLibrary& library);  // fielders and the keeper
void AddUmpirePoses(engine::PoseLibrary& library);

}  // namespace content::clips
