/*
 * Tests how JSON text becomes a live scene, and how a bad file is reported. The component classes
 * at the top tell the loader, through Describe, which fields, lists and checks they have, and
 * LoaderTest registers them before each test writes files and loads them. The success tests then
 * look up objects by name and read the filled fields. The failure tests expect a LoadError
 * carrying the file, the path inside its JSON and a message, and mostly check that the scene is
 * left with no objects. The last tests cover name checking and double registration, and need no
 * files on disk.
 */
#include <gtest/gtest.h>

#include "engine/data/EngineTypes.h"
#include "engine/data/Instantiate.h"
#include "tests/engine/data/DataFixture.h"

using engine::data::LoadError;
using testing_support::DataFixture;

namespace {

enum class Mood { Calm, Angry };
// Selected by the type of its argument, whose value is not used. The order here is also the order
// in the error text: the BadEnum case expects "one of Calm, Angry".
constexpr std::array<std::pair<Mood, const char*>, 2> EnumEntries(Mood) {
    // The outer braces are for std::array, the next for the plain array inside it, and the inner
    // ones for each pair.
    return {{{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}};
}

// Has no Describe and still registers, so a component with no fields of its own needs none. It
// serves as the target for typed references, templates and the Requires rule.
class Body : public engine::Component {};

// A plain struct rather than a Component, so it goes through RegisterAsset instead of Register.
struct GoldAsset {
    int coins = 1;
};

// Has one field for each kind of value the tests read back. The names given to Field are the JSON
// keys, and a key that is not declared is an error, as the UnknownField case shows with "_sped".
class Tuned : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Tuned>& t) {
        t.Field("_flag", &Tuned::_flag)
            .Field("_count", &Tuned::_count)
            .Field("_speed", &Tuned::_speed)
            .Field("_label", &Tuned::_label)
            .Field("_offset", &Tuned::_offset)
            .Field("_colour", &Tuned::_colour)
            .Field("_turn", &Tuned::_turn)
            .Field("_mood", &Tuned::_mood)
            .Field("_steps", &Tuned::_steps)
            .Field("_target", &Tuned::_target)
            .Field("_body", &Tuned::_body)
            .Field("_spawn", &Tuned::_spawn);
    }
    bool _flag = false;
    // The defaults of _count, _speed and _label differ from zero and empty, so a loader that
    // cleared absent fields would be noticed by AbsentFieldsKeepTheirCodeDefaults.
    int _count = 7;
    float _speed = 15.f;
    std::string _label = "default";
    glm::vec2 _offset{0.f};
    glm::vec4 _colour{1.f};
    // The identity rotation, with w first. In JSON the field is written as three Euler angles in
    // degrees, not as four quaternion parts.
    glm::quat _turn{1, 0, 0, 0};
    Mood _mood = Mood::Calm;
    std::vector<float> _steps;
    // In JSON, _target and _body take the same {"ref": id} form. The field type decides the
    // result: the object itself here, and the Body component on that object for _body.
    engine::Ref<engine::GameObject> _target;
    engine::Ref<Body> _body;
    engine::data::Template<Body> _spawn;
};

// Drives the first Tuned beside it, which must then be able to move.
class Throttle : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Throttle>& t) {
        // The check belongs to Throttle but reads Tuned, so a failure is reported at the Tuned
        // component's _speed. With Body, Tuned and Throttle in that order, the path ends in
        // components/1/_speed, not components/2. If there are two Tuned, the first decides: 0 in
        // the first fails although the second keeps its default of 15. Without a Tuned on the
        // object the check is skipped.
        t.CheckBeside<Tuned>("_speed", [](const Throttle&, const Tuned& tuned) {
            return tuned._speed > 0.f ? "" : "expected a speed above 0 for the Throttle beside it";
        });
    }
};

class Slot : public engine::Component {};
// Two kinds of Slot that can sit on one object. A list of Ref<Slot> accepts both, which is what
// lets a reference choose between them by type name.
class LeftSlot : public Slot {};
class RightSlot : public Slot {};

class Rack : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Rack>& t) {
        // The false leaves out slots on inactive objects. Without that argument, inactive objects
        // are included.
        t.ListFromChildren("_slots", &Rack::_slots).ListFromChildren("_activeSlots", &Rack::_activeSlots, false);
    }
    std::vector<engine::Ref<Slot>> _slots;
    std::vector<engine::Ref<Slot>> _activeSlots;
};

