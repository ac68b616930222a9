// The crowd's sprite-sheet cycle: the offsets it walks through, and a sheet without frames.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/math/vec2.h"
#include "engine/render/renderers.h"
#include "presentation/crowd_cheer.h"
#include "presentation/uv_animation.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vec2;

class CrowdAnimationTest : public test_support::EngineTest {
 protected:
  UVAnimation* MakeCrowd(Vec2 grid, bool animateCrowd) {
    UVAnimation* uv = nullptr;
    Build([&] {
      engine::Node* n = engine.CreateNode("Crowd");
      material = engine::Material::Colored("CrowdSheet", engine::Color::White());
      n->AddComponent<engine::MeshRenderer>(engine::Primitive::Quad, material);
      uv = n->AddComponent<UVAnimation>();
      uv->textureMatrix = grid;
      uv->animateCrowd = animateCrowd;
    });
    return uv;
  }

  // Steps until `seconds` of game time have passed, noting every change of the offset.
  std::vector<Vec2> RecordOffsets(float seconds) {
    std::vector<Vec2> seen;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Step();
      const Vec2 o = material->textureOffset;
      if (seen.empty() || seen.back().x != o.x || seen.back().y != o.y) seen.push_back(o);
    }
    return seen;
  }

  std::shared_ptr<engine::Material> material;
};

// Only the start routine's cycle runs: the crowd is switched on from the start routine alone
// (animateCrowd false in Update's eyes until it is set after the first frame).
TEST_F(CrowdAnimationTest, FourByTwoSheetWalksItsEightFramesAndStartsAgain) {
  engine::Random::InitState(7);
  UVAnimation* uv = MakeCrowd({4, 2}, false);
  Step();  // start routine begins waiting; nothing else runs while animateCrowd is false
  uv->animateCrowd = true;
  uv->animate = true;  // keep Update from starting a second cycle beside the start routine's
  // Start wait 0.5 s, the cycle's own wait 0.5 s, then one pass of 8 frames of 0.1 s and more.
  std::vector<Vec2> seen = RecordOffsets(2.5f);
  EXPECT_FLOAT_EQ(uv->_xOffset, 0.25f);
  EXPECT_FLOAT_EQ(uv->_yOffset, 0.5f);
  const std::vector<Vec2> pass = {{0, 0},     {0.25f, 0},     {0.5f, 0},     {0.75f, 0},
                                  {0, -0.5f}, {0.25f, -0.5f}, {0.5f, -0.5f}, {0.75f, -0.5f}};
  ASSERT_GE(seen.size(), pass.size() + 1);
  for (size_t i = 0; i < pass.size(); ++i) {
    EXPECT_FLOAT_EQ(seen[i].x, pass[i].x) << i;
    EXPECT_FLOAT_EQ(seen[i].y, pass[i].y) << i;
  }
  EXPECT_EQ(seen[pass.size()].x, 0);  // the second pass begins at the top left again
  EXPECT_EQ(seen[pass.size()].y, 0);
}

TEST_F(CrowdAnimationTest, OnePassOfAFourByTwoSheetTakesEightTenthsOfASecond) {
  UVAnimation* uv = MakeCrowd({4, 2}, false);
  Step();
  uv->animateCrowd = true;
  uv->animate = true;
  // Wait for the first frame change away from (0, 0), then time the pass back to (0, 0).
  ASSERT_GT(StepUntil([&] { return material->textureOffset.x == 0.25f; }), 0);
  const double started = engine.time() - 0.1;
  ASSERT_GT(
      StepUntil([&] { return material->textureOffset.x == 0 && material->textureOffset.y == 0; }),
      0);
  EXPECT_NEAR(engine.time() - started, 0.8, 0.02);
}

