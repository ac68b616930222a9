// Scene loads: asked for during a frame, done at its end; everything not kept goes with its
// calls and routines; names compare without case.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using engine::Node;
using engine::SceneManager;
using ::testing::ElementsAre;

// Registers four small scenes, each a root with one Probe child, and checks what is destroyed,
// built and called when one replaces another. SetUp loads the first scene directly; after that
// most tests ask for a load, call Step, and look at the result, since a request only takes effect
// at the end of a frame. Scene probes all write to one journal, so the order of hooks across the
// old and the new scene can be read from a single list.
class SceneTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    // The order of adding gives the indices the tests rely on: Loader 0, Menu 1, GameStart 2, Game
    // 3.
    for (const char* name : {"Loader", "Menu", "GameStart", "Game"}) {
      // The builder runs long after the loop has moved on, so `name` is captured by value; it
      // points to a string literal, which stays valid.
      engine.scenes().Add(name, [this, name](engine::Engine& e) {
        Node* root = e.CreateNode(std::string(name) + "Root");
        e.CreateNode("Child", root)->AddComponent<Probe>(&journal, name);
      });
    }
    // Loads at once without playing a frame, so each test begins in frame 0 with the Loader probe
    // awake but not yet started.
    engine.LoadSceneNow(0);
  }
  // Null when that scene is not loaded. The pointer dies with its scene, so look it up again after
  // a load.
  Probe* ProbeOf(const std::string& scene) {
    Node* n = engine.Find(scene + "Root/Child");
    return n ? n->GetComponent<Probe>() : nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(SceneTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
  Probe* loader = ProbeOf("Loader");
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Loader");
  // Gets Start out of the way, so the journal of the next frame holds only what the load adds.
  Step();
  loader->onUpdate = [](Probe&) { SceneManager::LoadScene("Menu"); };
  journal.clear();
  Step();
  // The old scene finishes its frame; the new one is built and awoken, and starts next frame.
  EXPECT_THAT(journal,
              ElementsAre("Loader.Update", "Loader.LateUpdate", "Loader.OnDestroy", "Menu.Awake"));
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
  EXPECT_EQ(engine.Find("LoaderRoot"), nullptr);
  EXPECT_EQ(engine.nodeCount(), 2u);
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("Menu.Start", "Menu.Update", "Menu.LateUpdate"));
}

TEST_F(SceneTest, LoadDropsCallsAndRoutinesOfWhatGoesAndKeptNodesKeepTheirs) {
  Probe* doomed = ProbeOf("Loader");
  Node* service = engine.CreateNode("Service");
  Probe* kept = service->AddComponent<Probe>();
  Probe* keptChild = engine.CreateNode("Part", service)->AddComponent<Probe>();
  engine.KeepAcrossLoads(keptChild->node());  // keeping a child keeps its whole root
  // After the load `doomed` dangles; only this reference may still be asked, and it turns false
  // once the probe is destroyed.
  engine::Ref<Probe> doomedRef(doomed);
  std::vector<long long> doomedMarks, keptMarks;
  auto waiter = [](std::vector<long long>* marks) -> engine::Routine {
    co_await engine::WaitSeconds(0.5f);
    marks->push_back(engine::Time::frameCount());
  };
  doomed->Invoke("Ping", 0.5f);
  doomed->StartRoutine(waiter(&doomedMarks));
  kept->Invoke("Ping", 0.5f);
  kept->StartRoutine(waiter(&keptMarks));
  engine.scenes().RequestLoad("Game");
  EXPECT_TRUE(engine.scenes().loadPending());
  Step();
  EXPECT_FALSE(doomedRef);
  // Of the two calls and two routines, only those of the kept probe are left.
  EXPECT_EQ(engine.pendingCallCount(), 1u);
  EXPECT_EQ(engine.routineCount(), 1u);
  Step(40);
  // The load at the end of frame 1 does not restart the clock: 0.5 s from frame 0 is still frame
  // 30.
  EXPECT_THAT(kept->pings, ElementsAre(30));
  EXPECT_THAT(keptMarks, ElementsAre(30));
  EXPECT_TRUE(doomedMarks.empty());
  EXPECT_EQ(engine.Find("Service/Part")->GetComponent<Probe>(), keptChild);
  EXPECT_EQ(kept->destroys, 0);
  EXPECT_NE(ProbeOf("Game"), nullptr);
}