// A list that must not stay empty and a count the file must set.
class Crew : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Crew>& t) {
        // Both checks run after _members is filled from the hierarchy. Leaving _size out of the
        // file keeps its default of 0, which fails the same check as a value that is too low, and
        // that is how the field becomes mandatory.
        t.ListFromChildren("_members", &Crew::_members)
            .Field("_size", &Crew::_size)
            .Check("_members", [](const Crew& c) { return c._members.empty() ? "expected at least one Slot" : ""; })
            .Check("_size", [](const Crew& c) { return c._size < 1 ? "expected at least 1, found " + std::to_string(c._size) : ""; });
    }
    std::vector<engine::Ref<Slot>> _members;
    int _size = 0;
};

// Needs at least `_minimum` slots, counted once the lists are filled.
class Quota : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Quota>& t) {
        // An empty result passes and any other text is the error message. With _minimum 2 and one
        // child Slot, 1 < 2 gives "needs 2 slots", reported at _slots. The default of 0 passes
        // even with no slots, since 0 < 0 is false. The cast avoids comparing signed with
        // unsigned.
        t.Field("_minimum", &Quota::_minimum).ListFromChildren("_slots", &Quota::_slots).Check("_slots", [](const Quota& q) {
            return q._slots.size() < static_cast<size_t>(q._minimum) ? "needs " + std::to_string(q._minimum) + " slots"
                                                                     : std::string();
        });
    }
    int _minimum = 0;
    std::vector<engine::Ref<Slot>> _slots;
};

class NeedsBody : public engine::Component {
public:
    // The string is the name shown in the error. As no field is at fault, the path of that error
    // stops at the component itself.
    static void Describe(engine::data::TypeBuilder<NeedsBody>& t) { t.Requires<Body>("Body"); }
};

// Keeps a link inside its own template, to check copies remap it.
class Link : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Link>& t) { t.Field("_other", &Link::_other); }
    engine::Ref<engine::GameObject> _other;
};

class BaseArrow : public engine::Component {
public:
    // A template, so that a derived class can pass its own builder and C is deduced as that class.
    // A builder for FancyArrow is a different type from one for BaseArrow, and a fixed parameter
    // type would not accept it.
    template <class C>
    static void Describe(engine::data::TypeBuilder<C>& t) {
        t.Field("_speed", &BaseArrow::_speed);
    }
    float _speed = 15.f;
};

class FancyArrow : public BaseArrow {
public:
    static void Describe(engine::data::TypeBuilder<FancyArrow>& t) {
        // This Describe hides the inherited one, so the base must be called by hand. Without the
        // call, "_speed" would not be declared for FancyArrow.
        BaseArrow::Describe(t);
        t.Field("_glow", &FancyArrow::_glow);
    }
    float _glow = 0.f;
};

// Adds the component types and one template to the shared fixture. A new test component must be
// registered here before a scene can name it in "type".
struct LoaderTest : DataFixture {
    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        registry.Register<Body>("Body");
        registry.Register<Tuned>("Tuned");
        registry.Register<Slot>("Slot");
        registry.Register<LeftSlot>("LeftSlot");
        registry.Register<RightSlot>("RightSlot");
        registry.Register<Quota>("Quota");
        registry.Register<Rack>("Rack");
        registry.Register<NeedsBody>("NeedsBody");
        registry.Register<Crew>("Crew");
        registry.Register<Link>("Link");
        registry.Register<Throttle>("Throttle");
        registry.Register<FancyArrow>("FancyArrow");
        // The Crate template that EveryFieldTypeReadsBack names in _spawn.
        Write("prefabs/Crate.json", R"({"name": "Crate", "components": [{"type": "Body"}]})");
    }
};

