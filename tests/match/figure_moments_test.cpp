// The posed figures at the clip events the game rests on: the ball in the bowler's hand at the
// point it is launched from at the release, a fielder's hand at the ball as he picks it up, the
// throwing hand where the throw starts, the bat's blade at the ball at the contact of a hit;
// and each shot's swing carrying the bat toward where that shot sends the ball, a left-hander's
// the mirror image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/prefabs/figure_meshes.h"
#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/behaviour.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/batsman_controller.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

using engine::FigureRig;
using engine::Node;
using engine::Vec3;

// Hears the clip events beside the figure's own controller (which hears them first).
class MomentProbe : public engine::Behaviour {
 public:
  std::function<void(const char*)> seen;
  void Register(engine::Messages& m) override {
    m.Add("OnThrowBall", &MomentProbe::Release);
    m.Add("Picked", &MomentProbe::Picked);
    m.Add("ThrowBall", &MomentProbe::Throw);
    m.Add("OnHit", &MomentProbe::Contact);
  }
  void Release() { seen("release"); }
  void Picked() { seen("pick"); }
  void Throw() { seen("throw"); }
  void Contact() { seen("contact"); }
};

// The figure as it is drawn at this very moment of its clip (the event's time).
FigureRig* PosedNow(Node* figure) {
  auto* rig = figure->GetComponent<FigureRig>();
  rig->Step(0);
  rig->Pose();
  return rig;
}

Vec3 Palm(FigureRig* rig) { return rig->joints[FigureRig::HandR]->TransformPoint({0, -0.07f, 0}); }

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float t = std::clamp(Vec3::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-8f), 0.0f, 1.0f);
  return Vec3::Distance(p, a + ab * t);
}

// The middle line of the blade, in the world.
void Blade(FigureRig* rig, Vec3& top, Vec3& toe) {
  Node* bat = rig->joints[FigureRig::Prop];
  top = bat->TransformPoint({0, -content::prefabs::figure_meshes::kBladeFrom, 0});
  toe = bat->TransformPoint({0, -content::prefabs::figure_meshes::kBladeTo, 0});
}

class FigureMomentsTest : public MatchFixture {
 protected:
  struct Worst {
    int count = 0;
    float most = 0;
    void Add(float d) {
      ++count;
      most = std::max(most, d);
    }
  };
  std::map<std::string, Worst> worst_;

  void Probe() {
    GameManager* g = gm();
    if (!g) return;
    auto attach = [&](Node* n, std::function<void(const char*)> f) {
      if (!n->GetComponent<MomentProbe>()) n->AddComponent<MomentProbe>()->seen = std::move(f);
    };
    BowlerController* bowler = g->bowlerController;
    attach(bowler->node(), [this, bowler](const char* what) {
      if (std::string(what) != "release") return;
      PosedNow(bowler->node());
      worst_["ball in hand at release"].Add(
          Vec3::Distance(bowler->ballRen->node()->position(), bowler->throwPoint->position()));
    });
    for (FielderController* f : g->filders)
      attach(f->node(), [this, f](const char* what) { Fielding(f->node(), f->throwPoint, what, "fielder"); });
    KeeperController* k = g->keeperController;
    attach(k->node(), [this, k](const char* what) { Fielding(k->node(), k->throwPoint, what, "keeper"); });
    Node* batsman = g->batsmanController->node();
    attach(batsman, [this, batsman](const char* what) {
      GameManager* gm = this->gm();
      if (std::string(what) != "contact" || !gm->isBatsManHit) return;
      Vec3 top, toe;
      Blade(PosedNow(batsman), top, toe);
      worst_["blade to ball at contact"].Add(DistanceToSegment(gm->ball->node()->position(), top, toe));
      if (getenv("FIG_DEBUG")) {
        Vec3 b = batsman->InverseTransformPoint(gm->ball->node()->position());
        Vec3 t = batsman->InverseTransformPoint(top), o = batsman->InverseTransformPoint(toe);
        std::printf("contact %s ball %.2f %.2f %.2f blade %.2f %.2f %.2f - %.2f %.2f %.2f mirrored %d\n",
                    gm->batsmanController->currentShot.c_str(), b.x, b.y, b.z, t.x, t.y, t.z, o.x, o.y, o.z,
                    (int)batsman->GetComponent<FigureRig>()->mirrored);
      }
    });
  }

