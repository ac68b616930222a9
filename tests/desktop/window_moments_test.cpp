// Seeded pictures of the moments a match is about, from the window: the bowler at the release,
// the batsman at the contact of two different shots, the keeper crouched behind the stumps and
// his take, a catch and a diving one, the umpire's six, four, out and no ball, the batsmen
// running a two, the bails flying and the ground at night. The match is played once without a
// window to find when each moment comes and where the camera and the figure are then; the
// same match is played again and the window is opened just for each moment, whose picture must
// show the figure in his colours where the camera sees him. CRICKET_PICTURES_DIR keeps the
// pictures (the README's come from here).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/scenes/build_list.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/options.h"
#include "match/batsman_controller.h"
#include "match/batsmen_view.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/fielders_view.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/umpire_controller.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

using engine::Animator;
using engine::Node;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;

struct Moment {
  double time = -1;          // game time of the frame the picture shows
  Vec3 eye;                  // the camera then
  engine::Quat view;
  float fov = 60;
  Vec3 subject;              // where the figure (or the wicket) is
  engine::Color colour;      // what it looks like: his shirt, or the stumps
  bool found() const { return time >= 0; }
};

// Where a world point shows in the picture (pixels from the top left); false behind the camera.
bool Project(const Moment& m, Vec3 p, float& x, float& y) {
  const Vec3 v = m.view.Inverse() * (p - m.eye);
  if (v.z < 0.1f) return false;
  const float t = std::tan(m.fov * 0.5f * engine::kDeg2Rad);
  x = kWidth * 0.5f * (1 + v.x / (v.z * t * kWidth / kHeight));
  y = kHeight * 0.5f * (1 - v.y / (v.z * t));
  return true;
}

// Watches a match being played, noting the first time of each moment.
class MomentWatcher : public engine::EngineSystem {
 public:
  explicit MomentWatcher(engine::Engine& e) : engine_(e) {}
  std::map<std::string, Moment> moments;