TEST_F(CrowdAnimationTest, CrowdOnFromTheStartRunsTwoCyclesSideBySide) {
  UVAnimation* uv = MakeCrowd({4, 2}, true);
  Step();
  EXPECT_TRUE(uv->animate);  // Update started a cycle in the first frame
  EXPECT_EQ(engine.routineCount(), 2u);  // that cycle and the start routine
  Step(40);  // the start routine's wait is over: it has started the second cycle and ended
  EXPECT_EQ(engine.routineCount(), 2u);
  uv->animateCrowd = false;
  Step(120);  // both stop at the start of their next pass
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_FALSE(uv->animate);
}

TEST_F(CrowdAnimationTest, CrowdSwitchedOffEndsTheCycleWithoutShowingAFrame) {
  MakeCrowd({4, 2}, false);
  material->textureOffset = {0.3f, -0.3f};
  Step(120);
  EXPECT_FLOAT_EQ(material->textureOffset.x, 0.3f);
  EXPECT_FLOAT_EQ(material->textureOffset.y, -0.3f);
  EXPECT_EQ(engine.routineCount(), 0u);
}

// A sheet with no rows or no columns has no frames: no animation, and no routine that spins
// through empty passes without ever waiting (which would hang the frame).
TEST_F(CrowdAnimationTest, SheetWithoutRowsOrColumnsShowsNoAnimation) {
  for (Vec2 grid : {Vec2{4, 0}, Vec2{0, 2}, Vec2{0, 0}}) {
    SCOPED_TRACE(testing::Message() << grid.x << " x " << grid.y);
    UVAnimation* uv = MakeCrowd(grid, true);
    material->textureOffset = {0.5f, 0};
    Step(180);
    EXPECT_FLOAT_EQ(material->textureOffset.x, 0.5f);
    EXPECT_EQ(engine.routineCount(), 0u);
    uv->node()->Destroy();
    Step();
  }
}

// The match's crowd: seated frames (the sheet's first half) until a signal shows, then on its
// feet stand after stand, back in its seats a moment after; all without the seeded generator.
class CrowdCheerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    Build([&] {
      cue = engine.CreateNode("FourEffect");
      cue->SetActive(false);
      crowd = engine.CreateNode("Crowd")->AddComponent<CrowdCheer>();
      for (int i = 0; i < 6; ++i) crowd->sheets.push_back(engine::Material::Colored("CrowdSheet", engine::Color::White()));
      crowd->cues = {cue};
    });
  }
  // The sheet's row each stand shows: 0 seated (top row of frames), 1 on their feet.
  std::vector<int> Rows() const {
    std::vector<int> rows;
    for (const auto& m : crowd->sheets) rows.push_back(m->textureOffset.y < 0.25f ? 1 : 0);
    return rows;
  }
  engine::Node* cue = nullptr;
  CrowdCheer* crowd = nullptr;
};

TEST_F(CrowdCheerTest, SitsSwayingRisesStandByStandAtASignalAndSitsAgain) {
  engine::Random::InitState(11);
  std::vector<Vec2> swaying;
  for (int i = 0; i < 120; ++i) {
    Step();
    EXPECT_EQ(Rows(), std::vector<int>(6, 0));
    const Vec2 o = crowd->sheets[0]->textureOffset;
    if (swaying.empty() || swaying.back().x != o.x) swaying.push_back(o);
  }
  EXPECT_GE(swaying.size(), 3u) << "seated, it still sways";

  cue->SetActive(true);
  Step();
  EXPECT_EQ(Rows(), (std::vector<int>{1, 0, 0, 0, 0, 0}));  // the first stand up at once
  Step(30);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 1, 1, 1, 1, 0}));  // the others in turn
  Step(30);
  EXPECT_EQ(Rows(), std::vector<int>(6, 1));
  cue->SetActive(false);
  Step(60);
  EXPECT_EQ(Rows(), std::vector<int>(6, 1)) << "a moment on their feet after the signal";
  Step(60);
  EXPECT_EQ(Rows(), std::vector<int>(6, 0));

  // None of it drew from the match's generator.
  const float next = engine::Random::Value();
  engine::Random::InitState(11);
  EXPECT_EQ(engine::Random::Value(), next);
}

}  // namespace