TEST_F(SceneTest, NamesCompareWithoutCase) {
  struct Case {
    const char* asked;
    int index;
  };
  for (Case c : {Case{"MEnu", 1}, Case{"menu", 1}, Case{"GAMESTART", 2}, Case{"game", 3},
                 Case{"Menus", -1}, Case{"", -1}, Case{"Game ", -1}}) {
    EXPECT_EQ(engine.scenes().IndexOf(c.asked), c.index) << c.asked;
  }
  SceneManager::LoadScene("MEnu");
  Step();
  // The active name is the registered spelling, not the one asked for.
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  EXPECT_NE(ProbeOf("Menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsALoggedErrorAndNothingLoads) {
  engine::ScopedLogCapture log;
  SceneManager::LoadScene("Stadium");
  SceneManager::LoadScene(7);
  SceneManager::LoadScene(-1);
  // Valid indices are 0 to 3, so 4 is the first one past the end; the direct load is checked as
  // well as the deferred one.
  engine.LoadSceneNow(4);
  EXPECT_TRUE(log.sink.Contains("Stadium"));
  // One entry for each of the four bad requests.
  EXPECT_EQ(log.sink.entries.size(), 4u);
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Loader");
  EXPECT_EQ(engine.scenes().loadedCount(), 1);
}

TEST_F(SceneTest, LastRequestOfAFrameWins) {
  SceneManager::LoadScene("Game");
  SceneManager::LoadScene(2);
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameStart");
  // SetUp's load and one more: the request for Game was replaced before anything was built.
  EXPECT_EQ(engine.scenes().loadedCount(), 2);
}

TEST_F(SceneTest, LoadAskedForWhileLoadingHappensAtTheEndOfTheNextFrame) {
  // The builder asks for another scene while its own load is still running. If that were served in
  // the same frame, the first Step would already end in Menu.
  engine.scenes().Add("Bounce", [](engine::Engine&) { SceneManager::LoadScene("Menu"); });
  SceneManager::LoadScene("Bounce");
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Bounce");
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
}

TEST_F(SceneTest, SceneLoadedCallbackSeesTheBuiltScene) {
  std::vector<int> loaded;
  engine.scenes().onSceneLoaded = [&](int index) {
    loaded.push_back(index);
    // The Awake calls of the new scene have run by the time the callback is called.
    EXPECT_EQ(ProbeOf(engine.scenes().NameOf(index))->awakes, 1);
  };
  SceneManager::LoadScene("Game");
  Step();
  EXPECT_THAT(loaded, ElementsAre(3));
}

TEST_F(SceneTest, ResourceTemplatesBuildAndAwakeOnRequest) {
  engine::Resources::Register("MusicController", [](engine::Engine& e) {
    Node* n = e.CreateNode("MusicController");
    Probe* p = n->AddComponent<Probe>();
    // Set after AddComponent, so Awake can see 3 only if it is held back until the builder has
    // returned.
    p->setting = 3;
    return n;
  });
  ASSERT_TRUE(engine::Resources::Has("MusicController"));
  Node* n = engine::Resources::Instantiate("MusicController");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponent<Probe>()->settingAtAwake, 3) << "Awake after the template is built";
  engine::ScopedLogCapture log;
  EXPECT_EQ(engine::Resources::Instantiate("NoSuchThing"), nullptr);
  EXPECT_TRUE(log.sink.Contains("NoSuchThing"));
}

}  // namespace