  void EarlyUpdate(float) override {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    namespace c = content::clips;
    // The animators stepped in the frame before this one; that frame is the picture.
    auto crossed = [](Animator* a, const char* state, float t) {
      return a && a->IsInState(state) && a->stateTime() >= t && a->stateTime() < t + 1.5 * kFrame;
    };
    auto chest = [&](Node* figure) {
      engine_.GetSystem<engine::AnimatorSystem>().PoseRigs();  // where the picture shows him
      return figure->Find("D_Player/D_Shirt")->position() + Vec3{0, 0.2f, 0};
    };
    auto shirt = [](Node* figure) {
      return figure->Find("D_Player/D_Shirt")->GetComponent<engine::MeshRenderer>()->drawnMaterial()->color;
    };
    if (crossed(gm->bowlerAnim, "Bowl", c::kBowlRelease)) Note("bowler_release", chest(gm->bowlerController->node()), shirt(gm->bowlerController->node()));
    Node* batsman = gm->batsmanController->node();
    for (int i = 0; i < 6; ++i)
      if (const char* shot = c::kShots[i]; crossed(gm->batsMan, shot, c::kShotWindows[i].contact) && gm->isBatsManHit) {
        const std::string key = moments.count("batsman_contact_1") && shots_[1] != shot ? "batsman_contact_2" : "batsman_contact_1";
        if (!moments.count(key)) shots_[key == "batsman_contact_1" ? 1 : 2] = shot;
        Note(key, chest(batsman), shirt(batsman));
      }
    Node* keeper = gm->keeperController->node();
    for (const char* glove : {"Glove1", "Glove2", "Glove3", "Glove4"})
      if (crossed(gm->keeperAnim, glove, c::kGloveTake + 0.1f)) Note("keeper_take", chest(keeper), shirt(keeper));
    // A catch in the hands held up, a dive at full length with the hands at the ball.
    const FieldersView* hands = keeper->GetComponent<FieldersView>();
    for (FielderController* f : gm->filders) {
      const FieldersView::Dive* dive = hands ? hands->DiveOf(f->node()->GetComponent<engine::FigureRig>()) : nullptr;
      Animator* a = f->node()->GetComponent<Animator>();
      if (dive && dive->on && crossed(a, "Catching", c::kDive.stretch))
        Note("diving_catch", chest(f->node()), shirt(f->node()));
      else if (dive && !dive->on && crossed(a, "Catching", c::kCatchingTake + 0.12f))
        Note("catch", chest(f->node()), shirt(f->node()));
    }
    if (UmpireController* u = UmpireController::instance.get()) {
      Animator* a = u->node()->GetComponent<Animator>();
      if (crossed(a, "Six", c::kSixHalfWay)) Note("umpire_six", chest(u->node()), shirt(u->node()));
      // The camera stays on the ball through some fours: the first the camera sees.
      if (crossed(a, "Four", c::kFourLength * 0.75f) && Seen(chest(u->node())))
        Note("umpire_four", chest(u->node()), shirt(u->node()));
      if (crossed(a, "Out", c::kOutEnd * 0.7f)) Note("umpire_out", chest(u->node()), shirt(u->node()));
      if (crossed(a, "NoBall", c::kNoBallEnd * 0.5f)) Note("umpire_no_ball", chest(u->node()), shirt(u->node()));
    }
    // The keeper down behind the stumps as the bowler comes in to bowl.
    if (crossed(gm->bowlerAnim, "Bowl", c::kBowlRelease - 0.25f) && gm->keeperAnim->IsInState("Ready"))
      Note("keeper_crouch", chest(keeper), shirt(keeper));
    // At night: a fielder chasing under the dark sky above the stands (the floodlight towers
    // stand behind the stands, where no match camera looks).
    if (const engine::Camera* cam = Camera(); cam && engine::RenderSettings::Current().night) {
      // A camera looking out nearly level has the sky in the top of its picture.
      const bool skyInView = cam->node()->forward().y > -0.1f;
      for (FielderController* f : gm->filders)
        if (skyInView && Seen(f->node()->position() + Vec3{0, 1.2f, 0}))
          Note("night", chest(f->node()), shirt(f->node()));
    }
    // Both batsmen in the picture on their way down the pitch on a two.
    if (const BatsmenView* view = batsman->GetComponent<BatsmenView>())
      if (gm->isScoreTrigger && gm->currentBallScore == 2 && view->striker && view->nonStriker) {
        const float run = view->striker->body->localPosition.z / view->pitchLength;
        auto seen = [&](const engine::FigureRig* r) { return Seen(r->body->position() + Vec3{0, 1.2f, 0}); };
        if (run > 0.25f && run < 0.75f && seen(view->striker) && seen(view->nonStriker))
          Note("running_two", chest(view->striker->node()), shirt(view->striker->node()));
      }
    if (crossed(gm->wicketAnim, "Fallen", 0.12f))
      if (Node* bail = engine_.Find("BatsmanWicket/Bail0"))
        Note("bails_flying", gm->batsmanSideStump->position(), bail->GetComponent<engine::MeshRenderer>()->drawnMaterial()->color);
  }

 private:
  const engine::Camera* Camera() const {
    const engine::Camera* cam = nullptr;
    for (engine::Camera* c : engine_.FindComponents<engine::Camera>())
      if (c->enabled) cam = c;
    return cam;
  }
  // Whether `p` is in the picture, well inside its edges.
  bool Seen(Vec3 p) const {
    const engine::Camera* cam = Camera();
    if (!cam) return false;
    Moment m;
    m.eye = cam->node()->position();
    m.view = cam->node()->rotation();
    m.fov = cam->fieldOfView;
    float x = 0, y = 0;
    return Project(m, p, x, y) && x > 60 && x < kWidth - 60 && y > 60 && y < kHeight - 60;
  }
  void Note(const std::string& name, Vec3 subject, engine::Color colour) {
    if (moments.count(name)) return;
    const engine::Camera* cam = Camera();
    if (!cam) return;
    Moment m;
    m.time = engine_.time() - kFrame;
    m.eye = cam->node()->position();
    m.view = cam->node()->rotation();
    m.fov = cam->fieldOfView;
    m.subject = subject;
    m.colour = colour;
    moments[name] = m;
  }
  engine::Engine& engine_;
  std::string shots_[3];
};

