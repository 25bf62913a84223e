/*
 * Checks how scenes and assets written as JSON become live objects, and how errors in them are
 * reported. The fixture registers small component and asset types under the names the JSON uses,
 * writes asset files into a test directory and loads scenes that refer to them. Button actions are
 * bound to operations by name and then set off by a queued tap and a Tick. The error tests look at
 * the file, the path within it and part of the message.
 */
#include <gtest/gtest.h>

#include "engine/data/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/data/DataFixture.h"

using engine::data::LoadError;

namespace {

class Door : public engine::Component {
public:
    // Scene text calls operations by the names given here. The message for an unknown operation
    // lists them as "Open, Shut".
    static void Describe(engine::data::TypeBuilder<Door>& t) { t.Operation("Open", &Door::Open).Operation("Shut", &Door::Shut); }
    int opened = 0;
    int shut = 0;
    void Open() { ++opened; }
    void Shut() { ++shut; }
};

// A designer-made definition, held by base type in fields.
struct Reward {
    virtual ~Reward() = default;
    virtual int Value() const = 0;
};
struct GoldReward : Reward {
    // A file may leave the field out, in which case the member keeps its initial value of 1.
    static void Describe(engine::data::TypeBuilder<GoldReward>& t) { t.Field("_coins", &GoldReward::_coins); }
    int Value() const override { return _coins; }
    int _coins = 1;
};

// An asset that holds another one.
struct BundleReward : Reward {
    static void Describe(engine::data::TypeBuilder<BundleReward>& t) { t.Field("_inner", &BundleReward::_inner); }
    // Adds 1 to what it holds, so the result shows that the inner asset was really read: a bundle
    // around 3 coins is worth 4.
    int Value() const override { return _inner ? 1 + _inner->Value() : 0; }
    std::shared_ptr<Reward> _inner;
};

class Chest : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Chest>& t) { t.Field("_rewards", &Chest::_rewards); }
    std::vector<std::shared_ptr<Reward>> _rewards;
};

class BindingTest : public testing_support::DataFixture {
protected:
    // Names must be registered before any scene or asset that uses them is loaded. As<Reward> is
    // what lets both assets be held in fields of the base type. The screen size puts the tap at
    // (540, 960) in the exact middle.
    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        registry.Register<Door>("Door");
        registry.Register<Chest>("Chest");
        registry.RegisterAsset<GoldReward>("GoldReward").As<Reward>();
        registry.RegisterAsset<BundleReward>("BundleReward").As<Reward>();
        engine::CanvasRegistry::Of(context).SetScreenSize({1080.f, 1920.f});
    }
    // Takes the contents of the onClick array, so several actions can be passed with commas
    // between them. Anchors from 0 to 1 with no extra size stretch the canvas and the button over
    // the whole screen, so a tap in the middle hits the button.
    std::string ButtonScene(const std::string& action) {
        return R"({"objects": [{"id": "door", "name": "Door", "components": [{"type": "Door"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [{"name": "OpenButton", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"type": "Image"}, {"type": "Button", "onClick": [)" + action + R"(]}]}]}]})";
    }
};

TEST_F(BindingTest, ButtonClickCallsTheBoundOperationOfItsTarget) {
    LoadScene(ButtonScene(R"({"target": {"ref": "door"}, "component": "Door", "operation": "Open"},
                             {"target": {"ref": "door"}, "component": "Door", "operation": "Shut"})"));
    // Queuing only stores the tap. The click and the operations bound to it happen during the
    // following Tick.
    engine::EventSystem::Of(context).QueueTap({540.f, 960.f});
    context.Tick(1.f / 60.f);
    auto* door = Find("Door")->GetComponent<Door>();
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(door->shut, 1);
    Find("OpenButton")->GetComponent<engine::Button>()->SetInteractable(false);
    engine::EventSystem::Of(context).QueueTap({540.f, 960.f});
    context.Tick(1.f / 60.f);
    EXPECT_EQ(door->opened, 1) << "no click while not interactable";
}

TEST_F(BindingTest, BadActionsNameWhatIsWrong) {
    // Each pair is an action and a part of the message it must cause. Window is not a registered
    // type, while Chest is registered but offers no operations, so the two fail with different
    // messages.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"target": {"ref": "door"}, "component": "Door", "operation": "Slam"})", "Door has no operation 'Slam' (operations: Open, Shut)"},
        {R"({"target": {"ref": "door"}, "component": "Window", "operation": "Open"})", "unknown component type 'Window'"},
        {R"({"target": {"ref": "nowhere"}, "component": "Door", "operation": "Open"})", "no object with id 'nowhere'"},
        {R"({"target": {"ref": "door"}, "component": "Chest", "operation": "Open"})", "Chest has no operation 'Open'"},
        {R"({"target": {"ref": "door"}, "operation": "Open"})", "expected an action"},
    };
    for (const auto& [action, message] : cases) {
        try {
            LoadScene(ButtonScene(action));
            // Reached only when the load did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << action;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(e.Path().find("/onClick/0"), std::string::npos) << e.Path();
        }
    }
}

