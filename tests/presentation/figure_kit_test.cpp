// The shaped figures in their kits: every piece of a kit part takes the team's material when
// the figure is dressed, each kind wears what it should, the umpire wears what no team wears,
// and his signals are told apart by his arms alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/clips/match_clips.h"
#include "content/prefabs/player_figure.h"
#include "content/roster/game_save_builder.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "match_state/game_save.h"
#include "presentation/skin_controller.h"
#include "tests/support/engine_test.h"

namespace {

using content::prefabs::Figure;
using content::prefabs::FigureKind;
using content::prefabs::MakeFigure;
using engine::FigureRig;
using engine::MeshRenderer;
using engine::Node;
using engine::Vec3;

Node* FindBelow(Node* n, const std::string& name) {
  for (Node* c : n->children()) {
    if (c->name == name) return c;
    if (Node* d = FindBelow(c, name)) return d;
  }
  return nullptr;
}

class FigureKitTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    Build([&] { save = content::MakeGameSave(engine); });
  }
  GameSave* save = nullptr;
};

TEST_F(FigureKitTest, EveryPieceOfAKitPartTakesTheTeamsMaterial) {
  struct Part {
    const char* code;
    std::vector<const char*> pieces;
  };
  const Part parts[] = {
      {"pant", {"D_Pant", "TrouserThighL", "TrouserThighR", "TrouserShinL", "TrouserShinR"}},
      {"shirt", {"D_Shirt", "SleeveL", "SleeveR"}},
      {"shoes", {"D_Shoes", "ShoeR"}},
      {"helmet", {"D_Helmet"}},
      {"gloves1", {"D_Gloves1"}},
      {"gloves2", {"D_Gloves"}},
      {"glasses", {"D_Glasses"}},
      {"pads", {"D_Pads", "PadR"}},
  };
  for (FigureKind kind : {FigureKind::Batsman, FigureKind::Keeper, FigureKind::Fielder}) {
    Figure f = MakeFigure(engine, "Player", nullptr, {}, {0, 0, 1}, kind);
    f.skin->SetDressOf("Pakistan");
    for (const Part& p : parts) {
      SCOPED_TRACE(p.code);
      const auto kit = save->GetMaterialOfCountry("Pakistan", p.code);
      for (const char* piece : p.pieces) {
        Node* n = FindBelow(f.root, piece);
        ASSERT_NE(n, nullptr) << piece;
        EXPECT_EQ(n->GetComponent<MeshRenderer>()->drawnMaterial(), kit.get()) << piece;
      }
    }
  }
}

TEST_F(FigureKitTest, EachKindWearsItsOwnKit) {
  struct Case {
    FigureKind kind;
    bool gloves, pads, glasses, bat, grille;
  };
  const Case cases[] = {{FigureKind::Batsman, true, true, false, true, true},
                        {FigureKind::Keeper, true, true, true, false, false},
                        {FigureKind::Fielder, false, false, true, false, false},
                        {FigureKind::Bowler, false, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Figure f = MakeFigure(engine, "Player", nullptr, {}, {0, 0, 1}, c.kind);
    auto shown = [&](const char* name) {
      Node* n = FindBelow(f.root, name);
      return n && n->GetComponent<MeshRenderer>()->enabled;
    };
    EXPECT_EQ(shown("D_Gloves"), c.gloves);
    EXPECT_EQ(shown("D_Gloves1"), c.gloves);
    EXPECT_EQ(shown("HandSkinR"), !c.gloves);
    EXPECT_EQ(shown("D_Pads"), c.pads);
    EXPECT_EQ(shown("PadR"), c.pads);
    EXPECT_EQ(shown("D_Glasses"), c.glasses);
    EXPECT_EQ(shown("Bat"), c.bat);
    EXPECT_EQ(shown("Grille"), c.grille);
  }
}

TEST_F(FigureKitTest, TheUmpireWearsColoursNoTeamWears) {
  Figure umpire = MakeFigure(engine, "Umpire", nullptr, {}, {0, 0, 1}, FigureKind::Umpire);
  EXPECT_EQ(umpire.skin, nullptr);  // never dressed in a team's kit
  for (const char* part : {"D_Shirt", "D_Helmet"}) {
    const engine::Color mine = FindBelow(umpire.root, part)->GetComponent<MeshRenderer>()->drawnMaterial()->color;
    for (const DressData& kit : save->dressData)
      for (const auto& m : {kit.shirt, kit.pant, kit.helmet, kit.gloves1}) {
        const engine::Color c = m->color;
        const float d = std::sqrt((c.r - mine.r) * (c.r - mine.r) + (c.g - mine.g) * (c.g - mine.g) +
                                  (c.b - mine.b) * (c.b - mine.b));
        EXPECT_GT(d, 0.25f) << part << " against " << kit.country << " " << m->name;
      }
  }
}

TEST_F(FigureKitTest, TheUmpiresSignalsDifferFromEachOtherAndFromHisStance) {
  Figure umpire = MakeFigure(engine, "Umpire", nullptr, {}, {0, 0, 1}, FigureKind::Umpire);
  FigureRig* rig = umpire.rig;
  struct Arms {
    Vec3 left, right;  // shoulder to hand, in his own space
  };
  auto armsAt = [&](const char* clip, double t) {
    rig->Apply(rig->Sample(clip, t));
    auto dir = [&](FigureRig::Joint shoulder, FigureRig::Joint hand) {
      return (rig->body->InverseTransformPoint(rig->joints[hand]->position()) -
              rig->body->InverseTransformPoint(rig->joints[shoulder]->position()))
          .Normalized();
    };
    return Arms{dir(FigureRig::UpperArmL, FigureRig::HandL), dir(FigureRig::UpperArmR, FigureRig::HandR)};
  };
  struct Signal {
    const char* name;
    Arms arms;
  };
  // The four is a wave: its arm seen at both ends of the wave.
  const Signal signals[] = {
      {"stance", armsAt("UmpireIdle", 0.2)},
      {"six", armsAt("SignalSix", content::clips::kSixHalfWay)},
      {"four (across)", armsAt("SignalFour", 0.55)},
      {"four (out)", armsAt("SignalFour", 0.85)},
      {"out", armsAt("SignalOut", content::clips::kOutEnd)},
      {"no ball", armsAt("SignalNoBall", content::clips::kNoBallLength / 2)},
  };
  for (size_t i = 0; i < std::size(signals); ++i)
    for (size_t j = i + 1; j < std::size(signals); ++j) {
      if (std::string(signals[i].name).rfind("four", 0) == 0 &&
          std::string(signals[j].name).rfind("four", 0) == 0)
        continue;  // the two ends of one wave
      const float apart = std::max(Vec3::Angle(signals[i].arms.left, signals[j].arms.left),
                                   Vec3::Angle(signals[i].arms.right, signals[j].arms.right));
      EXPECT_GT(apart, 40.0f) << signals[i].name << " / " << signals[j].name;
    }
  // What each says: both arms straight up for six, one finger (the right arm) up for out, the
  // right arm out level for a no ball.
  EXPECT_GT(signals[1].arms.left.y, 0.9f);
  EXPECT_GT(signals[1].arms.right.y, 0.9f);
  EXPECT_GT(signals[4].arms.right.y, 0.85f);
  EXPECT_LT(signals[4].arms.left.y, 0);
  EXPECT_GT(signals[5].arms.right.x, 0.9f);
  // The four's arm sweeps across the body: its hand on both sides of him.
  EXPECT_LT(signals[2].arms.right.x * signals[3].arms.right.x, 0);
}

}  // namespace
