/*
 * Feeds broken and borderline scenes, templates and assets to the data loader and checks that a
 * fault comes out as a LoadError with the right file, place in the JSON and wording. The fixture
 * registers the engine's component types and a few tiny ones before anything loads, and small
 * helpers assemble the JSON text. One parameterised test walks the fault table: it lets the case
 * write its further files, loads the scene, then compares the error. The tests after it cover the
 * entry component's rule through ValidateAll, and input that has to load: matching templates,
 * links within the data folder, and values exactly at a limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/data/EngineTypes.h"
#include "engine/data/JsonFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VisionCone.h"
#include "tests/engine/data/DataFixture.h"

using engine::data::LoadError;

namespace {

class Body : public engine::Component {};

// Left out of the registration in SetUp, where only FancyArrow is named. A template can therefore
// meet a reference to BaseArrow only through a derived component.
class BaseArrow : public engine::Component {};
class FancyArrow : public BaseArrow {};

// Asks for templates whose roots carry a Body, an arrow of any kind, or
// anything at all.
class Spawner : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Spawner>& t) {
        t.Field("_body", &Spawner::_body).Field("_arrow", &Spawner::_arrow).Field("_any", &Spawner::_any);
    }
    // Met only by a Body on the template's root object; one on a child does not count, as
    // RequiredComponentOnlyOnAChild checks.
    engine::data::Template<Body> _body;
    engine::data::Template<BaseArrow> _arrow;
    // Asks for no particular component, so the cases whose fault lies in the template file or in a
    // link to it use this field: a missing component cannot then be the reason for the error.
    engine::data::Template<engine::GameObject> _any;
};

class Labelled : public engine::Component {
public:
    // The single number field is the target for values of the wrong size or kind (1e309, "fast"),
    // and any other key on this component is an unknown field.
    static void Describe(engine::data::TypeBuilder<Labelled>& t) { t.Field("_speed", &Labelled::_speed); }
    float _speed = 1.f;
};

// Opens another scene as it wakes, as the game's entry does.
class Entry : public engine::Component {
public:
    // This mark is what the tests exercise. With it the loader accepts the component only in the
    // first scene's own file, and refuses it in other scenes, in templates and in included parts,
    // even a part that the first scene includes.
    static void Describe(engine::data::TypeBuilder<Entry>& t) { t.OnlyInFirstScene(); }
};

// A struct, so its members are public: the prepare functions in the fault table are free lambdas
// that get a DataFaultTest& and could not reach protected members.
struct DataFaultTest : testing_support::DataFixture {
    // For the cases' own preparations.
    using DataFixture::dir;
    using DataFixture::Write;

    // A folder beside the data folder, for links that lead out of it.
    std::filesystem::path elsewhere;

    // The base goes first, since the lines after it work with the fixture's dir and registry.
    // Types must be registered before a scene loads, or their names would be reported as unknown
    // component types.
    void SetUp() override {
        DataFixture::SetUp();
        // Appending to the folder's own name makes this a sibling of dir, which is why the cases
        // can write into it as "../<its name>/outside.json".
        elsewhere = dir.string() + "-elsewhere";
        // Starts from an empty folder even if an earlier run stopped before TearDown; remove_all
        // accepts a path that does not exist.
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        engine::data::RegisterEngineTypes(registry);
        registry.Register<Body>("Body");
        registry.Register<FancyArrow>("FancyArrow");
        registry.Register<Spawner>("Spawner");
        registry.Register<Labelled>("Labelled");
        registry.Register<Entry>("Entry");
    }
    void TearDown() override {
        // remove_all deletes a symbolic link itself and does not follow it, so the link back to
        // the data folder that one test puts in here does not take that folder's contents along.
        std::filesystem::remove_all(elsewhere);
        DataFixture::TearDown();
    }
};

// Spawning("_body", "Empty") gives one object with {"type": "Spawner", "_body": {"template":
// "Empty"}}. Both arguments go in unescaped, so they must already be valid inside a JSON string.
std::string Spawning(const std::string& field, const std::string& name) {
    return R"({"objects": [{"components": [{"type": "Spawner", ")" + field + R"(": {"template": ")" + name + R"("}}]}]})";
}

// The text lands between the brackets of the components array as it is, so it may also hold
// several components separated by commas, as the limit cases use it.
std::string WithComponent(const std::string& component) {
    return R"({"objects": [{"components": [)" + component + "]}]}";
}

// A scene file that includes `file` before its own `objects`.
std::string Including(const std::string& file, const std::string& objects = "") {
    return R"({"include": [")" + file + R"("], "objects": [)" + objects + "]}";
}

// `count` copies of `item`, comma-separated.
std::string Repeated(const std::string& item, int count) {
    std::string out;
    // The comma goes before every item but the first, so Repeated("{}", 3) is "{},{},{}" with no
    // trailing comma, which would be invalid JSON and hide the fault meant. A count of 0 gives an
    // empty string.
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

// One row of the table: the text of the scene to load, and the error expected from it. The file
// named is the one holding the fault, which is often an include, template or asset and not the
// scene itself.
struct FaultCase {
    const char* name;
    std::string scene;
    std::function<void(DataFaultTest&)> prepare;  // further files, links
    const char* file;                             // relative to the data folder
    // Compared in full, and empty when the error concerns the file as a whole. A std::string
    // because one case builds a path with a key of 1 << 20 characters.
    std::string path;
    // A part that the error's text must contain, not the whole of it.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LevelDataFaultTest : public DataFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LevelDataFaultTest, IsALoadErrorNamingTheFileAndThePlace) {
    const FaultCase& c = GetParam();
    // Comes before the load, because the files and links it makes must be there when the scene
    // refers to them. Rows with nullptr hold an empty std::function, and calling that would throw.
    if (c.prepare) c.prepare(*this);
    try {
        LoadScene(c.scene);
        // FAIL returns from the test, so the check after the handler runs only when a LoadError
        // was caught.
        FAIL() << "loaded without error";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.File(), (dir / c.file).string()) << what;
        // The path is compared whole even where the message shows it cut short: for HugeUnknownKey
        // it is over a million characters long, while the text must stay below 1500.
        EXPECT_EQ(e.Path(), c.path) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        EXPECT_LT(what.size(), 1500u) << "a message shows only a prefix of what it quotes";
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and pass for a control character. Line breaks count as control characters too, so a
        // message must fit on one line.
        for (char ch : what) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "raw control character in " << what;
    }
    EXPECT_TRUE(context.ActiveScene().Objects().empty()) << "no half-built scene is left";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDataFaultTest,
    ::testing::Values(
        FaultCase{"NumberTooLargeForADouble", WithComponent(R"({"type": "Labelled", "_speed": 1e309})"), nullptr,
                  "scenes/Level.json", "/objects/0/components/0/_speed", "expected a number a double can hold, found 1e309"},
        FaultCase{"NegativeNumberTooLargeInAnArray", R"({"objects": [{"position": [0, -1e400, 0]}]})", nullptr,
                  "scenes/Level.json", "/objects/0/position/1", "a double can hold"},
        FaultCase{"NumberTooLargeInATemplate", Spawning("_any", "Huge"),
                  [](DataFaultTest& f) { f.Write("prefabs/Huge.json", R"({"scale": [1e999, 1, 1]})"); }, "prefabs/Huge.json",
                  "/scale/0", "a double can hold"},
        FaultCase{"EmptyTemplateForAComponentReference", Spawning("_body", "Empty"),
                  [](DataFaultTest& f) { f.Write("prefabs/Empty.json", "{}"); }, "scenes/Level.json",
                  "/objects/0/components/0/_body", "template 'Empty' has no Body on its root object"},
        FaultCase{"RequiredComponentOnlyOnAChild", Spawning("_body", "Deep"),
                  [](DataFaultTest& f) {
                      // The Body sits one level down, so the template does contain one, but not on
                      // its root.
                      f.Write("prefabs/Deep.json", R"({"children": [{"components": [{"type": "Body"}]}]})");
                  },
                  "scenes/Level.json", "/objects/0/components/0/_body", "has no Body on its root object"},
        FaultCase{"TemplateOfAnotherKind", Spawning("_arrow", "Crate"),
                  [](DataFaultTest& f) { f.Write("prefabs/Crate.json", R"({"components": [{"type": "Body"}]})"); },
                  "scenes/Level.json", "/objects/0/components/0/_arrow", "has no"},
        FaultCase{"LoopTooShort", WithComponent(R"({"type": "Animator", "controller": {"asset": "Buzz"}})"),
                  [](DataFaultTest& f) {
                      // With a loop of 1e-9 s, a frame of 1/60 s would span some 16.7 million
                      // rounds, each firing the event at time 0. The place is expected in the
                      // message here, and the error's path stays empty.
                      f.Write("assets/Buzz.json", R"({"type": "AnimatorController", "states": [{"name": "A", "length": 1e-9,
                          "loop": true, "events": [{"time": 0, "operation": "Buzz"}]}]})");
                  },
                  "assets/Buzz.json", "", "/states/0/length: expected a number of seconds of at least 0.01"},
        FaultCase{"TooManyParticles", WithComponent(R"({"type": "ParticleSystem", "maxParticles": 2147483647})"), nullptr,
                  "scenes/Level.json", "/objects/0/components/0/maxParticles",
                  "expected a whole number from 0 to 10000, found number 2147483647"},
        FaultCase{"BurstTooLarge",
                  WithComponent(R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": 10}, {"time": 1, "count": 2147483647}]})"),
                  nullptr, "scenes/Level.json", "/objects/0/components/0/bursts/1/count", "from 0 to 10000"},
        FaultCase{"NegativeParticleCount", WithComponent(R"({"type": "ParticleSystem", "maxParticles": -1})"), nullptr,
                  "scenes/Level.json", "/objects/0/components/0/maxParticles", "from 0 to 10000"},
        FaultCase{"TooManySegments", WithComponent(R"({"type": "VisionCone", "segments": 1000000})"), nullptr,
                  "scenes/Level.json", "/objects/0/components/0/segments", "from 1 to 1024"},
        FaultCase{"TooManyObjects", R"({"objects": [)" + Repeated("{}", 200001) + "]}", nullptr, "scenes/Level.json",
                  "/objects/200000", "more than 200000 objects in this scene and its includes"},
        FaultCase{"TooManyComponents", WithComponent(Repeated(R"({"type": "Body"})", 200001)), nullptr,
                  "scenes/Level.json", "/objects/0/components/200000", "more than 200000 components in this scene and its includes"},
        FaultCase{"ObjectsOverTheLimitAcrossIncludes", Including("parts/Big.json", "{}"),
                  [](DataFaultTest& f) { f.Write("scenes/parts/Big.json", R"({"objects": [)" + Repeated("{}", 200000) + "]}"); },
                  "scenes/Level.json", "/objects/0", "more than 200000 objects in this scene and its includes"},
        FaultCase{"MissingInclude", Including("parts/Nope.json"), nullptr, "scenes/Level.json", "/include/0",
                  "no file 'parts/Nope.json' to include"},
        FaultCase{"IncludeNotAList", R"({"include": "parts/A.json", "objects": []})", nullptr, "scenes/Level.json",
                  "/include", "expected an array of file names under scenes/"},
        FaultCase{"IncludeNameLeavingItsFolder", Including("../prefabs/Crate.json"), nullptr, "scenes/Level.json",
                  "/include/0", "expected a file name of letters, digits"},
        FaultCase{"IncludeThroughALinkOutOfTheDataFolder", Including("out/outside.json"),
                  [](DataFaultTest& f) {
                      // The file exists and is a valid scene, so the refusal can only come from
                      // where it lies.
                      f.Write("../" + f.elsewhere.filename().string() + "/outside.json", R"({"objects": []})");
                      // The name out/outside.json has no ".." and passes the check on names; only
                      // following the link shows that it leaves the data folder.
                      std::filesystem::create_directory_symlink(f.elsewhere, f.dir / "scenes" / "out");
                  },
                  "scenes/Level.json", "/include/0", "leads outside the data folder"},
        FaultCase{"SceneIncludingItself", Including("Level.json"), nullptr, "scenes/Level.json", "/include/0",
                  "'Level.json' includes itself: Level.json -> Level.json"},
        FaultCase{"IncludeCycle", Including("parts/A.json"),
                  [](DataFaultTest& f) {
                      // Level includes A, A includes B, and B includes A again. The error belongs
                      // to B, whose include closes the circle, and its message spells out the
                      // whole chain.
                      f.Write("scenes/parts/A.json", Including("parts/B.json"));
                      f.Write("scenes/parts/B.json", Including("parts/A.json"));
                  },
                  "scenes/parts/B.json", "/include/0",
                  "'parts/A.json' includes itself: Level.json -> parts/A.json -> parts/B.json -> parts/A.json"},
        FaultCase{"FileIncludedTwice", R"({"include": ["parts/A.json", "parts/B.json"], "objects": []})",
                  [](DataFaultTest& f) {
                      // No cycle here: C is reached by two separate ways. A is expanded first and
                      // takes C, so the error falls on B.
                      f.Write("scenes/parts/A.json", Including("parts/C.json"));
                      f.Write("scenes/parts/B.json", Including("parts/C.json"));
                      f.Write("scenes/parts/C.json", R"({"objects": [{"name": "Once"}]})");
                  },
                  "scenes/parts/B.json", "/include/0", "'parts/C.json' is included twice in this scene (first by parts/A.json)"},
        FaultCase{"IncludesNestedTooDeep", Including("parts/N1.json"),
                  [](DataFaultTest& f) {
                      // Each file includes the next. N1 to N16 use up the 16 levels, so the error
                      // is at N16's include of N17. N17 itself names N18, which is not written,
                      // but loading stops before that matters.
                      for (int i = 1; i <= 17; ++i)
                          f.Write("scenes/parts/N" + std::to_string(i) + ".json", Including("parts/N" + std::to_string(i + 1) + ".json"));
                  },
                  "scenes/parts/N16.json", "/include/0", "includes nested deeper than 16 files"},
        FaultCase{"SameIdInASceneAndItsInclude", Including("parts/A.json", R"({"id": "rig"})"),
                  [](DataFaultTest& f) { f.Write("scenes/parts/A.json", R"({"objects": [{"id": "rig"}]})"); },
                  "scenes/Level.json", "/objects/0/id", "id 'rig' is used twice in this scene and its includes (first at "},
        FaultCase{"SameIdInTwoIncludes", R"({"include": ["parts/A.json", "parts/B.json"], "objects": []})",
                  [](DataFaultTest& f) {
                      f.Write("scenes/parts/A.json", R"({"objects": [{"id": "rig"}]})");
                      // The second "rig" is on a child, so ids have to be unique at every depth
                      // and also between two parts that do not include each other.
                      f.Write("scenes/parts/B.json", R"({"objects": [{"children": [{"id": "rig"}]}]})");
                  },
                  "scenes/parts/B.json", "/objects/0/children/0/id", "parts/A.json /objects/0/id)"},
        FaultCase{"BadFieldInAnInclude", Including("parts/A.json"),
                  [](DataFaultTest& f) {
                      // The path counts from the part's own root, so it leads to the place in
                      // parts/A.json and not to a position in the combined scene.
                      f.Write("scenes/parts/A.json", WithComponent(R"({"type": "Labelled", "_speed": "fast"})"));
                  },
                  "scenes/parts/A.json", "/objects/0/components/0/_speed", "expected a number"},
        FaultCase{"UnknownKeyInAnInclude", Including("parts/A.json"),
                  [](DataFaultTest& f) { f.Write("scenes/parts/A.json", R"({"objects": [], "objcts": []})"); },
                  "scenes/parts/A.json", "/objcts", "unknown key 'objcts' (a scene has include and objects)"},
        FaultCase{"LinkOutOfTheDataFolder", Spawning("_any", "out/outside"),
                  [](DataFaultTest& f) {
                      // An empty object is enough for a field that asks for no component, which
                      // leaves the link as the only fault.
                      f.Write("../" + f.elsewhere.filename().string() + "/outside.json", "{}");
                      // A link leading out is reported at the field that refers to it, in
                      // Level.json. A pipe or folder within the data folder is instead reported
                      // against the template's own path.
                      std::filesystem::create_directory_symlink(f.elsewhere, f.dir / "prefabs" / "out");
                  },
                  "scenes/Level.json", "/objects/0/components/0/_any", "leads outside the data folder"},
        FaultCase{"LinkedFileOutOfTheDataFolder", Spawning("_any", "Zero"),
                  [](DataFaultTest& f) { std::filesystem::create_symlink("/dev/zero", f.dir / "prefabs" / "Zero.json"); },
                  "scenes/Level.json", "/objects/0/components/0/_any", "leads outside the data folder"},
        FaultCase{"PipeInPlaceOfATemplate", Spawning("_any", "Pipe"),
                  [](DataFaultTest& f) { ASSERT_EQ(::mkfifo((f.dir / "prefabs" / "Pipe.json").c_str(), 0600), 0); },
                  "prefabs/Pipe.json", "", "not a regular file"},
        FaultCase{"FolderInPlaceOfATemplate", Spawning("_any", "Folder"),
                  [](DataFaultTest& f) { std::filesystem::create_directories(f.dir / "prefabs" / "Folder.json"); },
                  "prefabs/Folder.json", "", "not a regular file"},
        FaultCase{"FileTooLarge", WithComponent(R"({"type": "Body"})") + std::string(engine::data::MaxDataFileBytes, ' '),
                  nullptr, "scenes/Level.json", "", "larger than the 16 MiB a data file may hold"},
        FaultCase{"ControlCharacterInAKey", WithComponent(R"({"type": "Labelled", "_sp\u0007eed\n": 1})"), nullptr,
                  "scenes/Level.json", "/objects/0/components/0/_sp\aeed\n", "unknown field '_sp\\x07eed\\n'"},
        FaultCase{"ControlCharacterInAName", WithComponent(R"({"type": "Bo\tdy"})"), nullptr, "scenes/Level.json",
                  "/objects/0/components/0/type", "unknown component type 'Bo\\tdy'"},
        FaultCase{"HugeUnknownKey", WithComponent(R"({"type": "Labelled", ")" + std::string(1 << 20, 'k') + "\": 1}"),
                  nullptr, "scenes/Level.json", "/objects/0/components/0/" + std::string(1 << 20, 'k'), "unknown field 'kkk"},
        FaultCase{"HugeBrokenToken", R"({"objects": [{"name": ")" + std::string(1 << 20, 'n'), nullptr, "scenes/Level.json",
                  "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

// A level that brought the entry scene along, or the entry component, would
// open a level again as soon as it started, every frame.
TEST_F(DataFaultTest, TheEntryStandsOnlyInTheFirstScene) {
    const std::string entry = R"({"objects": [{"name": "Entry", "components": [{"type": "Entry"}]}]})";
    struct Case {
        const char* name;
        std::string start, level;
        const char* file;  // of the error, relative to the data folder; null when it loads
        const char* path;
        // A std::string, since one row builds its text from dir at run time.
        std::string message;
    };
    const Case cases[] = {
        {"the entry in its own scene", entry, Including("parts/Arena.json"), nullptr, "", ""},
        {"a level including the first scene", entry, Including("Start.json"), "scenes/Level.json", "/include/0",
         "'Start.json' is a scene of the build list (" + (dir / "scenes" / "build.json").string() +
             "), not a part to include"},
        {"a level including the other level", entry, Including("parts/Arena.json"), nullptr, "", ""},
        {"a part holding the entry", entry, Including("parts/Entry.json"), "scenes/parts/Entry.json",
         "/objects/0/components/0/type", "Entry may stand only in the first scene of the build list ("},
        {"the entry in a level", entry, entry, "scenes/Level.json", "/objects/0/components/0/type",
         "anywhere else it opens a level again each time one starts"},
        {"the first scene taking the entry from a part", Including("parts/Entry.json"), "{\"objects\": []}",
         "scenes/parts/Entry.json", "/objects/0/components/0/type", "may stand only in the first scene"},
        {"the entry in a template", entry, Spawning("_any", "Door"), "prefabs/Door.json", "/components/0/type",
         "Entry may stand only in the first scene"},
    };
    // These three files stay in place for every case, including those that must pass. ValidateAll
    // therefore may not object to an entry in a part or template that no scene refers to.
    Write("scenes/parts/Entry.json", entry);
    Write("scenes/parts/Arena.json", R"({"objects": [{"name": "Arena"}]})");
    Write("prefabs/Door.json", R"({"components": [{"type": "Entry"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order decides the outcome: Start.json is listed first, so it is the one scene where
        // the entry may stand.
        Write("scenes/build.json", R"({"scenes": ["Start.json", "Level.json"]})");
        Write("scenes/Start.json", c.start);
        Write("scenes/Level.json", c.level);
        // A new loader for each case, so nothing read from the previous Start.json and Level.json
        // can carry over. The build list is loaded before the check because it says which scene is
        // the first.
        engine::data::DataLoader loader(dir, registry);
        loader.LoadBuildList(context);
        if (!c.file) {
            EXPECT_NO_THROW(loader.ValidateAll());
            continue;
        }
        try {
            loader.ValidateAll();
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "passed the check";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), (dir / c.file).string()) << e.what();
            EXPECT_EQ(e.Path(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(DataFaultTest, TemplatesThatCarryWhatIsAskedForLoad) {
    // One template carries both components, so the same file can serve all three fields.
    Write("prefabs/Fancy.json", R"({"components": [{"type": "Body"}, {"type": "FancyArrow"}]})");
    LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "Spawner", "_body": {"template": "Fancy"},
        "_arrow": {"template": "Fancy"}, "_any": {"template": "Fancy"}}]}]})");
    auto* spawner = Find("S")->GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->_body.Name(), "Fancy");
    EXPECT_EQ(spawner->_arrow.Name(), "Fancy") << "a derived component serves a reference to its base";
    EXPECT_EQ(spawner->_any.Name(), "Fancy");
}

TEST_F(DataFaultTest, LinksThatStayInsideTheDataFolderAreFollowed) {
    // The data folder itself reached through a link, and a link inside it.
    Write("prefabs/real/Crate.json", R"({"components": [{"type": "Body"}]})");
    std::filesystem::create_directory_symlink(dir / "prefabs" / "real", dir / "prefabs" / "alias");
    // The loader's root is this link, while the template resolves to prefabs/real under dir. The
    // two paths agree only once both are resolved; comparing them as written would wrongly reject
    // the template.
    const std::filesystem::path linkedData = elsewhere / "data";
    std::filesystem::create_directory_symlink(dir, linkedData);
    Write("scenes/build.json", R"({"scenes": ["Level.json"]})");
    Write("scenes/Level.json", R"({"objects": [{"name": "S", "components": [{"type": "Spawner", "_body": {"template": "alias/Crate"}}]}]})");
    // Sets up the loader by hand, because its root has to be the link and not dir.
    auto& loader = context.services().Emplace<engine::data::DataLoader>(linkedData, registry);
    loader.LoadBuildList(context);
    context.LoadSceneNow(0);
    ASSERT_NE(Find("S"), nullptr);
    // The reference keeps the name as written in the scene, not the resolved real/Crate.
    EXPECT_EQ(Find("S")->GetComponent<Spawner>()->_body.Name(), "alias/Crate");
}

// The counterpart to the TooMany cases: the upper bounds of 10000 particles, 10000 per burst and
// 1024 segments are themselves allowed. The getters are read back to show that the values arrive
// unchanged and are not clamped.
TEST_F(DataFaultTest, LimitsThemselvesAreAccepted) {
    LoadScene(WithComponent(R"({"type": "ParticleSystem", "maxParticles": 10000, "bursts": [{"count": 10000}]},
                               {"type": "VisionCone", "segments": 1024})"));
    // Stops the test here if the object is missing, since indexing an empty list below would be
    // undefined behaviour.
    ASSERT_EQ(context.ActiveScene().Objects().size(), 1u);
    const auto& object = *context.ActiveScene().Objects()[0];
    EXPECT_EQ(object.GetComponent<engine::ParticleSystem>()->MaxParticles(), 10000);
    EXPECT_EQ(object.GetComponent<engine::ParticleSystem>()->Bursts().at(0).count, 10000);
    EXPECT_EQ(object.GetComponent<engine::VisionCone>()->Segments(), 1024);
}

}  // namespace