TEST_F(LoaderTest, EveryFieldTypeReadsBack) {
    // Each value differs from the default in Tuned, so a field that was skipped by the loader
    // would fail its check below. The layer is given by name and read back as a number.
    LoadScene(R"({"objects": [
        {"id": "target", "name": "Target", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2], "components": [{"type": "Body"}]},
        {"name": "Tuned", "active": false, "components": [{"type": "Tuned", "enabled": false,
            "_flag": true, "_count": -3, "_speed": 2.5, "_label": "hi", "_offset": [1, 2], "_colour": [0.5, 0.25, 0, 1],
            "_turn": [0, 180, 0], "_mood": "Angry", "_steps": [1, 2.5], "_target": {"ref": "target"},
            "_body": {"ref": "target"}, "_spawn": {"template": "Crate"}}]}
    ]})");
    auto* target = Find("Target");
    auto* tunedObject = Find("Tuned");
    ASSERT_TRUE(target && tunedObject);
    EXPECT_EQ(target->Layer(), 9);
    EXPECT_EQ(target->transform().LocalPosition(), glm::vec3(1, 2, 3));
    // Angles pass through a quaternion and back, which rounds, so they are compared with a
    // tolerance while positions and scales are compared exactly.
    EXPECT_NEAR(target->transform().LocalEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(target->transform().LocalScale(), glm::vec3(2));
    EXPECT_FALSE(tunedObject->ActiveSelf());
    auto* t = tunedObject->GetComponent<Tuned>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Enabled());
    EXPECT_TRUE(t->_flag);
    EXPECT_EQ(t->_count, -3);
    EXPECT_FLOAT_EQ(t->_speed, 2.5f);
    EXPECT_EQ(t->_label, "hi");
    EXPECT_EQ(t->_offset, glm::vec2(1, 2));
    EXPECT_EQ(t->_colour, glm::vec4(0.5f, 0.25f, 0, 1));
    EXPECT_NEAR(engine::QuatToEuler(t->_turn).y, 180.f, 1e-3f);
    EXPECT_EQ(t->_mood, Mood::Angry);
    EXPECT_EQ(t->_steps, (std::vector<float>{1.f, 2.5f}));
    EXPECT_EQ(t->_target.Get(), target);
    // The reference gives only the object's id, so the loader has to find the Body on it.
    EXPECT_EQ(t->_body.Get(), target->GetComponent<Body>());
    EXPECT_EQ(t->_spawn.Name(), "Crate");
}

TEST_F(LoaderTest, AbsentFieldsKeepTheirCodeDefaults) {
    LoadScene(R"({"objects": [{"name": "Tuned", "components": [{"type": "Tuned", "_speed": 3}]}]})");
    auto* t = Find("Tuned")->GetComponent<Tuned>();
    EXPECT_EQ(t->_count, 7);
    EXPECT_EQ(t->_label, "default");
    EXPECT_FLOAT_EQ(t->_speed, 3.f);
    EXPECT_TRUE(t->Enabled());
    EXPECT_FALSE(t->_target);
}

TEST_F(LoaderTest, InheritedFieldsAreDeclaredOnce) {
    LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "FancyArrow", "_speed": 20, "_glow": 1}]}]})");
    auto* a = Find("A")->GetComponent<FancyArrow>();
    EXPECT_FLOAT_EQ(a->_speed, 20.f);
    EXPECT_FLOAT_EQ(a->_glow, 1.f);
}

TEST_F(LoaderTest, EmptyListsFillFromTheObjectAndItsChildrenInHierarchyOrder) {
    // The Rack object carries a Slot itself, OneA sits one level deeper, and Off is inactive.
    // Together they show whether the search includes its own object, goes below direct children
    // and respects the active flag.
    LoadScene(R"({"objects": [{"name": "Rack", "components": [{"type": "Rack"}, {"type": "Slot"}], "children": [
        {"name": "One", "components": [{"type": "Slot"}], "children": [{"name": "OneA", "components": [{"type": "Slot"}]}]},
        {"name": "Off", "active": false, "components": [{"type": "Slot"}]},
        {"name": "Two", "components": [{"type": "Slot"}]}
    ]}]})");
    auto* rack = Find("Rack")->GetComponent<Rack>();
    std::vector<std::string> all, active;
    for (auto& s : rack->_slots) all.push_back(s->gameObject().Name());
    for (auto& s : rack->_activeSlots) active.push_back(s->gameObject().Name());
    // Parents come before their children, and siblings keep file order, so OneA comes between One
    // and Off. The second list is the same walk without Off.
    EXPECT_EQ(all, (std::vector<std::string>{"Rack", "One", "OneA", "Off", "Two"}));
    EXPECT_EQ(active, (std::vector<std::string>{"Rack", "One", "OneA", "Two"}));
}