TEST_F(BindingTest, AssetsAreReadOnceSharedAndHeldByTheirBaseType) {
    Write("assets/rewards/Gold.json", R"({"type": "GoldReward", "_coins": 3})");
    LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Chest", "_rewards": [{"asset": "rewards/Gold"}, {"asset": "rewards/Gold"}]}]}]})");
    auto* chest = Find("A")->GetComponent<Chest>();
    ASSERT_EQ(chest->_rewards.size(), 2u);
    EXPECT_EQ(chest->_rewards[0]->Value(), 3);
    // Compares the pointers, not the values: two separate rewards of 3 coins each would fail here.
    EXPECT_EQ(chest->_rewards[0], chest->_rewards[1]) << "one object per asset";
}

TEST_F(BindingTest, AssetErrorsNameTheAssetFile) {
    // The brackets are balanced, so the text is well-formed and only its depth can be the reason
    // for refusing it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<std::string, const char*> cases[] = {
        {R"({"type": "Nope"})", "unknown asset type 'Nope'"},
        {R"({"type": "GoldReward", "_coins": "many"})", "expected a whole number"},
        {R"({"type": "GoldReward", "_gems": 1})", "unknown field '_gems'"},
        {R"({"_coins": 1})", "names the asset type"},
        {R"({"type": "AnimatorController", "states": [{"name": "A", "length": )" + deep + "}]}",
         "nested deeper than 256 levels"},
    };
    for (const auto& [text, message] : cases) {
        Write("assets/rewards/Bad.json", text);
        // Every case rewrites the same file, so each gets a new loader that cannot answer with
        // anything kept from an earlier text.
        engine::data::DataLoader loader(dir, registry);
        try {
            // The last two arguments say where the reference came from. For a fault inside the
            // asset the error must name the asset's own file instead.
            loader.FindAsset("rewards/Bad", typeid(Reward), "scene.json", "/x");
            ADD_FAILURE() << text.substr(0, 80);
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), (dir / "assets" / "rewards" / "Bad.json").string());
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    Write("assets/rewards/Good.json", R"({"type": "GoldReward"})");
    engine::data::DataLoader loader(dir, registry);
    // The file itself is fine, as its one field may be left out. The call fails because a
    // GoldReward is not a Door.
    EXPECT_THROW(loader.FindAsset("rewards/Good", typeid(Door), "scene.json", "/x"), LoadError)
        << "an asset is only held as a type it is";
    EXPECT_THROW(loader.FindAsset("rewards/Missing", typeid(Reward), "scene.json", "/x"), LoadError);
}

TEST_F(BindingTest, AssetsThatReachThemselvesAreRefused) {
    Write("assets/loop/Self.json", R"({"type": "BundleReward", "_inner": {"asset": "loop/Self"}})");
    Write("assets/loop/A.json", R"({"type": "BundleReward", "_inner": {"asset": "loop/B"}})");
    Write("assets/loop/B.json", R"({"type": "BundleReward", "_inner": {"asset": "loop/A"}})");
    Write("assets/loop/Gold.json", R"({"type": "GoldReward", "_coins": 3})");
    Write("assets/loop/Outer.json", R"({"type": "BundleReward", "_inner": {"asset": "loop/Gold"}})");
    engine::data::DataLoader loader(dir, registry);
    // The error belongs to the file whose reference closes the loop. Reading A leads to B, and B
    // asks for A while A is still being read, so B.json is named even though A was requested.
    const std::pair<const char*, const char*> cases[] = {{"loop/Self", "Self.json"}, {"loop/A", "B.json"}};
    // The second round asks the same loader again. A failed read must leave nothing behind that
    // would turn the next request into a success or a different error.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, referrer] : cases) {
            try {
                loader.FindAsset(name, typeid(Reward), "scene.json", "/x");
                ADD_FAILURE() << name;
            } catch (const LoadError& e) {
                EXPECT_EQ(e.File(), (dir / "assets" / "loop" / referrer).string()) << "round " << round;
                EXPECT_EQ(e.Path(), "/_inner");
                EXPECT_NE(std::string(e.what()).find("refers back to itself"), std::string::npos) << e.what();
            }
        }
    }
    // Uses the loader that has just refused the loops. The cast checks nothing when it runs, so
    // its type has to match the one passed as typeid.
    auto outer = std::static_pointer_cast<Reward>(loader.FindAsset("loop/Outer", typeid(Reward), "scene.json", "/x"));
    EXPECT_EQ(outer->Value(), 4) << "an asset held by another is read normally";
}

}  // namespace