  void Fielding(Node* figure, Node* throwPoint, const char* what, const char* who) {
    const std::string w = what;
    auto* anim = figure->GetComponent<engine::Animator>();
    if (w == "pick" && anim->IsInState("PickUp")) {
      worst_[std::string(who) + " hand to ball at pick-up"].Add(
          Vec3::Distance(Palm(PosedNow(figure)), gm()->ball->node()->position()));
      if (getenv("FIG_DEBUG")) {
        Vec3 b = figure->InverseTransformPoint(gm()->ball->node()->position());
        Vec3 h = figure->InverseTransformPoint(Palm(figure->GetComponent<FigureRig>()));
        std::printf("pick %s ball %.2f %.2f %.2f palm %.2f %.2f %.2f\n", who, b.x, b.y, b.z, h.x, h.y, h.z);
      }
    } else if (w == "throw") {
      worst_[std::string(who) + " hand at the throw"].Add(
          Vec3::Distance(Palm(PosedNow(figure)), throwPoint->position()));
    }
  }
};

TEST_F(FigureMomentsTest, TheBodyIsWhereTheGameNeedsItAtEachClipEvent) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  const engine::Vec2 swipes[] = {{1, 0}, {-0.7f, -0.7f}, {0, -1}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}};
  for (int n = 0; n < 30; ++n) {
    ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
    Probe();
    Plan plan;
    plan.swipe = swipes[n % 6];
    plan.swipeNeedle = 270 + 10 * static_cast<float>(n % 4);  // well in the band: shots connect
    ASSERT_TRUE(PlayDelivery(plan, [&] { Probe(); }));
  }
  for (const auto& [what, w] : worst_) std::printf("%-34s %3d  worst %.3f\n", what.c_str(), w.count, w.most);
  // Within 0.15 of the launch point, and the throws leave from the throwing hand.
  EXPECT_GT(worst_["ball in hand at release"].count, 20);
  EXPECT_LE(worst_["ball in hand at release"].most, 0.15f);
  EXPECT_GT(worst_["fielder hand at the throw"].count + worst_["keeper hand at the throw"].count, 10);
  EXPECT_LE(worst_["fielder hand at the throw"].most, 0.15f);
  EXPECT_LE(worst_["keeper hand at the throw"].most, 0.15f);
  // Within reach: the hand at the ball as it is picked up, the blade at the ball it hits.
  EXPECT_GT(worst_["fielder hand to ball at pick-up"].count, 0);
  EXPECT_LE(worst_["fielder hand to ball at pick-up"].most, 0.6f);
  // The keeper starts his pick-up with the ball within his reach of 1.5 from his feet (a glove
  // take hides it at once), and it is not stopped for him: rolling on at up to 6 a second for
  // the 0.1 s to the pick (0.6), to his stooping hand 0.4 from his feet. (Seeds 1 to 40 give
  // 0.42 to 2.36, where a fielder's hand is within 0.6.)
  EXPECT_GT(worst_["keeper hand to ball at pick-up"].count, 0);
  EXPECT_LE(worst_["keeper hand to ball at pick-up"].most, 1.5f + 0.6f + 0.4f);
  EXPECT_GT(worst_["blade to ball at contact"].count, 0);
  EXPECT_LE(worst_["blade to ball at contact"].most, 0.6f);
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