TEST_F(LoaderTest, ChecksRunAfterTheListsFillFromChildren) {
    // The file gives no _members, so the Crew check for an empty list would reject this scene if
    // it ran before the child's Slot was collected.
    LoadScene(R"({"objects": [{"name": "Crew", "components": [{"type": "Crew", "_size": 2}],
                               "children": [{"components": [{"type": "Slot"}]}]}]})");
    EXPECT_EQ(Find("Crew")->GetComponent<Crew>()->_members.size(), 1u);
}

TEST_F(LoaderTest, ListGivenInTheFileIsKept) {
    // Both A and B have a Slot, so filling from children would give two entries. A single entry,
    // B, proves that the list in the file replaced the search.
    LoadScene(R"({"objects": [{"id": "rack", "name": "Rack", "components": [{"type": "Rack", "_slots": [{"ref": "b"}]}], "children": [
        {"id": "a", "name": "A", "components": [{"type": "Slot"}]}, {"id": "b", "name": "B", "components": [{"type": "Slot"}]}]}]})");
    auto* rack = Find("Rack")->GetComponent<Rack>();
    ASSERT_EQ(rack->_slots.size(), 1u);
    EXPECT_EQ(rack->_slots[0]->gameObject().Name(), "B");
}

TEST_F(LoaderTest, ReferenceNamingATypePicksThatComponentAmongSeveral) {
    // All three references point to the Rack's own object. The first two name the components in
    // the reverse of their order on the object, so picking by position would fail. The third names
    // none and gets LeftSlot, the first component that is a Slot.
    LoadScene(R"({"objects": [{"id": "rack", "name": "Rack", "components": [{"type": "LeftSlot"}, {"type": "RightSlot"},
        {"type": "Rack", "_slots": [{"ref": "rack", "component": "RightSlot"}, {"ref": "rack", "component": "LeftSlot"},
                                    {"ref": "rack"}]}]}]})");
    auto* rack = Find("Rack")->GetComponent<Rack>();
    ASSERT_EQ(rack->_slots.size(), 3u);
    EXPECT_NE(dynamic_cast<RightSlot*>(rack->_slots[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<LeftSlot*>(rack->_slots[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<LeftSlot*>(rack->_slots[2].Get()), nullptr) << "without a type, the first of the field's type";
}

TEST_F(LoaderTest, ACheckBesideIsSkippedWithoutItsComponentAndPassesWhenSatisfied) {
    // Alone has no Tuned, so its Throttle has nothing to check and must still load. Moving has a
    // speed of 2, which is above 0.
    LoadScene(R"({"objects": [{"name": "Alone", "components": [{"type": "Throttle"}]},
        {"name": "Moving", "components": [{"type": "Throttle"}, {"type": "Tuned", "_speed": 2}]}]})");
    EXPECT_NE(Find("Alone")->GetComponent<Throttle>(), nullptr);
    EXPECT_EQ(Find("Moving")->GetComponent<Tuned>()->_speed, 2.f);
}

TEST_F(LoaderTest, ChecksSeeFilledListsAndPassWhenSatisfied) {
    LoadScene(R"({"objects": [{"name": "Q", "components": [{"type": "Quota", "_minimum": 2}],
        "children": [{"components": [{"type": "Slot"}]}, {"components": [{"type": "Slot"}]}]}]})");
    EXPECT_EQ(Find("Q")->GetComponent<Quota>()->_slots.size(), 2u);
}

