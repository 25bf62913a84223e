/*
 * Drives an engine context through scene loading, nested contexts, physics stepping and clock
 * time, and checks the seeded random numbers on their own. The scene tests share a fixture whose
 * three scenes write their life-cycle steps into one log, so an order of events is compared as a
 * list of strings. A load is either carried out at once, outside a frame, or requested and then
 * carried out by the next Tick. The other tests build the contexts or generators they need
 * themselves.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Context.h"
#include "tests/support/StepLog.h"

using testing_support::StepRecorder;
using Log = std::vector<std::string>;

namespace {

constexpr float Dt = 1.f / 60.f;

// Saves in its disable step, as a score keeper does when its level is left.
class SavesOnDisable : public engine::Component {
public:
    explicit SavesOnDisable(int& saved) : _saved(saved) {}

protected:
    void OnDisable() override { ++_saved; }

private:
    int& _saved;
};

class SceneTest : public ::testing::Test {
protected:
    // The log and the counter are declared before the context and so destroyed after it. The
    // components hold references to both, and steps that run while the context goes away still
    // find them alive.
    Log log;
    int saves = 0;
    engine::Context context;

    // The builders run later, when a scene is loaded, so each captures its index by value and
    // reaches the log and the counter through the fixture. The root starts dormant and is woken
    // only once both components are attached.
    void SetUp() override {
        std::vector<engine::SceneDefinition> list;
        for (int i = 0; i < 3; ++i) {
            list.push_back({"Scene" + std::to_string(i), [this, i](engine::Context& c) {
                                auto& root = c.CreateDormantObject("Root" + std::to_string(i));
                                root.AddComponent<StepRecorder>(log, "S" + std::to_string(i));
                                root.AddComponent<SavesOnDisable>(saves);
                                c.Awaken(root);
                            }});
        }
        context.SetBuildList(std::move(list));
    }
};

TEST_F(SceneTest, LoadingAtTheEndOfTheFrameReplacesTheScene) {
    context.LoadSceneNow(0);
    EXPECT_EQ(context.ActiveSceneIndex(), 0);
    EXPECT_EQ(context.SceneCount(), 3);
    // The Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> oldRoot(context.ActiveScene().Objects().front().get());
    // A full frame first, then a cleared log, so that only the steps of the frame that does the
    // load are compared.
    context.Tick(Dt);
    log.clear();
    context.LoadScene(2);
    EXPECT_EQ(context.ActiveSceneIndex(), 0) << "the load waits for the end of the frame";
    context.Tick(Dt);
    // The old scene still gets its frame step, then is disabled and destroyed before the new root
    // is created. The new root has no frame step in this Tick.
    EXPECT_EQ(log, (Log{"S0.Frame", "S0.Disable", "S0.Destroy", "S2.Create", "S2.Enable"}));
    EXPECT_EQ(context.ActiveSceneIndex(), 2);
    EXPECT_EQ(context.ActiveScene().Name(), "Scene2");
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(saves, 1) << "disable steps of the unloaded scene run";
}

TEST_F(SceneTest, LastRequestOfAFrameWins) {
    context.LoadSceneNow(0);
    context.LoadScene(1);
    context.LoadScene(2);
    context.Tick(Dt);
    EXPECT_EQ(context.ActiveSceneIndex(), 2);
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsFreshObjects) {
    context.LoadSceneNow(1);
    // The id is copied because the reload frees the object. Comparing addresses would prove
    // nothing, as a new object may be given the old one's memory.
    const uint64_t firstId = context.ActiveScene().Objects().front()->Id();
    context.LoadScene(1);
    context.Tick(Dt);
    ASSERT_EQ(context.ActiveScene().Objects().size(), 1u);
    EXPECT_NE(context.ActiveScene().Objects().front()->Id(), firstId);
}

TEST_F(SceneTest, IndexOutsideTheBuildListIsRejected) {
    // Valid indices are 0 to 2, so -1 and 3 are the nearest bad ones on either side. A rejected
    // request must not leave a load pending.
    for (int bad : {-1, 3, 100}) EXPECT_THROW(context.LoadScene(bad), std::out_of_range) << bad;
    EXPECT_FALSE(context.SceneLoadPending());
}

TEST_F(SceneTest, SceneLoadIsTraced) {
    std::ostringstream out;
    context.trace().Open(out);
    context.LoadSceneNow(1);
    EXPECT_NE(out.str().find("\"ev\":\"Scene.Load\",\"obj\":null,\"id\":null,\"args\":[1]"), std::string::npos)
        << out.str();
}

TEST_F(SceneTest, LoadingAtOnceInsideAFrameIsRefused) {
    // The frame loop is still walking the components such a load would free.
    struct LoadsNow : engine::Component {
        bool refused = false;
        // The exception is caught here, inside the frame step, so Tick runs to its end and the
        // test can check the state afterwards.
        void OnFrame() override {
            try {
                context().LoadSceneNow(2);
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
    };
    context.LoadSceneNow(0);
    auto& loader = context.CreateObject("Loader").AddComponent<LoadsNow>();
    context.Tick(Dt);
    context.Tick(Dt);
    EXPECT_TRUE(loader.refused);
    EXPECT_EQ(context.ActiveSceneIndex(), 0);
    EXPECT_FALSE(context.SceneLoadPending());
}

TEST(ContextTest, NewestContextIsCurrentUntilDestroyed) {
    engine::Context outer;
    EXPECT_EQ(&engine::Context::Current(), &outer);
    {
        engine::Context inner;
        EXPECT_EQ(&engine::Context::Current(), &inner);
    }
    EXPECT_EQ(&engine::Context::Current(), &outer);
}

TEST(ContextTest, DestroyingAnOlderContextFirstKeepsTheNewestCurrent) {
    // Held by pointers because objects in nested blocks could only be destroyed newest first, and
    // this test needs the opposite order.
    auto older = std::make_unique<engine::Context>();
    auto newer = std::make_unique<engine::Context>();
    older.reset();
    EXPECT_EQ(&engine::Context::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(engine::Context::CurrentOrNull(), nullptr);
}

TEST(ContextTest, PhysicsStepsFollowAccumulatedScaledTime) {
    struct Case {
        float scale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // The counts fit a physics step of 0.02 s: 60 frames of 1/60 s make 1 s, or 50 steps, and ten
    // frames of 0.02 s at half scale make 0.1 s, or 5 steps. The last case shows a limit per
    // frame, as a frame of a whole second gives 16 steps and not 50.
    const Case cases[] = {
        {1.f, 1.f / 60.f, 60, 50}, {1.f, 0.02f, 10, 10}, {0.f, 1.f / 60.f, 60, 0},
        {0.5f, 0.02f, 10, 5},      {1.f, 1.f, 1, 16},
    };
    for (const auto& c : cases) {
        Log log;
        // A new context for each case, so no time left over from one case counts towards the next.
        engine::Context context;
        auto& r = context.CreateObject("A").AddComponent<StepRecorder>(log, "A");
        context.time().SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) context.Tick(c.frame);
        EXPECT_EQ(r.physicsSteps, c.expectedSteps) << "scale " << c.scale << " frame " << c.frame;
    }
}

TEST(ContextTest, ClockKeepsScaledAndUnscaledTime) {
    engine::Context context;
    context.Tick(0.5f);
    context.time().SetTimeScale(0.f);
    context.Tick(0.5f);
    // The first Tick adds 0.5 s to both clocks. The second runs at scale 0, so it adds 0.5 s to
    // the unscaled clock only.
    EXPECT_DOUBLE_EQ(context.time().GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(context.time().UnscaledTime(), 1.0);
    EXPECT_EQ(context.time().DeltaTime(), 0.f);
    EXPECT_EQ(context.time().UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(context.time().FrameCount(), 2);
    context.time().SetTimeScale(-1.f);
    EXPECT_EQ(context.time().TimeScale(), 0.f) << "a negative scale is refused";
    context.Tick(-1.f);
    EXPECT_DOUBLE_EQ(context.time().UnscaledTime(), 1.0) << "a negative frame time counts as 0";
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndRepeatForASeed) {
    engine::Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(1, 6);
        ASSERT_GE(v, 1);
        // The whole-number range leaves out its upper bound, so 5 is the highest value here, while
        // the float range is allowed to reach its own.
        ASSERT_LT(v, 6);
        sawLow |= v == 1;
        sawHigh |= v == 5;
        EXPECT_EQ(v, b.Range(1, 6));
        const float f = a.Range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        // The result is dropped on purpose: b must make the same draws as a, or the two sequences
        // would drift apart at the next comparison.
        b.Range(-2.f, 3.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.Range(4, 4), 4) << "an empty range gives its lower bound";
    EXPECT_EQ(a.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SequenceIsTheSameOnEveryPlatform) {
    // The generator's output is fixed by the language standard and the range
    // mapping is ours, so a seed gives these values with any standard library.
    engine::Random r(7);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(r.Range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{15, 92, 21, 86, 83}));
}

}  // namespace