// One seeded two-over match as the window's autopilot plays it, stepped like a screenshot run.
class SeededMatch {
 public:
  explicit SeededMatch(std::uint64_t seed, std::optional<int> stadium = {}) {
    engine::Random::InitState(seed);
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    content::RegisterScenes(engine);
    options.autopilot = true;
    options.mute = true;
    options.overs = 2;
    options.seed = seed;
    options.stadium = stadium;
    std::string error;
    pilot = session::MakeAutopilot(engine, options, seed, error);
    watcher = &engine.GetSystem<MomentWatcher>();
    engine.LoadSceneNow(0);
  }
  ~SeededMatch() { engine::Prefs::Use(nullptr); }
  // Plays without a window until just before `t`, or until `enough` holds.
  void StepTo(double t, const std::function<bool()>& enough = {}) {
    engine.SetInputSource(pilot.get());
    engine.SetScreenSize(kWidth, kHeight);
    while (engine.time() + 1e-9 < t && !(enough && enough())) engine.Step(kFrame);
  }
  engine::Engine engine;
  frontend::Options options;
  std::unique_ptr<session::Autopilot> pilot;
  MomentWatcher* watcher = nullptr;
};

// Pixels near (x, y) of the figure's colour: the same hue, lit or in shade.
int ColourNear(const PngImage& img, float x, float y, int half, engine::Color c) {
  const float cl = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b);
  int count = 0;
  for (int py = static_cast<int>(y) - half; py <= static_cast<int>(y) + half; ++py)
    for (int px = static_cast<int>(x) - half; px <= static_cast<int>(x) + half; ++px) {
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      Rgb p = img.At(px, py);
      const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
      const float pl = std::sqrt(r * r + g * g + b * b);
      if (pl < 0.02f || cl < 0.02f) continue;
      const float cosine = (r * c.r + g * c.g + b * c.b) / (pl * cl);
      const float ratio = pl / cl;
      if (cosine > 0.985f && ratio > 0.3f && ratio < 1.6f) ++count;
    }
  return count;
}