TEST_F(LoaderTest, CopiesOfATemplateAreIndependentWithTheirOwnInternalReferences) {
    // The link points to an id inside the template, so each copy must get a reference to its own
    // Tip.
    Write("prefabs/Pair.json", R"({"id": "root", "name": "Pair", "components": [{"type": "Link", "_other": {"ref": "tip"}}],
        "children": [{"id": "tip", "name": "Tip", "components": [{"type": "Body"}]}]})");
    // An empty scene gives the copies a place to be created in.
    LoadScene(R"({"objects": []})");
    auto tpl = engine::data::Template<Link>(Loader().FindTemplate("Pair", "test", ""));
    Link* a = engine::data::Instantiate(tpl, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    Link* b = engine::data::Instantiate(tpl, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Tip is a direct child of the root, so the parent of the linked object must be the root of
    // the same copy. If the reference were not remapped, a and b would share one Tip and at least
    // one of these two checks would fail.
    EXPECT_EQ(a->_other->transform().Parent(), &a->transform());
    EXPECT_EQ(b->_other->transform().Parent(), &b->transform());
    EXPECT_NE(a->_other.Get(), b->_other.Get());
    EXPECT_EQ(a->transform().Position(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(a->IsActiveAndEnabled()) << "a copy is created and enabled at once";
}

TEST_F(LoaderTest, CopyWithoutTheRequestedComponentLeavesNothingBehind) {
    Write("prefabs/Bare.json", R"({"id": "root", "name": "Bare", "components": [{"type": "Body"}]})");
    LoadScene(R"({"objects": []})");
    // Wrapping a template that has no Link is accepted here. The mismatch shows up when
    // Instantiate looks for the Link on the copy.
    auto tpl = engine::data::Template<Link>(Loader().FindTemplate("Bare", "test", ""));
    EXPECT_THROW(engine::data::Instantiate(tpl, glm::vec3(0.f), glm::quat(1, 0, 0, 0)), std::logic_error);
    // The scene started empty, so an object found here would be a copy left over from the failed
    // call.
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

// One bad scene and the error it must give. The scene is a std::string because DeepValue joins its
// text at run time, while the other members point to string literals.
struct ErrorCase {
    const char* name;
    std::string scene;
    const char* path;
    const char* message;
};

// Test names and failures show the case by its name.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// A number inside `levels` arrays.
std::string Nested(int levels) { return std::string(static_cast<size_t>(levels), '[') + "1" + std::string(static_cast<size_t>(levels), ']'); }

// Takes the parameter through WithParamInterface because LoaderTest already derives from the gtest
// base class. TestWithParam would bring in that base a second time.
class LoaderErrorTest : public LoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoaderErrorTest, NamesTheFileThePlaceAndWhatWasExpected) {
    const ErrorCase& c = GetParam();
    try {
        LoadScene(c.scene);
        // FAIL returns from the test, so the checks after the catch are not reached when the load
        // wrongly succeeds. An exception of another type is not caught here and gtest reports it
        // as a failure.
        FAIL() << "loaded without error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
        // The path must match in full, with array positions counted from 0. The message needs only
        // to contain the expected part, so its other wording can change without breaking the
        // cases.
        EXPECT_EQ(e.Path(), c.path) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(context.ActiveScene().Objects().empty()) << "no half-built scene is left";
    EXPECT_EQ(dir.parent_path(), std::filesystem::temp_directory_path())
        << "the scratch folder is one folder, so that TearDown removes all of it";
}

// The lambda at the end turns the name of a case into part of the test name, so names must be
// unique and use only letters, digits and underscores. The column in DeepValue depends on its
// exact text: the part before the number is 57 characters and opens 5 levels, so the 252nd bracket
// of Nested opens level 257, at column 57 + 252 = 309. Changing that prefix changes the column.
INSTANTIATE_TEST_SUITE_P(
    Errors, LoaderErrorTest,
    ::testing::Values(
        ErrorCase{"Malformed", R"({"objects": [)", "", "not valid JSON"},
        ErrorCase{"NotAnObject", R"([1, 2])", "", "expected an object"},
        ErrorCase{"UnknownType", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
                  "unknown component type 'Nope'"},
        ErrorCase{"CheckBesideNamesTheOtherComponentsField",
                  R"({"objects": [{}, {"components": [{"type": "Body"}, {"type": "Tuned", "_speed": -1}, {"type": "Throttle"}]}]})",
                  "/objects/1/components/1/_speed", "expected a speed above 0 for the Throttle beside it"},
        ErrorCase{"CheckBesideReadsTheFirstOfItsType",
                  R"({"objects": [{"components": [{"type": "Tuned", "_speed": 0}, {"type": "Throttle"}, {"type": "Tuned"}]}]})",
                  "/objects/0/components/0/_speed", "above 0"},
        ErrorCase{"UnknownField", R"({"objects": [{"components": [{"type": "Tuned", "_sped": 1}]}]})",
                  "/objects/0/components/0/_sped", "unknown field '_sped' of Tuned"},
        ErrorCase{"WrongType", R"({"objects": [{"components": [{"type": "Tuned", "_speed": "fast"}]}]})",
                  "/objects/0/components/0/_speed", "expected a number, found string"},
        ErrorCase{"ArrayForNumber", R"({"objects": [{"components": [{"type": "Tuned", "_speed": [[1], 2]}]}]})",
                  "/objects/0/components/0/_speed", "expected a number, found array of 2 items"},
        ErrorCase{"DeepValue", R"({"objects": [{"components": [{"type": "Tuned", "_speed": )" + Nested(100000) + "}]}]}",
                  "", "nested deeper than 256 levels at line 1, column 309"},
        ErrorCase{"SetterRefusesValue",
                  R"({"objects": [{"components": [{"type": "NavigationArea", "boundary": [[0, 0], [1, 0]]}]}]})",
                  "/objects/0/components/0/boundary", "needs at least 3 points, got 2"},
        ErrorCase{"IntegerOutOfRange", R"({"objects": [{"components": [{"type": "Tuned", "_count": 3000000000}]}]})",
                  "/objects/0/components/0/_count", "32-bit"},
        ErrorCase{"FractionForInteger", R"({"objects": [{"components": [{"type": "Tuned", "_count": 1.5}]}]})",
                  "/objects/0/components/0/_count", "expected a whole number"},
        ErrorCase{"BadEnum", R"({"objects": [{"components": [{"type": "Tuned", "_mood": "Sad"}]}]})",
                  "/objects/0/components/0/_mood", "one of Calm, Angry"},
        ErrorCase{"ShortVector", R"({"objects": [{"components": [{"type": "Tuned", "_offset": [1]}]}]})",
                  "/objects/0/components/0/_offset", "an array of 2 numbers"},
        ErrorCase{"DanglingId", R"({"objects": [{"components": [{"type": "Tuned", "_target": {"ref": "ghost"}}]}]})",
                  "/objects/0/components/0/_target", "no object with id 'ghost'"},
        ErrorCase{"RefWithoutComponent",
                  R"({"objects": [{"id": "a"}, {"components": [{"type": "Tuned", "_body": {"ref": "a"}}]}]})",
                  "/objects/1/components/0/_body", "has no"},
        ErrorCase{"RefToUnknownType",
                  R"({"objects": [{"id": "a", "components": [{"type": "Slot"}]}, {"components": [{"type": "Rack", "_slots": [{"ref": "a", "component": "Slott"}]}]}]})",
                  "/objects/1/components/0/_slots/0/component", "unknown component type 'Slott'"},
        ErrorCase{"RefToTypeNotOnObject",
                  R"({"objects": [{"id": "a", "components": [{"type": "LeftSlot"}]}, {"components": [{"type": "Rack", "_slots": [{"ref": "a", "component": "RightSlot"}]}]}]})",
                  "/objects/1/components/0/_slots/0/component", "object 'a' has no RightSlot component"},
        ErrorCase{"RefToTypeOfAnotherKind",
                  R"({"objects": [{"id": "a", "components": [{"type": "Body"}]}, {"components": [{"type": "Rack", "_slots": [{"ref": "a", "component": "Body"}]}]}]})",
                  "/objects/1/components/0/_slots/0/component", "Body is not a "},
        ErrorCase{"RefWithExtraKey",
                  R"({"objects": [{"id": "a", "components": [{"type": "Slot"}]}, {"components": [{"type": "Rack", "_slots": [{"ref": "a", "extra": 1}]}]}]})",
                  "/objects/1/components/0/_slots/0", "expected a reference"},
        ErrorCase{"FailedCheck",
                  R"({"objects": [{"components": [{"type": "Quota", "_minimum": 2}], "children": [{"components": [{"type": "Slot"}]}]}]})",
                  "/objects/0/components/0/_slots", "needs 2 slots"},
        ErrorCase{"MissingCompanion", R"({"objects": [{"name": "Lonely", "components": [{"type": "NeedsBody"}]}]})",
                  "/objects/0/components/0", "NeedsBody requires a Body on the same object 'Lonely'"},
        ErrorCase{"CheckedListLeftEmpty", R"({"objects": [{"components": [{"type": "Crew", "_size": 1}]}]})",
                  "/objects/0/components/0/_members", "expected at least one Slot"},
        ErrorCase{"CheckedFieldLeftAtItsDefault",
                  R"({"objects": [{"components": [{"type": "Crew"}], "children": [{"components": [{"type": "Slot"}]}]}]})",
                  "/objects/0/components/0/_size", "expected at least 1, found 0"},
        ErrorCase{"CheckedFieldBelowItsLimit",
                  R"({"objects": [{"components": [{"type": "Crew", "_size": -3}], "children": [{"components": [{"type": "Slot"}]}]}]})",
                  "/objects/0/components/0/_size", "expected at least 1, found -3"},
        ErrorCase{"DuplicateId", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id", "used twice"},
        ErrorCase{"UnknownLayer", R"({"objects": [{"layer": "Ghosts"}]})", "/objects/0/layer", "unknown layer 'Ghosts'"},
        ErrorCase{"LayerOutOfRange", R"({"objects": [{"layer": 40}]})", "/objects/0/layer", "0 to 31"},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"nmae": "x"}]})", "/objects/0/nmae", "unknown key 'nmae'"},
        ErrorCase{"MissingTemplate", R"({"objects": [{"components": [{"type": "Tuned", "_spawn": {"template": "Nope"}}]}]})",
                  "/objects/0/components/0/_spawn", "no template 'Nope'"},
        ErrorCase{"UnsafeTemplateName",
                  R"({"objects": [{"components": [{"type": "Tuned", "_spawn": {"template": "../../etc/passwd"}}]}]})",
                  "/objects/0/components/0/_spawn", "must be letters"},
        ErrorCase{"ChildrenNotArray", R"({"objects": [{"children": {"a": 1}}]})", "/objects/0/children",
                  "expected an array of objects"},
        ErrorCase{"ComponentWithoutType", R"({"objects": [{"components": [{"_speed": 1}]}]})",
                  "/objects/0/components/0/type", "type name"}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

TEST_F(LoaderTest, IncludesJoinTheSceneWithOneIdNamespace) {
    // The scene refers into its include, the include back into the scene and
    // into its own include; each scene of the list builds its own copy.
    Write("scenes/parts/Rig.json", R"({"include": ["parts/Deep.json"], "objects": [
        {"id": "rig", "name": "Rig", "components": [{"type": "Tuned", "_target": {"ref": "arena"}, "_body": {"ref": "deep"}}]}]})");
    Write("scenes/parts/Deep.json", R"({"objects": [{"id": "deep", "name": "Deep", "components": [{"type": "Body"}]}]})");
    const std::string level = R"({"include": ["parts/Rig.json"], "objects": [
        {"id": "arena", "name": "Arena", "components": [{"type": "Tuned", "_target": {"ref": "rig"}}]}]})";
    Write("scenes/build.json", R"({"scenes": ["Level.json", "Other.json"]})");
    Write("scenes/Level.json", level);
    Write("scenes/Other.json", level);
    Loader().LoadBuildList(context);
    // Both scenes hold the same ids, and this must pass, since an id has to be unique only within
    // one scene and its includes.
    EXPECT_NO_THROW(Loader().ValidateAll());

    // Loading the second scene after the first shows that its references lead to its own objects
    // and not to those of the scene before.
    for (int scene : {0, 1}) {
        context.LoadSceneNow(scene);
        std::vector<std::string> order;
        for (const auto& o : context.ActiveScene().Objects()) order.push_back(o->Name());
        EXPECT_EQ(order, (std::vector<std::string>{"Deep", "Rig", "Arena"})) << "includes first, depth first";
        auto* rig = Find("Rig")->GetComponent<Tuned>();
        auto* arena = Find("Arena")->GetComponent<Tuned>();
        // Rig is created before Arena but refers to it, so references can be resolved only once
        // the objects of all joined files exist.
        EXPECT_EQ(rig->_target.Get(), Find("Arena"));
        EXPECT_EQ(rig->_body.Get(), Find("Deep")->GetComponent<Body>());
        EXPECT_EQ(arena->_target.Get(), Find("Rig"));
    }
}

