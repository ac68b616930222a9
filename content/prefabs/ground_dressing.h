#pragma once
// What a match ground has besides its stands: the wickets (three stumps and two bails, the
// bails flying off when the stumps are hit), the pitch's creases and the sight screens.

#include <memory>

#include "engine/anim/node_rig.h"
#include "engine/core/engine.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
}

namespace content::prefabs {

// Three stumps and two bails standing at `base` (their foot on the ground), facing `bowler`.
// When `fallen` (the wicket's animator, whose clip "StumpsFallen" plays on a bowled ball) is
// given, the bails fly off and the stumps are knocked back as it plays.
engine::Node* MakeWicket(engine::Engine& e, const std::string& name, engine::Vec3 base,
                         engine::Vec3 bowler, engine::Animator* fallen);

// The pitch's markings from the stumps at `batsmanStumps` to those at `bowlerStumps`: the
// popping, bowling and return creases at both ends.
engine::Node* MakeCreases(engine::Engine& e, engine::Vec3 batsmanStumps, engine::Vec3 bowlerStumps);

// The turf as the cameras see it, in one mesh on the ground: the outfield mown in stripes
// across the pitch, the square round the pitch cut a shade paler, and the pitch itself, dry
// straw in the middle and worn brown where the bowlers land and the batsmen stand. Only drawn:
// the boxes under it ("BouncePoint", "Platform") stay the surfaces the ball meets.
engine::Node* MakeTurf(engine::Engine& e, engine::Vec3 centre, float halfSize, float pitchHalfWidth,
                       float pitchFrom, float pitchTo, float batsmanStumpsZ, float bowlerStumpsZ);

// A sight screen at each end of the ground, `distance` from `centre` along the pitch.
engine::Node* MakeSightScreens(engine::Engine& e, engine::Vec3 centre, engine::Vec3 alongPitch,
                               float distance);

// A mark that pulses while it may be dragged (its animator's clip "MarkGlow"): its disc child
// ("Mark" or "StanceMark") grows and shrinks.
void AddMarkPulse(engine::Node* mark);

// The keyed moves of struck stumps and of a pulsing mark.
std::shared_ptr<const engine::NodeClipLibrary> GroundClips();

}  // namespace content::prefabs