TEST_F(FigureMomentsTest, EachShotSwingsTowardWhereItSendsTheBallAndALeftHanderMirrorsIt) {
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  BatsmanController* batsman = gm()->batsmanController;
  Node* root = batsman->node();
  auto* rig = root->GetComponent<FigureRig>();
  rig->propReach.weight = 0;  // the swing as the clip has it, without the reach for the ball
  const bool rightHanderMirrored = gm()->batsmanController->triggers[0]->localPosition.x < 0;
  auto bladeAt = [&](const char* shot, double t, bool mirrored) {
    rig->mirrored = mirrored;
    rig->Apply(rig->Sample(shot, t));
    return rig->body->InverseTransformPoint(rig->joints[FigureRig::Prop]->TransformPoint(rig->propPoint));
  };
  for (int i = 0; i < 6; ++i) {
    const char* shot = content::clips::kShots[i];
    SCOPED_TRACE(shot);
    // Where the shot's table sends the ball, on average, seen from the batsman.
    batsman->currentShot = shot;
    Vec3 landing;
    for (int i = 0; i < 400; ++i) {
      engine::Vec2 v = batsman->GetHitValue();
      landing += Vec3{v.x, 0, v.y} / 400;
    }
    Vec3 toward = root->InverseTransformDirection(landing - root->position());
    toward = Vec3{toward.x, 0, toward.z}.Normalized();
    // The middle of the blade through the contact frame and on.
    const double contact = content::clips::kShotWindows[i].contact;
    const Vec3 at = bladeAt(shot, contact - 0.04, rightHanderMirrored);
    const Vec3 on = bladeAt(shot, contact + 0.12, rightHanderMirrored);
    const Vec3 swing = Vec3{on.x - at.x, 0, on.z - at.z};
    EXPECT_GT(swing.Magnitude(), 0.3f);
    EXPECT_GT(Vec3::Dot(swing.Normalized(), toward), 0.4f)
        << "swing " << swing.x << " " << swing.z << " toward " << toward.x << " " << toward.z;
    // A left-hander's swing is the right-hander's in a mirror.
    for (double t : {0.1, contact, contact + 0.12}) {
      const Vec3 right = bladeAt(shot, t, rightHanderMirrored), left = bladeAt(shot, t, !rightHanderMirrored);
      EXPECT_NEAR(left.x, -right.x, 1e-3f);
      EXPECT_NEAR(left.y, right.y, 1e-3f);
      EXPECT_NEAR(left.z, right.z, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

// A fielder catches a ball held still at `at` (in his own space) the way the game catches one:
// he is told to try for it and takes it within his reach; `look` sees every frame of the catch.
class CatchTest : public FigureMomentsTest {
 protected:
  FielderController* Catcher() {
    SetUpStore(/*playerBats=*/false, 2, 2);
    LoadGame();
    Step();
    return gm()->filders[0];
  }
  void CatchAt(FielderController* f, Vec3 at, const std::function<void(double)>& look) {
    Node* ball = gm()->ball->node();
    gm()->ballRigid->isKinematic = true;
    gm()->ballRigid->velocity = Vec3{};
    ball->SetPosition(f->node()->TransformPoint(at));
    f->TryCatching(ball->position());
    auto* anim = f->node()->GetComponent<engine::Animator>();
    ASSERT_TRUE(StepUntil([&] { return anim->IsInState("Catching"); }, 1));
    while (anim->IsInState("Catching")) {
      look(anim->stateTime());
      Step();
    }
  }
  static Vec3 PalmL(FigureRig* rig) { return rig->joints[FigureRig::HandL]->TransformPoint({0, -0.07f, 0}); }
};

TEST_F(CatchTest, AFarCatchIsADiveTowardTheBallWithTheHandsAtItANearOneIsNot) {
  namespace c = content::clips;
  struct Case {
    const char* what;
    Vec3 at;  // the ball, in the catcher's space
    bool dive;
  };
  // Out of reach ahead and low, out to his left, to his right and off the grass; within reach
  // over his head.
  const Case cases[] = {{"ahead, low", {0.3f, 0.3f, 3.8f}, true},
                        {"left", {-3.2f, 0.4f, 1.5f}, true},
                        {"right and high", {2.2f, 1.6f, 2.8f}, true},
                        {"over his head", {0.25f, 1.85f, 0.45f}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FielderController* f = Catcher();
    FigureRig* rig = f->node()->GetComponent<FigureRig>();
    const Vec3 ball = f->node()->TransformPoint(k.at);
    float atBall = 1e9f, lowest = 1e9f, toward = 0, thrown = 1e9f, offBody = 0;
    bool threw = false;
    f->node()->AddComponent<MomentProbe>()->seen = [&](const char* what) {
      if (std::string(what) != "throw") return;
      threw = true;
      thrown = Vec3::Distance(Palm(PosedNow(f->node())), f->throwPoint->position());
      offBody = rig->body->localPosition.Magnitude();
    };
    CatchAt(f, k.at, [&](double t) {
      PosedNow(f->node());
      const Vec3 hips = rig->joints[FigureRig::Hips]->position();
      lowest = std::min(lowest, hips.y);
      // The hands at the ball: full length in a dive, just after the take standing.
      if (std::fabs(t - (k.dive ? c::kDive.stretch : c::kCatchingTake + 0.1)) < 0.6 * kFrame) {
        atBall = Vec3::Distance(Palm(rig), ball);
        if (k.dive) atBall = std::max(atBall, Vec3::Distance(PalmL(rig), ball));
        Vec3 facing = rig->body->forward(), to = ball - f->node()->position();
        toward = Vec3::Dot(Vec3{facing.x, 0, facing.z}.Normalized(), Vec3{to.x, 0, to.z}.Normalized());
      }
    });
    EXPECT_TRUE(threw);
    if (k.dive) {
      // Both hands at the ball at full length, turned to it, down on the grass.
      EXPECT_LE(atBall, 0.35f);
      EXPECT_GT(toward, 0.9f);
      EXPECT_LT(lowest, 0.3f);
    } else {
      EXPECT_LE(atBall, 0.25f);
      EXPECT_GT(lowest, 0.8f);  // on his feet throughout
    }
    // Either way he is up on his feet where the game has him for the throw, the ball in his hand.
    EXPECT_LE(thrown, 0.15f);
    EXPECT_LT(offBody, 0.01f);
  }
}

}  // namespace
}  // namespace match_test