TEST_F(LoaderTest, BrokenTemplateIsReportedInItsOwnFile) {
    // A boolean where _speed needs a number. The scene that uses this template is itself correct.
    Write("prefabs/Broken.json", R"({"components": [{"type": "Tuned", "_speed": true}]})");
    try {
        LoadScene(R"({"objects": [{"components": [{"type": "Tuned", "_spawn": {"template": "Broken"}}]}]})");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "prefabs" / "Broken.json").string());
        // The path starts at the template's root object, so it has no "/objects/0" in front,
        // unlike paths in a scene file.
        EXPECT_EQ(e.Path(), "/components/0/_speed");
    }
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

TEST_F(LoaderTest, DeepHierarchyIsRefusedNotOverflowed) {
    // Deep enough for the hierarchy limit, within the file's nesting limit.
    std::string scene = R"({"objects": [)";
    // Each round adds one hierarchy level but two JSON levels, a brace and a bracket. With the
    // outer two that makes 202, below the file's limit of 256, while 100 nested objects are above
    // the hierarchy limit of 64. Many more rounds would trip the other limit and give a different
    // message.
    for (int i = 0; i < 100; ++i) scene += R"({"children": [)";
    for (int i = 0; i < 100; ++i) scene += "]}";
    scene += "]}";
    try {
        LoadScene(scene);
        FAIL() << "loaded without error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("hierarchy deeper than 64 levels"), std::string::npos) << e.what();
    }
}

