/*
 * Drives the event system with queued presses and releases and checks who receives them. A press
 * goes from the hit object upwards to the nearest object with an enabled handler, while a button
 * clicks when press and release of the same pointer both land on it. Recorders write into the
 * fixture's shared log and counters tally clicks, so tests compare order as well as number. Queued
 * events are dispatched when the context ticks, so a test has to run a frame before looking at the
 * outcome.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Writes "<object>:<tag>" into the log on each press it receives, then runs
// its hook.
class PressRecorder : public engine::Component, public engine::PointerDownHandler {
public:
    // Not owned, and it must be set before the first press arrives, because the handler writes
    // through it without a check.
    std::vector<std::string>* log = nullptr;
    std::string tag = "down";
    std::function<void(const engine::PointerEventData&)> hook;
    // A copy of the latest event, kept so that a test can inspect it after the dispatch is over.
    engine::PointerEventData last;

    void OnPointerDown(const engine::PointerEventData& data) override {
        last = data;
        log->push_back(gameObject().Name() + ":" + tag);
        // Runs after the entry is logged, so a hook that hides or switches off objects does not
        // lose the record of the press.
        if (hook) hook(data);
    }
};

// Counts the clicks of a button.
class ClickCounter : public engine::Component {
public:
    // Has to be set before the counter is enabled; otherwise OnEnable finds no button and
    // subscribes to nothing.
    engine::Ref<engine::Button> button;
    int clicks = 0;
    std::function<void()> hook;

    // Counts before running the hook, so the click is recorded even when the hook destroys the
    // button's object.
    void Clicked() {
        ++clicks;
        if (hook) hook();
    }

protected:
    // Subscribing here and unsubscribing in OnDisable keeps the two in balance, so switching the
    // counter off and on does not count a click twice.
    void OnEnable() override {
        if (button) button->Click.Subscribe(this, &ClickCounter::Clicked);
    }
    void OnDisable() override {
        // The check covers a button that has already gone by the time the counter is disabled.
        if (button) button->Click.Unsubscribe(this, &ClickCounter::Clicked);
    }
};

class EventSystemTest : public uitest::UiFixture {
protected:
    // All recorders made here share one log, so calls to different objects and components appear
    // in the order in which they happened.
    PressRecorder& Recorder(engine::GameObject& o, const std::string& tag = "down") {
        auto& r = o.AddComponent<PressRecorder>();
        r.log = &log;
        r.tag = tag;
        return r;
    }

    // A button with an image filling its rectangle and a counter of its clicks.
    ClickCounter& MakeButton(const std::string& name, glm::vec2 min, engine::Transform* parent = nullptr) {
        // The size is fixed at 200 by 100, so a button placed at 100, 100 covers 100 to 300 across
        // and 100 to 200 up. The tap points in the tests rely on this.
        auto& o = Element(name, uitest::Box(min, {200, 100}), parent);
        o.AddComponent<engine::Image>();
        auto& counter = o.AddComponent<ClickCounter>();
        counter.button = &o.AddComponent<engine::Button>();
        counter.SetEnabled(false);  // subscribe now that the button is there
        counter.SetEnabled(true);
        return counter;
    }

    // Press and Release only queue an event; it takes effect at the next Frame. Tests that need a
    // state between the two run a frame after each.
    void Press(glm::vec2 p) { events->QueuePress(p); }
    void Release(glm::vec2 p) { events->QueueRelease(p); }
    void Frame() { context.Tick(1.f / 60.f); }
};

TEST_F(EventSystemTest, PressReachesTheNearestEnabledHandlerFromTheHitUpwards) {
    struct Case {
        const char* label;
        bool rootHandler;
        bool midHandler;
        bool midHandlerEnabled;
        bool leafHandler;
        std::vector<std::string> expected;
    };
    // The third row has a handler on Mid that is present but disabled, so the search must go on to
    // Root instead of ending at the first handler it meets.
    const Case cases[] = {
        {"handler on the hit object", true, true, true, true, {"Leaf:down"}},
        {"nearest ancestor", true, true, true, false, {"Mid:down"}},
        {"disabled handler is passed over", true, true, false, false, {"Root:down"}},
        {"through objects without handlers", true, false, false, false, {"Root:down"}},
        {"no handler anywhere", false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        auto& root = Element("Root", uitest::Box({0, 0}, {500, 500}));
        auto& mid = Element("Mid", uitest::Box({0, 0}, {500, 500}), &root.transform());
        auto& leaf = ImageBox("Leaf", uitest::Box({100, 100}, {50, 50}), &mid.transform());
        if (c.rootHandler) Recorder(root);
        if (c.midHandler) Recorder(mid).SetEnabled(c.midHandlerEnabled);
        if (c.leafHandler) Recorder(leaf.gameObject());
        // The point lies inside the leaf's box of 100 to 150, and the leaf carries the image that
        // gets hit. Root and Mid are reached by climbing from it.
        Tap({120, 120});
        EXPECT_EQ(log, c.expected) << c.label;
        // Destroying the root takes Mid and Leaf with it, and the frame after it runs before the
        // next row builds the same names in the same place.
        context.Destroy(root);
        Frame();
    }
}

TEST_F(EventSystemTest, EveryEnabledHandlerOfTheObjectIsCalledInComponentOrder) {
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {100, 100}));
    Recorder(panel.gameObject(), "first");
    // Sits between the two enabled recorders to show that a disabled component is skipped without
    // ending the calls to those after it.
    Recorder(panel.gameObject(), "off").SetEnabled(false);
    Recorder(panel.gameObject(), "second");
    Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:first", "Panel:second"}));
}

TEST_F(EventSystemTest, PressOnAButtonDoesNotFallThroughToAHandlerAboveIt) {
    // Anchors from 0 to 1 with no extra size stretch the starter over the whole canvas, so it lies
    // behind the button as well as around it.
    auto& starter = ImageBox("Starter", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    Recorder(starter.gameObject());
    auto& buy = MakeButton("Buy", {100, 100}, &starter.transform());
    buy.button->SetInteractable(false);  // even a button that cannot be clicked takes the press
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
    // This point misses the button. The starter's entry proves that it can be reached, so the
    // empty log above is due to the button and not to a dead handler.
    Tap({800, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"Starter:down"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressAndReleaseLandOnIt) {
    struct Case {
        const char* label;
        glm::vec2 press;
        glm::vec2 release;
        int aClicks;
        int bClicks;
    };
    // A covers 100 to 300 by 100 to 200, and its child image sits in the corner from 280, 180 to
    // 300, 200. A release at 290, 190 hits the child first, yet still counts as a release on A.
    const glm::vec2 onA{150, 150}, onAChild{290, 190}, onB{650, 150}, onNothing{900, 1500};
    const Case cases[] = {
        {"tap on A", onA, onA, 1, 0},
        {"release on A's child image", onA, onAChild, 1, 0},
        {"press on A, release on B", onA, onB, 0, 0},
        {"press on nothing, release on A", onNothing, onA, 0, 0},
        {"press on A, release on nothing", onA, onNothing, 0, 0},
    };
    for (const Case& c : cases) {
        auto& a = MakeButton("A", {100, 100});
        ImageBox("AChild", uitest::Box({180, 80}, {20, 20}), &a.transform());
        auto& b = MakeButton("B", {600, 100});
        Press(c.press);
        Frame();
        Release(c.release);
        Frame();
        EXPECT_EQ(a.clicks, c.aClicks) << c.label;
        EXPECT_EQ(b.clicks, c.bClicks) << c.label;
        // The pressed state has to end with the release wherever it lands, also in the rows that
        // give no click.
        EXPECT_FALSE(a.button->IsPressed()) << c.label;
        context.Destroy(a.gameObject());
        context.Destroy(b.gameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractableAtTheRelease) {
    struct Case {
        const char* label;
        // An empty function means the row changes nothing at that step; both are tested before
        // being called.
        std::function<void(ClickCounter&, engine::GameObject& group)> beforePress;
        std::function<void(ClickCounter&, engine::GameObject& group)> beforeRelease;
        int clicks;
    };
    // What counts is the state at the release. A button switched on between press and release
    // clicks, and one switched off in between does not, so the press must not store the answer.
    const Case cases[] = {
        {"interactable", nullptr, nullptr, 1},
        {"own flag off", [](ClickCounter& c, engine::GameObject&) { c.button->SetInteractable(false); }, nullptr, 0},
        {"group not interactable",
         [](ClickCounter&, engine::GameObject& g) { g.GetComponent<engine::CanvasGroup>()->SetInteractable(false); }, nullptr, 0},
        {"made non-interactable between press and release", nullptr,
         [](ClickCounter& c, engine::GameObject&) { c.button->SetInteractable(false); }, 0},
        {"made interactable between press and release",
         [](ClickCounter& c, engine::GameObject&) { c.button->SetInteractable(false); },
         [](ClickCounter& c, engine::GameObject&) { c.button->SetInteractable(true); }, 1},
        {"button component disabled", [](ClickCounter& c, engine::GameObject&) { c.button->SetEnabled(false); }, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The group spans the whole canvas and sits above the button, so rows can block the click
        // through the parent instead of the button's own flag.
        auto& group = Element("Group", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
        group.AddComponent<engine::CanvasGroup>();
        auto& counter = MakeButton("Button", {100, 100}, &group.transform());
        if (c.beforePress) c.beforePress(counter, group);
        Press({150, 150});
        // Dispatches the press on its own, so that the change in beforeRelease really falls
        // between press and release.
        Frame();
        if (c.beforeRelease) c.beforeRelease(counter, group);
        Release({150, 150});
        Frame();
        EXPECT_EQ(counter.clicks, c.clicks) << c.label;
        context.Destroy(group);
        Frame();
    }
}

TEST_F(EventSystemTest, TapIsPressThenReleaseInOneFrameAndWorksAtTimeScaleZero) {
    auto& button = MakeButton("Card", {100, 100});
    // Input must not depend on scaled time, or a game paused with time scale zero could not be
    // operated.
    context.time().SetTimeScale(0.f);
    events->QueueTap({150, 150});
    // A tap is queued as two separate events, a press and a release, and one frame handles both.
    EXPECT_EQ(events->QueuedCount(), 2u);
    Frame();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(events->QueuedCount(), 0u);
    EXPECT_FALSE(events->IsPressed());
}

TEST_F(EventSystemTest, PressIsHeldAcrossFramesUntilItsRelease) {
    auto& button = MakeButton("Hold", {100, 100});
    Press({150, 150});
    Frame();
    EXPECT_TRUE(events->IsPressed());
    EXPECT_TRUE(button.button->IsPressed());
    // Frames without events must neither end the hold nor produce a click.
    Frame();
    Frame();
    EXPECT_EQ(button.clicks, 0);
    // The release is 10 units away from the press but still on the button, so the two points need
    // not be equal.
    Release({160, 160});
    Frame();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_FALSE(button.button->IsPressed());
}

TEST_F(EventSystemTest, SecondPressOfAPointerReleasesTheFirstWithoutAClick) {
    auto& first = MakeButton("First", {100, 100});
    auto& second = MakeButton("Second", {600, 100});
    Press({150, 150});
    Frame();
    Press({650, 150});  // its release was lost
    Frame();
    EXPECT_FALSE(first.button->IsPressed()) << "the dropped press stays stuck";
    EXPECT_TRUE(second.button->IsPressed());
    EXPECT_EQ(first.clicks, 0);
    // This release pairs with the second press. The first button was already let go when that
    // press arrived, so it gets no click now either.
    Release({650, 150});
    Frame();
    EXPECT_EQ(first.clicks, 0);
    EXPECT_EQ(second.clicks, 1);
}

TEST_F(EventSystemTest, PointersArePairedByTheirIds) {
    auto& a = MakeButton("A", {100, 100});
    auto& b = MakeButton("B", {600, 100});
    // All five events are handled in one frame with two pointers down at once. Pointer 1 presses
    // and releases on B and makes the single click; pairing by order of arrival instead of by id
    // would mix up the two presses.
    events->QueuePress({150, 150}, 0);
    events->QueuePress({650, 150}, 1);
    events->QueueRelease({650, 150}, 1);
    events->QueueRelease({650, 150}, 0);  // pointer 0 pressed A and ends on B
    events->QueueRelease({150, 150}, 2);  // never pressed
    Frame();
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(EventSystemTest, EventDataCarriesScreenAndCanvasPositions) {
    // Half the reference size gives a canvas scale of .5, which makes screen and canvas positions
    // differ: 100, 50 on the screen is 200, 100 on the canvas.
    engine::CanvasRegistry::Of(context).SetScreenSize({540.f, 960.f});
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {500, 500}));
    auto& recorder = Recorder(panel.gameObject());
    Tap({100.f, 50.f});
    EXPECT_EQ(recorder.last.position, glm::vec2(100.f, 50.f));
    EXPECT_EQ(recorder.last.pressPosition, glm::vec2(100.f, 50.f));
    EXPECT_EQ(recorder.last.canvasPosition, glm::vec2(200.f, 100.f));
    EXPECT_EQ(recorder.last.hitObject.Get(), &panel.gameObject());
}

TEST_F(EventSystemTest, HandlerThatSwitchesOffItsNeighbourStopsItsCall) {
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {100, 100}));
    auto& first = Recorder(panel.gameObject(), "first");
    auto& second = Recorder(panel.gameObject(), "second");
    // Second is switched off while the press is already being delivered, so the enabled state has
    // to be looked at right before each call and not gathered once at the start.
    first.hook = [&](const engine::PointerEventData&) { second.SetEnabled(false); };
    Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:first"}));
}

TEST_F(EventSystemTest, PressHandlerThatHidesTheButtonCancelsTheClickOfTheSameTap) {
    auto& button = MakeButton("Button", {100, 100});
    // The recorder sits on the button's own object and hides it during the press. The release of
    // the same tap then follows in the same frame and must not click a button that is no longer
    // active.
    Recorder(button.gameObject()).hook = [&](const engine::PointerEventData&) { button.gameObject().SetActive(false); };
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down"}));
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(EventSystemTest, ClickThatDestroysItsButtonLetsTheNextTapThroughTheSameFrame) {
    auto& below = ImageBox("Below", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    Recorder(below.gameObject());
    auto& button = MakeButton("Button", {100, 100});
    // Destroys the button from inside its own click, while the event system is still working
    // through the queue.
    button.hook = [&] { context.Destroy(button.gameObject()); };
    events->QueueTap({150, 150});
    events->QueueTap({150, 150});
    Frame();
    // The first tap went to the button, so Below has one entry, from the second. That needs a
    // fresh hit test for each press that no longer sees the destroyed button, even within the same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Below:down"}));
    EXPECT_EQ(engine::EventSystem::Of(context).Raycast({150, 150}).object->Name(), "Below");
}

TEST_F(EventSystemTest, PressedButtonDestroyedBeforeItsReleaseClicksNothing) {
    auto& below = ImageBox("Below", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    Recorder(below.gameObject());
    auto& button = MakeButton("Button", {100, 100});
    Press({150, 150});
    Frame();
    // The press is still held at this point, so the event system is left with a target that
    // disappears before the release.
    context.Destroy(button.gameObject());
    Frame();
    Release({150, 150});
    Frame();  // the release finds its press target gone and calls nothing
    EXPECT_FALSE(events->IsPressed());
    // Below lies under the release point but receives no press in place of the lost button.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EventsQueuedDuringDispatchWaitForTheNextFrame) {
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {100, 100}));
    auto& recorder = Recorder(panel.gameObject());
    int queued = 0;
    recorder.hook = [&](const engine::PointerEventData&) {
        // Queues another tap on the first press alone; without the counter each press would queue
        // the next and the queue would never run dry.
        if (queued++ == 0) events->QueueTap({50, 50});
    };
    Tap({50, 50});
    EXPECT_EQ(log.size(), 1u);
    // The press and release queued by the hook are still waiting. Had the running frame taken them
    // too, the log would already hold two entries.
    EXPECT_EQ(events->QueuedCount(), 2u);
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventSystemTest, PressesAreDispatchedBeforeTheComponentsFrameSteps) {
    struct FrameLogger : engine::Component {
        std::vector<std::string>* log = nullptr;
        void OnFrame() override { log->push_back("frame"); }
    };
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {100, 100}));
    Recorder(panel.gameObject());
    panel.gameObject().AddComponent<FrameLogger>().log = &log;
    // Runs one frame and discards its entries, so the list compared below holds just what the
    // frame of the tap wrote.
    Frame();
    log.clear();
    Tap({50, 50});
    // The press comes first, so a component's frame step can already react to input of the same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "frame"}));
}

}  // namespace