// Plays `seed` once in a child process to find its moments, until it has all of `wanted`: the
// child starts from this process as it stands, so the playing here that follows starts from
// the very same state.
std::map<std::string, Moment> FindMoments(std::uint64_t seed, std::optional<int> stadium,
                                          const std::vector<std::string>& wanted) {
  std::map<std::string, Moment> moments;
  const std::string found = ::testing::TempDir() + "cricket_moments_" + std::to_string(getpid()) + ".txt";
  if (pid_t child = fork(); child == 0) {
    SeededMatch find(seed, stadium);
    find.StepTo(headless::MatchTimeBound(2), [&] {
      return std::all_of(wanted.begin(), wanted.end(),
                         [&](const std::string& w) { return find.watcher->moments.count(w) > 0; });
    });
    std::FILE* out = std::fopen(found.c_str(), "w");
    for (const auto& [name, m] : find.watcher->moments)
      std::fprintf(out, "%s %.9f %a %a %a %a %a %a %a %a %a %a %a %a %a %a\n", name.c_str(), m.time,
                   m.eye.x, m.eye.y, m.eye.z, m.view.x, m.view.y, m.view.z, m.view.w, m.fov,
                   m.subject.x, m.subject.y, m.subject.z, m.colour.r, m.colour.g, m.colour.b);
    std::fclose(out);
    _exit(0);
  } else {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  if (std::FILE* in = std::fopen(found.c_str(), "r")) {
    char name[64];
    Moment m;
    while (std::fscanf(in, "%63s %lf %a %a %a %a %a %a %a %a %a %a %a %a %a %a", name, &m.time, &m.eye.x,
                       &m.eye.y, &m.eye.z, &m.view.x, &m.view.y, &m.view.z, &m.view.w, &m.fov,
                       &m.subject.x, &m.subject.y, &m.subject.z, &m.colour.r, &m.colour.g,
                       &m.colour.b) == 16)
      moments[name] = m;
    std::fclose(in);
    std::remove(found.c_str());
  }
  return moments;
}

TEST(WindowMoments, EachMomentIsDrawnWithItsFigureWhereTheCameraSeesHim) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  const char* kept = std::getenv("CRICKET_PICTURES_DIR");
  const bool keep = kept && *kept;
  const std::string dir = keep ? kept : ::testing::TempDir();
  std::vector<std::string> wanted = {"bowler_release", "batsman_contact_1", "batsman_contact_2",
                                     "keeper_take",    "keeper_crouch",     "catch",
                                     "diving_catch",   "umpire_six",        "umpire_four",
                                     "umpire_out",     "umpire_no_ball",    "running_two",
                                     "bails_flying",   "night"};
  // Seed 7 is the README's match; the next seeds are looked at only for what is still missing,
  // the last one in the night ground. The computer's timed swing and the hit zone that counts a
  // ball standing in it moved every seeded match: a two with both batsmen in view is seed 18's.
  struct Match {
    std::uint64_t seed;
    std::optional<int> stadium;
  };
  for (const Match& match : {Match{7, {}}, Match{8, {}}, Match{5, {}}, Match{14, {}}, Match{6, {}},
                             Match{9, {}}, Match{10, {}}, Match{11, {}}, Match{12, {}},
                             Match{13, {}}, Match{18, {}}, Match{7, 3}}) {
    if (wanted.empty()) break;
    const std::uint64_t seed = match.seed;
    std::map<std::string, Moment> moments = FindMoments(seed, match.stadium, wanted);
    std::vector<std::pair<double, std::string>> order;
    for (const std::string& name : wanted)
      if (moments.count(name)) order.push_back({moments[name].time, name});
    if (order.empty()) continue;
    std::sort(order.begin(), order.end());
    SeededMatch play(seed, match.stadium);
    for (const auto& [at, name] : order) {
      SCOPED_TRACE(name);
      wanted.erase(std::find(wanted.begin(), wanted.end(), name));
      const Moment& m = moments[name];
      play.StepTo(at - 0.2);
      frontend::Options o = play.options;
      o.windowWidth = kWidth;
      o.windowHeight = kHeight;
      o.screenshotPath = dir + "/" + (keep ? name : name + "_" + std::to_string(getpid())) + ".png";
      o.screenshotAt = at;
      ASSERT_EQ(frontend::desktop::Run(play.engine, o, play.pilot.get()), 0);
      PngImage img = PngImage::Load(*o.screenshotPath);
      ASSERT_EQ(img.width, kWidth);
      EXPECT_GT(img.DistinctColours(), 200);  // a scene, not a blank window
      float x = 0, y = 0;
      ASSERT_TRUE(Project(m, m.subject, x, y));
      EXPECT_TRUE(x > 0 && x < kWidth && y > 0 && y < kHeight) << x << ", " << y;
      const int seen = ColourNear(img, x, y, 40, m.colour);
      EXPECT_GE(seen, 12) << "at " << x << ", " << y << " (seed " << seed << ", time " << at << ")";
      std::printf("%-18s seed %llu t %7.2f  at %5.0f %5.0f  %d pixels of his colour\n", name.c_str(),
                  static_cast<unsigned long long>(seed), at, x, y, seen);
      if (!keep && !HasFailure()) std::remove(o.screenshotPath->c_str());
    }
  }
  for (const std::string& name : wanted) ADD_FAILURE() << name << " never came in the seeded matches";
}

}  // namespace
}  // namespace frontend::desktop
