#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/small_blocks.h"
#include "engine/runtime/engine.h"

namespace redline {
namespace {

// Shared by the behaviours and lambdas below and not emptied by itself, so a test that reads it
// clears it before building its engine.
std::vector<std::string> trace;

// Loads the next scene from its first update, as the game's loader does.
struct HandsOver : BehaviourOf<HandsOver> {
  void Update() override {
    Engine::Instance().LoadScene("next", [](Scene& s) { s.CreateObject("empty"); });
  }
};

struct Tracer : BehaviourOf<Tracer> {
  void Start() override { trace.push_back("Start"); }
  void FixedUpdate() override { trace.push_back("Fixed"); }
  void Update() override {
    trace.push_back("Update");
    // Update runs every frame, so this flag keeps it to one delayed call and one tween per Tracer.
    // Without it each frame would add another ten-second tween and the trace would grow with every
    // frame.
    if (!scheduled) {
      scheduled = true;
      // A delay of zero still runs within the current frame, after the Update pass and before the
      // tweens, as the expected order in the first test shows.
      Invoke(
          *this, [] { trace.push_back("Delayed"); }, 0.0f);
      auto& engine = Engine::Instance();
      float value = 0.0f;
      // Ten seconds is longer than any test here runs, so the tween stays unfinished and its
      // setter keeps adding an entry. The target and weak pointer tie it to this behaviour.
      engine.tweens()
          .To([] { return 0.0f; }, [](float) { trace.push_back("Tween"); }, 1.0f, 10.0f)
          .SetTarget(this, weak_from_this());
      (void)value;
    }
  }
  void LateUpdate() override { trace.push_back("Late"); }
  void OnDestroy() override { trace.push_back("Destroyed"); }
  bool scheduled = false;
};

TEST(FrameLoop, StepsRunInTheDocumentedOrder) {
  trace.clear();
  Engine engine;
  engine.LoadScene("test", [](Scene& scene) { scene.CreateObject("tracer").AddComponent<Tracer>(); });
  engine.render = [] { trace.push_back("Render"); };
  // At 50 steps a second one step is 0.02 s, so "Fixed" appears once. A longer frame could add a
  // second entry and break the exact comparison below.
  engine.Frame(0.02f);  // exactly one fixed step
  const std::vector<std::string> expected{"Start", "Fixed", "Update", "Delayed", "Tween", "Late", "Render"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoop, FixedStepsFollowTheAccumulator) {
  trace.clear();
  Engine engine;
  engine.LoadScene("test", [](Scene& scene) { scene.CreateObject("tracer").AddComponent<Tracer>(); });
  int fixedSteps = 0;
  // Each frame adds about 0.0167 s, less than one 0.02 s step, so some frames must run no fixed
  // step: 60 frames give 50 steps, not 60.
  for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0f / 60);
  for (const auto& entry : trace) fixedSteps += entry == "Fixed" ? 1 : 0;
  EXPECT_EQ(fixedSteps, 50);  // one second at 50 Hz
  // 1/60 has no exact float value, so the sum of 60 frames is compared with a tolerance.
  EXPECT_NEAR(engine.time().time, 1.0f, 1e-5f);
  EXPECT_EQ(engine.time().frameCount, 60);
}

TEST(FrameLoop, SceneLoadedDuringAFrameSwitchesAtItsEnd) {
  trace.clear();
  Engine engine;
  engine.LoadScene("first", [](Scene& scene) { scene.CreateObject("tracer").AddComponent<Tracer>(); });
  engine.Frame(1.0f / 60);
  struct Loader : BehaviourOf<Loader> {
    void Update() override {
      Engine::Instance().LoadScene("second", [](Scene& s) { s.CreateObject("empty"); });
    }
  };
  // Added after the first frame, so the load is requested in the middle of the second one.
  engine.scene().CreateObject("loader").AddComponent<Loader>();
  // Drops the first frame's entries. The "Late" looked for below can then come only from the frame
  // that asked for the switch.
  trace.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.scene().name(), "second");
  // The old scene is torn down after its last pass, and the new scene holds no Tracer that could
  // add an entry after "Destroyed".
  EXPECT_EQ(trace.back(), "Destroyed");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Late"), trace.end());  // the old scene finished its frame
}

TEST(FrameLoop, MainThreadWorkRunsAtTheStartOfTheNextFrame) {
  Engine engine;
  engine.LoadScene("s", [](Scene&) {});
  std::vector<int> order;
  std::thread worker([&] { engine.mainThread().Post([&] { order.push_back(1); }); });
  // Joining first means the work is already queued and the worker is finished, so `order` can be
  // read without a lock. It is still empty because Post does not run the work on the calling
  // thread.
  worker.join();
  EXPECT_TRUE(order.empty());
  engine.Frame(1.0f / 60);
  EXPECT_EQ(order, std::vector<int>{1});
}

// A quit asked for by a click (the UI's input step) ends that frame there,
// so nothing after the click writes what the click removed.
TEST(FrameLoop, AQuitAskedForDuringTheInputStepSkipsTheRestOfTheFrame) {
  trace.clear();
  Engine engine;
  engine.LoadScene("test", [](Scene& scene) { scene.CreateObject("tracer").AddComponent<Tracer>(); });
  engine.render = [] { trace.push_back("Render"); };
  struct QuitOnInput : UiInput {
    void ProcessPointer() override {
      trace.push_back("Input");
      Engine::Instance().Quit();
    }
  };
  engine.uiInput = std::make_shared<QuitOnInput>();
  engine.Frame(0.02f);
  // Not even "Start" is recorded, although the Tracer is waiting for it: input comes before the
  // scene's passes, and the quit also skips the render.
  EXPECT_EQ(trace, std::vector<std::string>{"Input"});
  EXPECT_TRUE(engine.quitRequested());
}

TEST(FrameLoop, OnlyOneEngineAtATime) {
  Engine engine;
  // The constructor throws while `engine` is alive. Destroying an engine frees the place again,
  // which the other tests depend on.
  EXPECT_THROW(Engine second, std::logic_error);
}

}  // namespace
}  // namespace redline