// A build list of `count` scenes, Level0.json and up.
std::string BuildListOf(int count) {
    std::string scenes;
    // The separator goes before every entry except the first. For 2 scenes the list reads
    // "Level0.json", "Level1.json".
    for (int i = 0; i < count; ++i) scenes += std::string(i ? ", " : "") + "\"Level" + std::to_string(i) + ".json\"";
    return R"({"scenes": [)" + scenes + "]}";
}

TEST_F(LoaderTest, BuildListErrorsNameTheBuildFile) {
    struct Case {
        std::string text;
        const char* path;
        const char* message;
    };
    // 257 is the first count over the limit, and BuildListOfTheLargestLengthLoads covers 256, the
    // last one allowed. The count of 30000 checks that a far longer list gets the same plain
    // answer.
    const Case cases[] = {
        {R"({"scenes": []})", "/scenes", "expected a non-empty array of scene file names"},
        {R"({"scenes": ["../secret.json"]})", "/scenes/0", "expected a scene file name"},
        {R"({"scenes": ["Level.json"], "layers": {"Enemy": 99}})", "/layers/Enemy", "a number from 0 to 31"},
        {R"({"scenes": ["Level.json"], "extra": 1})", "/extra", "unknown key 'extra'"},
        // Every scene is built at start to check it.
        {BuildListOf(257), "/scenes", "expected at most 256 scenes, found 257"},
        {BuildListOf(30000), "/scenes", "expected at most 256 scenes, found 30000"},
    };
    for (const auto& c : cases) {
        // Names the failing case in the output. The text is cut to 60 characters because the
        // longest list runs to hundreds of thousands.
        SCOPED_TRACE(c.text.substr(0, 60));
        Write("scenes/build.json", c.text);
        try {
            Loader().LoadBuildList(context);
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the remaining cases.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), (dir / "scenes" / "build.json").string());
            EXPECT_EQ(e.Path(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LoaderTest, BuildListOfTheLargestLengthLoads) {
    // Writes only the list and none of the scene files it names, so it tests the count limit and
    // not the loading of scenes.
    Write("scenes/build.json", BuildListOf(256));
    Loader().LoadBuildList(context);
    EXPECT_EQ(context.SceneCount(), 256);
}

TEST(SafeNames, OnlyNamesInsideTheirFolderPass) {
    // The accepted rows use letters, digits, "_" and "-", with "/" between parts. "/abs", "a//b"
    // and "a/" are refused, each having a part with nothing in it, and a dot is refused even in
    // "a.json", as data names are written without the extension: "Crate" stands for Crate.json.
    const std::pair<const char*, bool> cases[] = {
        {"Arrow", true},   {"powerups/Heal", true}, {"Enemy_Fat-2", true}, {"", false},
        {"../x", false},   {"/abs", false},         {"a//b", false},       {"a/", false},
        {"a b", false},    {"a.json", false},       {"a\\b", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(engine::data::IsSafeDataName(name), safe) << name;
}

}  // namespace

namespace {

TEST(TypeRegistryTest, RegisteringATypeTwiceIsAnError) {
    // A registry of its own, because the one in LoaderTest already has Body registered.
    engine::data::TypeRegistry registry;
    registry.Register<Body>("Body");
    EXPECT_THROW(registry.Register<Body>("Body"), std::logic_error);
    // The name is new but the type is not, so this shows that the registry also refuses a repeated
    // type, not just a repeated name.
    EXPECT_THROW(registry.Register<Body>("OtherName"), std::logic_error) << "one name per type";
    // The first registration must succeed; only the repeat on the next line is expected to throw.
    registry.RegisterAsset<GoldAsset>("Gold");
    EXPECT_THROW(registry.RegisterAsset<GoldAsset>("Gold"), std::logic_error);
}

}  // namespace
