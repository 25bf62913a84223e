/*
 * Checks the event bus: delivery by kind, payloads, removal, the table of listeners, tracing, and
 * how the bus is found when it is absent, inactive, reloaded or placed anywhere in a level. The
 * calls are static, but registrations live in the table of one EventManager component that
 * Instance() finds in the scene. A registration made while there is no bus is dropped, so objects
 * created in code need the bus first. Objects loaded together from a level file do not, and the
 * wake order cases hold that rule.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Context.h"
#include "game/shared/EventManager.h"
#include "tests/engine/data/DataFixture.h"

namespace {

// One frame at 60 per second, enough for the context to carry out a requested scene load.
constexpr float Dt = 1.f / 60.f;

// A listener that subscribes in its enable step and drops out in its disable
// step, as the game's components do.
class ChestWatcher : public engine::Component {
public:
    // Kept apart from `selected` so that a test can tell which of the two registrations of this
    // one receiver was called.
    int opened = 0;
    int selected = 0;
    void ShowPowerUps(const EventParams*) { ++opened; }
    void HidePowerUps(const EventParams*) { ++selected; }

protected:
    // Runs as soon as the component is added to an active object, so the bus must exist by then
    // for the registrations to hold.
    void OnEnable() override {
        EventManager::AddListener(CustomEventType::ChestOpen, this, &ChestWatcher::ShowPowerUps);
        EventManager::AddListener(CustomEventType::PowerUpSelected, this, &ChestWatcher::HidePowerUps);
    }
    // Removal matches kind, receiver and handler, so each call mirrors one in OnEnable; a pair
    // left out would keep a disabled component on the bus.
    void OnDisable() override {
        EventManager::RemoveListener(CustomEventType::ChestOpen, this, &ChestWatcher::ShowPowerUps);
        EventManager::RemoveListener(CustomEventType::PowerUpSelected, this, &ChestWatcher::HidePowerUps);
    }
};

struct EventManagerTest : ::testing::Test {
    engine::Context context;
    // Members are initialised in declaration order: the context must stand above the bus, and both
    // are ready before a test body adds its listeners.
    EventManager& bus = context.CreateObject("EventManager").AddComponent<EventManager>();
};

TEST_F(EventManagerTest, RaiseReachesListenersOfThatKindOnly) {
    auto& watcher = context.CreateObject("Game").AddComponent<ChestWatcher>();
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    // An explicit null payload is delivered just like the call without one, hence the count of 2.
    EventManager::TriggerEvent(CustomEventType::ChestOpen, nullptr);
    EventManager::TriggerEvent(CustomEventType::Heal);
    EXPECT_EQ(watcher.opened, 2);
    EXPECT_EQ(watcher.selected, 0);
}

TEST_F(EventManagerTest, PayloadIsHandedToListeners) {
    struct Reader {
        int seen = 0;
        // The handler tells a raise without payload (-1) from no call at all (0). any_cast wants
        // the exact type stored, so the sender has to put in an int.
        void Read(const EventParams* p) { seen = p ? std::any_cast<int>(p->at("coins")) : -1; }
    } reader;
    EventManager::AddListener(CustomEventType::AddScore, &reader, &Reader::Read);
    EventParams params{{"coins", 3}};
    EventManager::TriggerEvent(CustomEventType::AddScore, &params);
    EXPECT_EQ(reader.seen, 3);
    EventManager::TriggerEvent(CustomEventType::AddScore);
    EXPECT_EQ(reader.seen, -1);
}

TEST_F(EventManagerTest, RaisingAKindThatNeverHadAListenerCreatesNoEntry) {
    EventManager::TriggerEvent(CustomEventType::Satelit);
    // Asked with count, which does not insert the kind it looks for.
    EXPECT_EQ(bus.EventDictionary().count(CustomEventType::Satelit), 0u);
}

TEST_F(EventManagerTest, RemovingFromAKindThatNeverHadAListenerCreatesNoEntry) {
    auto& watcher = context.CreateObject("Game").AddComponent<ChestWatcher>();
    // The watcher is registered for two other kinds, so the table is not empty; removing it from a
    // third must leave that kind without an entry.
    EventManager::RemoveListener(CustomEventType::FireArrows, &watcher, &ChestWatcher::ShowPowerUps);
    EXPECT_EQ(bus.EventDictionary().count(CustomEventType::FireArrows), 0u);
}

TEST_F(EventManagerTest, EntryStaysEmptyAfterItsLastListenerLeaves) {
    auto& watcher = context.CreateObject("Game").AddComponent<ChestWatcher>();
    // Disabling runs OnDisable, which takes both handlers off the bus.
    watcher.SetEnabled(false);
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    EXPECT_EQ(watcher.opened, 0);
    // The entry itself remains with 0 listeners, unlike a kind that was never listened to, which
    // has none.
    ASSERT_EQ(bus.EventDictionary().count(CustomEventType::ChestOpen), 1u);
    EXPECT_EQ(bus.EventDictionary().at(CustomEventType::ChestOpen).ListenerCount(), 0u);
}

TEST_F(EventManagerTest, FreshListenerWithTheSameReceiverAndHandlerRemovesTheRegistration) {
    auto& watcher = context.CreateObject("Game").AddComponent<ChestWatcher>();
    // Bind builds a new listener object, so the removal works only if listeners compare by
    // receiver and handler and not by identity.
    EventManager::RemoveListener(CustomEventType::ChestOpen,
                                 EventListener::Bind(&watcher, &ChestWatcher::ShowPowerUps));
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    EXPECT_EQ(watcher.opened, 0);
    EventManager::TriggerEvent(CustomEventType::PowerUpSelected);
    EXPECT_EQ(watcher.selected, 1) << "the other registration of the same receiver stays";
}

TEST_F(EventManagerTest, RaisesAreTracedUnderTheirKind) {
    std::ostringstream out;
    context.trace().Open(out);
    EventManager::TriggerEvent(CustomEventType::PowerUpSelected);
    // "obj" is the name of the object that carries the bus, and the kind gets the prefix "Bus.".
    EXPECT_NE(out.str().find("\"ev\":\"Bus.PowerUpSelected\",\"obj\":\"EventManager\""), std::string::npos)
        << out.str();
}

TEST(EventManagerWithoutBus, DropsRegistrationsUntilOneIsAddedAndThenFindsIt) {
    engine::Context context;
    // The enable step runs here with no bus in the scene; both registrations are lost, not kept
    // for later.
    auto& watcher = context.CreateObject("Game").AddComponent<ChestWatcher>();
    EXPECT_EQ(EventManager::Instance(), nullptr);
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    EXPECT_EQ(watcher.opened, 0);

    auto& bus = context.CreateObject("EventManager").AddComponent<EventManager>();
    // The earlier null answer must not be remembered, or a bus added later would stay unseen.
    EXPECT_EQ(EventManager::Instance(), &bus) << "found at the next access";
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    EXPECT_EQ(watcher.opened, 0) << "the earlier registration was dropped";
    // Switching off and on repeats the enable step, this time with a bus to register on.
    watcher.SetEnabled(false);
    watcher.SetEnabled(true);
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    EXPECT_EQ(watcher.opened, 1);
}

TEST(EventManagerWithoutBus, InstanceSkipsInactiveObjects) {
    engine::Context context;
    auto& hidden = context.CreateObject("Hidden");
    // Deactivated before the component is added, so this bus is never active at any moment.
    hidden.SetActive(false);
    hidden.AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), nullptr);
    auto& live = context.CreateObject("Live").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), &live);
}

// A reloaded level brings a new bus with an empty table.
class BusSceneTest : public ::testing::Test {
protected:
    engine::Context context;
    int oldSceneCalls = 0;

    void SetUp() override {
        // The only scene, index 0. Its object is created dormant and awakened after the component
        // is attached, so the bus wakes together with its object.
        context.SetBuildList({{"Level", [](engine::Context& c) {
                                   auto& root = c.CreateDormantObject("EventManager");
                                   root.AddComponent<EventManager>();
                                   c.Awaken(root);
                               }}});
        context.LoadSceneNow(0);
    }
};

TEST_F(BusSceneTest, ReloadedLevelStartsWithAnEmptyTable) {
    struct Outsider {
        int calls = 0;
        void On(const EventParams*) { ++calls; }
    } outsider;
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);
    // The receiver is no component and never removes itself, so only a fresh table can keep the
    // event from it.
    EventManager::AddListener(CustomEventType::AddScore, &outsider, &Outsider::On);
    // Only requests the load; the Tick below carries it out, whereas SetUp uses LoadSceneNow to
    // have the scene at once.
    context.LoadScene(0);
    context.Tick(Dt);
    EventManager* second = EventManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->EventDictionary().empty());
    EventManager::TriggerEvent(CustomEventType::AddScore);
    EXPECT_EQ(outsider.calls, 0);
}

// Where the bus and a listener stand in a level file must not matter: every
// object of the scene is found while the scene wakes, whatever the order.
struct WakeOrderCase {
    const char* name;
    std::vector<std::string> roots;  // "bus", "listener", "parent" (its child listens) or "other"
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const WakeOrderCase& c, std::ostream* os) { *os << c.name; }

class WakeOrderTest : public testing_support::DataFixture, public ::testing::WithParamInterface<WakeOrderCase> {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The loader resolves each "type" in a level through the registry, so both components must
        // be known before LoadScene.
        registry.Register<EventManager>("EventManager");
        registry.Register<ChestWatcher>("ChestWatcher");
    }

    // The listener is called "Watcher" both as a root and as a child, so the test finds it the
    // same way. A role that is not recognised gives an object without components.
    static std::string Root(const std::string& role) {
        if (role == "bus") return R"({"name": "Bus", "components": [{"type": "EventManager"}]})";
        if (role == "listener") return R"({"name": "Watcher", "components": [{"type": "ChestWatcher"}]})";
        if (role == "parent")
            return R"({"name": "Holder", "children": [{"name": "Watcher", "components": [{"type": "ChestWatcher"}]}]})";
        return R"({"name": "Other"})";
    }
};

TEST_P(WakeOrderTest, ListenerHearsTheBusWhateverTheFileOrder) {
    std::string objects;
    // The roles become root objects in the order listed, with a comma before each one but the
    // first.
    for (const std::string& role : GetParam().roots) objects += (objects.empty() ? "" : ", ") + Root(role);
    LoadScene(R"({"objects": [)" + objects + "]}");
    auto* watcher = Find("Watcher")->GetComponent<ChestWatcher>();
    ASSERT_NE(watcher, nullptr);
    EventManager::TriggerEvent(CustomEventType::ChestOpen);
    // Exactly 1: the registration was neither lost while the scene woke nor made twice.
    EXPECT_EQ(watcher->opened, 1);
}

// The bus stands first, last and in the middle, once with the listener as a root and once with it
// as a child.
INSTANTIATE_TEST_SUITE_P(
    Orders, WakeOrderTest,
    ::testing::Values(WakeOrderCase{"BusFirst", {"bus", "other", "listener"}},
                      WakeOrderCase{"BusLast", {"listener", "other", "bus"}},
                      WakeOrderCase{"BusInTheMiddle", {"listener", "bus", "other"}},
                      WakeOrderCase{"BusFirstChildListens", {"bus", "other", "parent"}},
                      WakeOrderCase{"BusLastChildListens", {"parent", "other", "bus"}},
                      WakeOrderCase{"BusInTheMiddleChildListens", {"parent", "bus", "other"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EventNames, EveryKindHasItsName) {
    const std::pair<CustomEventType, const char*> names[] = {
        {CustomEventType::ChestOpen, "ChestOpen"},       {CustomEventType::PowerUpSelected, "PowerUpSelected"},
        {CustomEventType::DoubleWeapon, "DoubleWeapon"}, {CustomEventType::Heal, "Heal"},
        {CustomEventType::ArrowsRain, "ArrowsRain"},     {CustomEventType::IceArrows, "IceArrows"},
        {CustomEventType::FireArrows, "FireArrows"},     {CustomEventType::Satelit, "Satelit"},
        {CustomEventType::AddScore, "AddScore"},
    };
    // The table runs in order of value from 0, so ChestOpen must be 0 and AddScore 8. Inserting or
    // reordering a kind shifts the numbers and fails here.
    int expectedValue = 0;
    for (const auto& [type, name] : names) {
        EXPECT_EQ(EnumName(type), name);
        EXPECT_EQ(static_cast<int32_t>(type), expectedValue++);
    }
}

}  // namespace