#include "engine/runtime/scene_tweens.h"

namespace redline {
namespace {

TEST(SceneTweens, StopQuietlyWhenTheirObjectIsDestroyed) {
  Engine engine;
  engine.LoadScene("s", [](Scene&) {});
  GameObject& object = engine.scene().CreateObject("mover");
  int completions = 0;
  // Linear easing makes the halfway value easy to predict: 30 of 60 frames along a move from 0 to
  // 10 gives 5.
  DOLocalMove(object.transform(), {10, 0, 0}, 1.0f).SetEase(tween::Ease::Linear).OnComplete([&] {
    ++completions;
  });
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(object.transform().localPosition.x, 5.0f, 0.01f);
  engine.scene().Destroy(object);
  // Half a second of the move was left and this runs a full second, so a tween that outlived its
  // object would have completed and been counted.
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // must not touch the freed transform (ASan)
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// Each shortcut drives its own value of the transform and leaves the others.
TEST(SceneTweens, EachShortcutLandsItsEndValueOnItsOwnField) {
  Engine engine;
  engine.LoadScene("s", [](Scene&) {});
  GameObject& parent = engine.scene().CreateObject("parent");
  // The offset and scale make world and local values differ. World (7, 2, 0) is local (1, 1, 0)
  // under this parent, so a DOMove that wrote its target straight into localPosition would fail
  // the check.
  parent.transform().localPosition = {5, 0, 0};
  parent.transform().localScale = Vector3(2.0f);
  const Quaternion quarterTurn = EulerToQuaternion({0, 90, 0});
  struct Case {
    const char* name;
    std::function<void(Transform&)> start;
    std::function<void(const Transform&)> check;
  };
  // Each case pairs the call that starts a tween with a check of its end state. DOLocalRotateBy is
  // compared by the absolute dot product because a quaternion and its negative are the same
  // rotation.
  const Case cases[] = {
      {"DOMove", [](Transform& t) { DOMove(t, {7, 2, 0}, 0.5f); },
       [](const Transform& t) {
         EXPECT_NEAR(glm::distance(t.position(), Vector3(7, 2, 0)), 0.0f, 1e-4f);
         EXPECT_EQ(t.localScale, Vector3(1.0f));
       }},
      {"DOLocalMove", [](Transform& t) { DOLocalMove(t, {1, 2, 3}, 0.5f); },
       [](const Transform& t) {
         EXPECT_EQ(t.localPosition, Vector3(1, 2, 3));
         EXPECT_EQ(t.localScale, Vector3(1.0f));
       }},
      {"DOScale", [](Transform& t) { DOScale(t, Vector3(3.0f), 0.5f); },
       [](const Transform& t) {
         EXPECT_EQ(t.localScale, Vector3(3.0f));
         EXPECT_EQ(t.localPosition, Vector3(0.0f));
       }},
      {"DOLocalRotate", [&](Transform& t) { DOLocalRotate(t, quarterTurn, 0.5f); },
       [&](const Transform& t) { EXPECT_NEAR(glm::dot(t.localRotation, quarterTurn), 1.0f, 1e-5f); }},
      {"DOLocalRotateBy", [](Transform& t) { DOLocalRotateBy(t, {0, 90, 0}, 0.5f); },
       [&](const Transform& t) { EXPECT_NEAR(std::abs(glm::dot(t.localRotation, quarterTurn)), 1.0f, 1e-5f); }},
      {"DOPunchScale", [](Transform& t) { DOPunchScale(t, Vector3(0.5f), 0.5f); },
       [](const Transform& t) {
         // A punch swings out and comes back, so the end value is the starting scale of 1, not
         // 1.5.
         EXPECT_EQ(t.localScale, Vector3(1.0f));
         EXPECT_EQ(t.localPosition, Vector3(0.0f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh child for each case keeps one tween's writes out of the next case's checks.
    Transform& t = parent.CreateChild(c.name).transform();
    c.start(t);
    // 40 frames are about 0.67 s, enough to finish every 0.5 s tween.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);
    c.check(t);
  }
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// A coin's grow-then-fly sequence whose object goes while it plays: the
// sequence and both children die without touching the freed transform.
TEST(SceneTweens, ASequenceOfShortcutsDiesQuietlyWithItsObject) {
  Engine engine;
  engine.LoadScene("s", [](Scene&) {});
  GameObject& coin = engine.scene().CreateObject("coin");
  Transform& t = coin.transform();
  int completions = 0;
  // The two tweens play one after the other for 0.9 s in all. The target on the sequence ties the
  // whole of it to the coin's lifetime.
  const tween::Sequence sequence = engine.tweens()
                                       .Sequence()
                                       .Append(DOScale(t, Vector3(2.0f), 0.3f))
                                       .Append(DOLocalMove(t, {10, 0, 0}, 0.6f))
                                       .SetTarget(&t, coin.weak_from_this())
                                       .OnComplete([&] { ++completions; });
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // half way through the move
  // At 0.5 s the 0.3 s scale has finished and 0.2 s of the move has passed, so both children have
  // already written to the transform.
  EXPECT_EQ(t.localScale, Vector3(2.0f));
  EXPECT_GT(t.localPosition.x, 0.0f);
  engine.scene().Destroy(coin);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // must not touch the freed transform (ASan)
  EXPECT_EQ(completions, 0);
  // The handle can still be asked after the sequence itself has died.
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// The reservation only sets room aside: a scene loaded with one destroys
// its objects on time, frees them at the end of their frame, and does so
// again after the next load and on the second round of the same lists.
TEST(FrameLoop, AReservedSceneDestroysOnTimeRoundAfterRound) {
  Engine engine(EngineConfig{true, 1, BurstReservation{64 * 1024, 8, 8, 8}});
  for (const char* scene : {"first", "second"}) {
    engine.LoadScene(scene, [](Scene&) {});
    for (int round = 0; round < 2; ++round) {
      // Weak pointers show when an object is really freed without keeping it alive.
      std::vector<std::weak_ptr<GameObject>> early, late;
      for (int i = 0; i < 20; ++i) {  // more than reserved: the lists still grow
        GameObject& object = engine.scene().CreateObject("o");
        // The tween lasts 1 s but its object lives at most about 0.2 s, so the count can return to
        // zero only if destroying the object ends the tween.
        DOScale(object.transform(), Vector3(2.0f), 1.0f);
        const bool isEarly = i % 2 == 0;
        (isEarly ? early : late).push_back(object.weak_from_this());
        engine.scene().Destroy(object, isEarly ? 0.05f : 0.2f);
      }
      EXPECT_EQ(engine.tweens().ActiveCount(), 20);
      // Four frames are about 0.067 s, past the early delay of 0.05 s and short of the late one of
      // 0.2 s. The ten frames after that bring the total to about 0.233 s, past both.
      for (int i = 0; i < 4; ++i) engine.Frame(1.0f / 60);
      for (const auto& object : early) EXPECT_TRUE(object.expired()) << scene << " round " << round;
      for (const auto& object : late) EXPECT_FALSE(object.expired()) << scene << " round " << round;
      for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
      for (const auto& object : late) EXPECT_TRUE(object.expired()) << scene << " round " << round;
      EXPECT_EQ(engine.tweens().ActiveCount(), 0);
      EXPECT_TRUE(engine.scene().roots().empty());
    }
  }
}

// The small-block room of a load is taken once the scene's first frame has
// been drawn, so the first picture does not wait for it; a loader that hands
// over in its first frame passes the wait on to its successor.
TEST(FrameLoop, TheSmallBlockRoomIsTakenAfterTheSceneFirstDrawnFrame) {
  std::thread([] {
    constexpr std::size_t kRoom = 4 * 1024 * 1024;
    Engine engine(EngineConfig{true, 1, BurstReservation{kRoom, 0, 0, 0}});
    std::vector<std::pair<std::string, std::size_t>> takenAtRender;
    engine.render = [&] { takenAtRender.emplace_back(engine.scene().name(), SmallBlockBytesTaken()); };
    engine.LoadScene("loader", [](Scene& scene) { scene.CreateObject("handover").AddComponent<HandsOver>(); });
    EXPECT_LT(SmallBlockBytesTaken(), kRoom);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    const std::size_t after = SmallBlockBytesTaken();
    if (after < kRoom) return;  // sanitizer builds use the plain heap
    ASSERT_EQ(takenAtRender.size(), 2u);
    EXPECT_EQ(takenAtRender[0].first, "loader");
    EXPECT_EQ(takenAtRender[1].first, "next");
    EXPECT_LT(takenAtRender[0].second, kRoom);
    EXPECT_LT(takenAtRender[1].second, kRoom);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(SmallBlockBytesTaken(), after);  // taken once per load, not every frame
  }).join();
}

TEST(SceneTweens, KillAndCompleteByTransform) {
  Engine engine;
  engine.LoadScene("s", [](Scene&) {});
  Transform& t = engine.scene().CreateObject("o").transform();
  DOScale(t, Vector3(2.0f), 1.0f);
  engine.Frame(1.0f / 60);
  // Completing jumps to the end value at once, though only one frame of the second has passed, and
  // returns how many tweens it ended.
  EXPECT_EQ(DOComplete(t), 1);
  EXPECT_EQ(t.localScale, Vector3(2.0f));
  DOPunchScale(t, Vector3(0.5f), 0.3f);
  // A count of 1 means the completed scale tween is no longer attached to this transform.
  EXPECT_EQ(DOKill(t), 1);
}

}  // namespace
}  // namespace redline

namespace redline {
namespace {

TEST(FrameLoop, TheEngineSeedsTheOneRandomGenerator) {
  std::vector<int> first, second;
  for (auto* draws : {&first, &second}) {
    // Made inside the loop so that the first engine is gone before the second is built. Each seeds
    // the shared generator with 7 again; otherwise the second list would carry on the first one's
    // sequence.
    Engine engine(EngineConfig{true, 7});
    EXPECT_EQ(&engine.random(), &Random::Global());
    for (int i = 0; i < 5; ++i) draws->push_back(Random::Global().Range(0, 1000));
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace redline
