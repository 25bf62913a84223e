/*
 * Follows a dependency from binding to use: a container hands out bound pointers by type and
 * identifier, an injector passes them to a component's Constructor method, and a factory repeats
 * that for each copy it makes. Consumer is the probe, recording what it received and when.
 * Injection has to fall between adding the component and waking its object, which is why the tests
 * that check this order start from dormant objects. The bound objects are locals of each test or
 * components owned by its context.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/di/Factory.h"
#include "engine/di/Injector.h"

namespace {

struct Camera {};
struct Player {};

// Records what its Constructor received and whether that came before creation.
class Consumer : public engine::Component {
public:
    void Constructor(Player* player, Camera* camera) {
        _player = player;
        _camera = camera;
        // Created() is still false if injection came first, so true here means the right order.
        _constructedBeforeCreate = !Created();
    }
    Player* _player = nullptr;
    Camera* _camera = nullptr;
    bool _constructedBeforeCreate = false;
    bool _sawPlayerAtCreate = false;

protected:
    void OnCreate() override { _sawPlayerAtCreate = _player != nullptr; }
};

TEST(Container, ResolvesBindingsByTypeAndIdentifier) {
    engine::di::Container c;
    Player player;
    Camera a, b;
    c.Bind(&player);
    c.Bind(&a, 1);
    c.Bind(&b, 2);
    EXPECT_EQ(c.TryResolve<Player>(), &player);
    EXPECT_EQ(c.TryResolve<Camera>(1), &a);
    EXPECT_EQ(c.TryResolve<Camera>(2), &b);
    EXPECT_EQ(c.TryResolve<Camera>(), nullptr) << "identified bindings are found only by their identifier";
    EXPECT_EQ(c.TryResolve<Player>(3), nullptr);
}

TEST(Container, BoundComponentIsForgottenOnceDestroyed) {
    engine::Context context;
    auto& o = context.CreateObject("Holder");
    auto& consumer = o.AddComponent<Consumer>();
    engine::di::Container c;
    c.Bind(&consumer);
    EXPECT_EQ(c.TryResolve<Consumer>(), &consumer);
    context.Destroy(o);
    // The lookup is checked only after a tick has followed Destroy, so this test does not show
    // whether the binding goes earlier.
    context.Tick(0.1f);
    EXPECT_EQ(c.TryResolve<Consumer>(), nullptr);
}

TEST(Injector, CallsConstructorBeforeTheCreationStep) {
    engine::Context context;
    engine::di::Container c;
    Player player;
    Camera camera;
    c.Bind(&player);
    c.Bind(&camera);
    // The entries follow the order of Constructor's parameters. The types come from the method's
    // signature, and an entry without an identifier matches a binding made without one.
    auto inject = engine::di::MakeInjector(&Consumer::Constructor, {{"player"}, {"camera"}});
    auto& o = context.CreateDormantObject("Consumer");
    auto& consumer = o.AddComponent<Consumer>();
    // Must run before Awaken, because OnCreate reads _player.
    inject(consumer, c, {});
    context.Awaken(o);
    EXPECT_EQ(consumer._player, &player);
    EXPECT_EQ(consumer._camera, &camera);
    EXPECT_TRUE(consumer._constructedBeforeCreate);
    EXPECT_TRUE(consumer._sawPlayerAtCreate);
}

TEST(Injector, MissingBindingNamesTheComponentTheParameterAndTheType) {
    engine::Context context;
    engine::di::Container c;
    Player player;
    c.Bind(&player);
    // The second entry asks for a Camera under identifier 4. The container holds only a Player, so
    // the first parameter resolves and the second fails.
    auto inject = engine::di::MakeInjector(&Consumer::Constructor, {{"player"}, {"mainCamera", 4}});
    auto& consumer = context.CreateObject("Consumer").AddComponent<Consumer>();
    try {
        inject(consumer, c, {});
        FAIL();
    } catch (const engine::di::BindingError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Consumer.Constructor"), std::string::npos) << m;
        EXPECT_NE(m.find("'mainCamera'"), std::string::npos) << m;
        EXPECT_NE(m.find("Camera"), std::string::npos) << m;
        EXPECT_NE(m.find("identifier 4"), std::string::npos) << m;
    }
    EXPECT_EQ(consumer._player, nullptr) << "nothing is delivered when one parameter fails";
}

TEST(Factory, MakesSeparateCopiesEachGivenTheCreateArgument) {
    engine::Context context;
    engine::di::Container c;
    Camera camera;
    c.Bind(&camera);
    // No Player is bound here; that parameter can only be filled from the arguments given to
    // Create.
    auto inject = engine::di::MakeInjector(&Consumer::Constructor, {{"player"}, {"camera"}});
    // The callback returns the object still dormant but already injected. Waking it is left to the
    // factory, which the IsActiveAndEnabled check below confirms.
    engine::di::Factory<Consumer, Player*> factory([&](const engine::di::InjectArgs& args) -> engine::GameObject& {
        auto& o = context.CreateDormantObject("Copy");
        inject(o.AddComponent<Consumer>(), c, args);
        return o;
    });
    Player p1, p2;
    Consumer* a = factory.Create(&p1);
    Consumer* b = factory.Create(&p2);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->_player, &p1);
    EXPECT_EQ(b->_player, &p2);
    EXPECT_EQ(a->_camera, &camera);
    EXPECT_TRUE(a->IsActiveAndEnabled());
    EXPECT_TRUE(a->_sawPlayerAtCreate);
}

TEST(Factory, TemplateWithoutTheMadeComponentLeavesNothingBehind) {
    engine::Context context;
    engine::di::Container c;
    bool created = false;
    struct Other : engine::Component {
        // A pointer to a flag outside the component, so the result can be read after the component
        // is gone.
        bool* created;
        explicit Other(bool* flag) : created(flag) {}
        void OnCreate() override { *created = true; }
    };
    engine::di::Factory<Consumer, Player*> factory([&](const engine::di::InjectArgs&) -> engine::GameObject& {
        auto& o = context.CreateDormantObject("Wrong");
        o.AddComponent<Other>(&created);
        return o;
    });
    Player p;
    EXPECT_THROW(factory.Create(&p), std::logic_error);
    EXPECT_FALSE(created) << "the wrong copy was woken up";
    // No tick runs between the exception and this check, so the dormant object must already have
    // left the scene.
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

}  // namespace
