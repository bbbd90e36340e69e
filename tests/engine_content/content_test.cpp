// Content as data: scenes and templates make objects with their fields and references filled
// before any behaviour wakes; bad content is refused with one message naming where it is.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "engine/core/event.h"

using namespace engine;

namespace {

// Has one field for each kind of value or reference the tests fill, and two operations for wired
// calls.
class Holder : public Behaviour {
    MENAGERIE_BEHAVIOUR(Holder)
    int count = 0;
    std::string word;
    ObjectRef target;
    std::vector<ObjectRef> list;
    Ref<Holder> other;
    TemplateRef spawn;
    SceneName next;
    float speed = 0;
    bool sawTargetOnCreate = false;
    // Content can use only the names registered here. sawTargetOnCreate is left out, so a file
    // cannot set it and only onCreate does.
    static void describe(TypeBuilder<Holder>& t) {
        t.field("count", &Holder::count);
        t.field("word", &Holder::word);
        t.field("target", &Holder::target);
        // Leaving the list out or giving it fewer than two entries is refused. That is why content
        // in these tests that is about something else still writes "list": [".", "."].
        t.field("list", &Holder::list).atLeast(2);
        t.field("other", &Holder::other);
        t.field("spawn", &Holder::spawn);
        t.field("next", &Holder::next);
        t.field("speed", &Holder::speed);
        t.operation("Bump", &Holder::Bump);
        t.operation("Go", &Holder::Go);
    }
    // Keeps what was true at this moment, since a target filled in later would look the same to a
    // test that checks only afterwards.
    void onCreate() override { sawTargetOnCreate = static_cast<bool>(target); }
    void Bump(int by) { count += by; }
    void Go(SceneName scene) { next = scene; }
};

// The world owns the library, and the plain pointer is just a shortcut to it, valid only while
// that world lives.
struct ContentTest : ::testing::Test {
    std::filesystem::path root;
    std::unique_ptr<World> world;
    ContentLibrary* library = nullptr;

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal. Each test gets a folder of its own.
        char pattern[] = "/tmp/menagerie-content-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "resources/Animals");
        std::filesystem::create_directories(root / "config");
        put("config/deployment.json", R"({"greeting": "hello"})");
        // The references in this template are relative to the object that carries the component:
        // "Head" is its child and "." is itself.
        put("templates/Cow.json",
            R"({"name": "Cow", "tag": "Animal", "children": [{"name": "Head"}],
            "components": [{"type": "Holder", "target": "Head", "list": [".", "Head"]}]})");
        // The sheep is written first although it sorts second, so a listing in order of creation
        // would not pass for one in name order.
        put("resources/Animals/b_sheep.json", R"({"name": "Sheep"})");
        put("resources/Animals/a_goat.json", R"({"name": "Goat"})");
        // Asks for Holder's type information before any file is loaded, because the files refer to
        // the type only by its name.
        TypeInfo::of<Holder>();
        world = std::make_unique<World>();
        library = &world->addService(std::make_unique<ContentLibrary>(root));
    }
    void TearDown() override {
        // The world goes first and takes the library with it, so nothing that uses the folder is
        // left when it is deleted.
        world.reset();
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text can be read right away.
    // A file that already exists is replaced.
    void put(const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    }
    // Rewrites the same file on each call, so one test can try many scenes and every message
    // starts with the same path.
    ContentLoad scene(const std::string& objects) {
        put("scenes/s.json", "{\"objects\": " + objects + "}");
        return library->loadSceneObjects(*world, "scenes/s.json");
    }
};

}  // namespace

TEST_F(ContentTest, FieldsAndEveryFormOfReferenceAreFilledBeforeBehavioursWake) {
    // "/B/Child" starts at the world's root, "#Deep" finds an object by its name at any depth,
    // "../B" goes through the parent to a sibling, and "." is the object itself. A points at B,
    // which comes later in the file, so all objects have to exist before any reference is filled.
    auto r = scene(R"([
        {"name": "A", "components": [{"type": "Holder", "count": 3, "word": {"setting": "greeting"},
            "target": "/B/Child", "list": ["#Deep", "../B"], "other": "/B", "spawn": "Cow"}]},
        {"name": "B", "active": false, "components": [{"type": "Holder", "target": ".", "list": [".", "Child"]}],
         "children": [{"name": "Child", "children": [{"name": "Deep"}]}]}])");
    ASSERT_TRUE(r.status.ok()) << "message: " << r.status.message();
    auto* a = world->find("A")->get<Holder>();
    EXPECT_EQ(a->count, 3);
    // The text came from the "greeting" entry of config/deployment.json, not from the scene
    // itself.
    EXPECT_EQ(a->word, "hello");
    EXPECT_EQ(a->target->name(), "Child");
    EXPECT_EQ(a->list[0]->name(), "Deep");
    EXPECT_EQ(a->list[1]->name(), "B");
    // The field names an object but holds the component on it, and it is filled even though B is
    // inactive.
    EXPECT_EQ(a->other.get(), world->findIncludingInactive("B")->get<Holder>());
    EXPECT_TRUE(a->sawTargetOnCreate);
    EXPECT_FALSE(world->findIncludingInactive("B")->activeSelf());
}

TEST_F(ContentTest, BadContentIsRefusedWithOneMessageNamingFileObjectComponentAndField) {
    struct Case {
        const char* objects;
        const char* message;
    };
    // Each scene carries a single fault and is otherwise valid, list included, so the expected
    // message cannot come from anything else.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "scenes/s.json: /A: Nope: unknown component type"},
        {R"([{"name": "A", "components": [{"type": "Holder", "cuont": 1, "list": [".", "."]}]}])",
         "scenes/s.json: /A: Holder.cuont: unknown field"},
        {R"([{"name": "A", "components": [{"type": "Holder", "count": "three", "list": [".", "."]}]}])",
         "/A: Holder.count: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "Holder", "target": "/Nowhere", "list": [".", "."]}]}])",
         "/A: Holder.target: reference \"/Nowhere\" points nowhere"},
        {R"([{"name": "A", "components": [{"type": "Holder", "list": ["."]}]}])",
         "/A: Holder.list: needs at least 2 entries, has 1"},
        {R"([{"name": "A", "components": [{"type": "Holder"}]}])", "/A: Holder.list: missing"},
        {R"([{"name": "A", "components": [{"type": "Holder", "spawn": "Horse", "list": [".", "."]}]}])",
         "no template named \"Horse\""},
        {R"([{"name": "A", "components": [{"type": "Holder", "word": {"setting": "nope"}, "list": [".", "."]}]}])",
         "no deployment setting \"nope\""},
        {R"([{"nmae": "A"}])", "unknown object key \"nmae\""},
    };
    for (const Case& c : cases) {
        auto r = scene(c.objects);
        EXPECT_FALSE(r.status.ok()) << c.objects;
        EXPECT_NE(r.status.message().find(c.message), std::string::npos) << r.status.message();
        // This also keeps the cases apart, because they all load into the same world.
        EXPECT_EQ(world->roots().size(), 0u) << "a refused file leaves nothing behind";
    }
    // Text that is not JSON fails before there is any object to name, so the message gives just
    // the file and the fault.
    put("scenes/bad.json", "{\"objects\": [ {\"name\": \"x\",, ]}");
    auto r = library->loadSceneObjects(*world, "scenes/bad.json");
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.message().find("scenes/bad.json: malformed JSON"), std::string::npos)
        << r.status.message();
}

TEST_F(ContentTest, TemplatesMakeCopiesWhereAskedWithTheirOwnReferences) {
    auto* cow = library->instantiate(*world, {"Cow"}, {5, 0, 2}, Quat::identity());
    ASSERT_NE(cow, nullptr);
    EXPECT_EQ(cow->tag(), "Animal");
    EXPECT_EQ(cow->position(), (Vec3{5, 0, 2}));
    auto* h = cow->get<Holder>();
    // The target is the Head of this very copy, and it was already set when the copy's onCreate
    // ran.
    EXPECT_EQ(h->target.get(), cow->child(0));
    EXPECT_TRUE(h->sawTargetOnCreate);
    auto* second = library->instantiate(*world, {"Cow"});
    // If references were resolved once for the template, both copies would share a target.
    EXPECT_NE(second->get<Holder>()->target.get(), h->target.get());
}

TEST_F(ContentTest, AResourceFolderListsItsTemplatesInNameOrder) {
    auto animals = library->loadFolder("Animals");
    ASSERT_EQ(animals.size(), 2u);
    // The name is the path below the resources folder without its extension. It can be handed
    // straight to instantiate, as the next line does, and the new object takes its name from the
    // file's contents.
    EXPECT_EQ(animals[0].name, "Animals/a_goat");
    EXPECT_EQ(library->instantiate(*world, animals[1])->name(), "Sheep");
}

TEST_F(ContentTest, AnAsynchronousLoadStaysAtNinetyPercentUntilActivationIsAllowed) {
    put("scenes/one.json", R"({"objects": [{"name": "First"}]})");
    put("scenes/two.json", R"({"objects": [{"name": "Second"}]})");
    // Each entry gives an index, a name and a file. The test uses the first two: the index for the
    // immediate load and the name for the asynchronous one.
    auto& scenes = world->addService(std::make_unique<SceneManager>(
        *library,
        std::vector<SceneEntry>{{0, "One", "scenes/one.json"}, {1, "Two", "scenes/two.json"}}));
    ASSERT_TRUE(scenes.loadSceneNow(*world, 0));
    auto load = scenes.loadSceneAsync("Two");
    // Set before the first tick, so there is no frame in which the load could activate by itself.
    load->allowSceneActivation = false;
    float last = 0;
    // Over 240 frames the progress may rise or rest, but it must not fall back or pass 0.9; the
    // tiny allowance is for float rounding.
    for (int i = 0; i < 240; ++i) {
        world->tick();
        EXPECT_LE(load->progress, 0.9f + 1e-6f);
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_EQ(scenes.activeSceneName(), "One");
    load->allowSceneActivation = true;
    // One tick is enough to finish once activation is allowed. It also removes the objects of the
    // scene before, so "First" can no longer be found.
    world->tick();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "Two");
    EXPECT_NE(world->find("Second"), nullptr);
    EXPECT_EQ(world->find("First"), nullptr);
}

TEST_F(ContentTest, AHeldSceneChangeWaitsForItsContentAndThenHappensOnce) {
    put("scenes/one.json", R"({"objects": [{"name": "First"}]})");
    put("scenes/two.json", R"({"objects": [{"name": "Second"}]})");
    auto& scenes = world->addService(std::make_unique<SceneManager>(
        *library,
        std::vector<SceneEntry>{{0, "One", "scenes/one.json"}, {1, "Two", "scenes/two.json"}}));
    ASSERT_TRUE(scenes.loadSceneNow(*world, 0));
    bool arrived = false;
    scenes.holdScenesWhile([&arrived] { return !arrived; });
    const std::uint64_t loads = scenes.loadCount();

    // Both kinds of load wait while the content is away, however long that takes.
    ASSERT_TRUE(scenes.loadScene("Two"));
    for (int i = 0; i < 120; ++i)
        world->tick();
    EXPECT_EQ(scenes.activeSceneName(), "One");
    arrived = true;
    world->tick();
    EXPECT_EQ(scenes.activeSceneName(), "Two");
    EXPECT_EQ(scenes.loadCount(), loads + 1);
    world->tick();
    EXPECT_EQ(scenes.loadCount(), loads + 1);

    arrived = false;
    auto load = scenes.loadSceneAsync("One");
    for (int i = 0; i < 240; ++i)
        world->tick();
    EXPECT_FALSE(load->isDone);
    EXPECT_NEAR(load->progress, 0.9f, 1e-5f);
    EXPECT_EQ(scenes.activeSceneName(), "Two");
    arrived = true;
    world->tick();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(scenes.activeSceneName(), "One");
    EXPECT_NE(world->find("First"), nullptr);
}

TEST_F(ContentTest, ASceneTheBuildListLacksIsRefusedByNameAndTheCurrentOneStays) {
    put("scenes/one.json", R"({"objects": [{"name": "First"}]})");
    auto& scenes = world->addService(std::make_unique<SceneManager>(
        *library, std::vector<SceneEntry>{{0, "One", "scenes/one.json"}}));
    ASSERT_TRUE(scenes.loadSceneNow(*world, 0));
    const Status byName = scenes.loadScene("Nowhere");
    EXPECT_FALSE(byName);
    EXPECT_NE(byName.message().find("\"Nowhere\""), std::string::npos) << byName.message();
    const Status byIndex = scenes.loadScene(3);
    EXPECT_FALSE(byIndex);
    EXPECT_NE(byIndex.message().find("scene 3"), std::string::npos) << byIndex.message();
    const std::uint64_t loads = scenes.loadCount();
    world->tick();
    EXPECT_EQ(scenes.loadCount(), loads);
    EXPECT_EQ(scenes.activeSceneName(), "One");
    EXPECT_NE(world->find("First"), nullptr);
}

TEST_F(ContentTest, WiredCallsAreCheckedAtLoadAndRunWithTheirArgument) {
    auto r = scene(R"([{"name": "A", "components": [{"type": "Holder", "list": [".", "."]}]}])");
    ASSERT_TRUE(r.status.ok());
    Event e;
    // A bare reader for filling an Event outside a component: it looks paths up in the world and
    // keeps the latest problem for the checks below.
    struct Reader : FieldReader {
        World* w;
        std::string problem;
        GameObject* resolveObject(const Json& v) override { return w->find(v.get<std::string>()); }
        void error(std::string m) override { problem = m; }
    } reader;
    reader.w = world.get();
    ASSERT_TRUE(FieldCodec<Event>::read(
        e, Json::parse(R"([{"target": "A", "call": "Bump", "arg": 4}])"), reader));
    // The argument is stored with the call and passed on each time, so two runs add 4 + 4 = 8.
    e.invoke();
    e.invoke();
    EXPECT_EQ(world->find("A")->get<Holder>()->count, 8);
    // Bump takes an int, so a text argument is refused on reading, before anything could invoke
    // it. An unknown operation, below, is refused at the same point.
    EXPECT_FALSE(FieldCodec<Event>::read(
        e, Json::parse(R"([{"target": "A", "call": "Bump", "arg": "x"}])"), reader));
    EXPECT_NE(reader.problem.find("takes a whole number"), std::string::npos);
    EXPECT_FALSE(
        FieldCodec<Event>::read(e, Json::parse(R"([{"target": "A", "call": "Fly"}])"), reader));
}

namespace {
// A chain of `depth` objects, each the only child of the one before.
std::string chain(int depth) {
    std::string open, close;
    // chain(2) gives an object whose only child has an empty list of children. The closing text is
    // the same for every level, so both halves can simply grow side by side.
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return "[" + open + close + "]";
}
}  // namespace

TEST_F(ContentTest, NestingBeyondTheLimitsIsRefusedWithOneMessage) {
    // Exactly the limit must load; the next scene goes one object deeper.
    auto deepest = scene(chain(ContentLibrary::kMaxObjectDepth));
    EXPECT_TRUE(deepest.status.ok()) << deepest.status.message();
    // Clears away the accepted chain, so the count of roots below speaks only of the refused one.
    for (GameObject* o : deepest.roots)
        world->destroyNow(*o);

    auto tooDeep = scene(chain(ContentLibrary::kMaxObjectDepth + 1));
    EXPECT_FALSE(tooDeep.status.ok());
    EXPECT_NE(tooDeep.status.message().find("objects nest deeper than 256 levels"),
              std::string::npos)
        << tooDeep.status.message();
    // Going too deep is reported once, not again for each level on the way back out.
    EXPECT_EQ(tooDeep.problems.size(), 1u);
    EXPECT_EQ(world->roots().size(), 0u);

    // 65 lists inside one another, one more than a field's value may have. The field wants a text,
    // yet the message is about depth, so depth is checked before the kind of value.
    std::string value = std::string(65, '[') + std::string(65, ']');
    auto r =
        scene(R"([{"name": "A", "components": [{"type": "Holder", "list": [".", "."], "word": )" +
              value + "}]}]");
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.message().find(
                  "/A: Holder.word: the value nests 65 levels deep, more than the limit "
                  "of 64"),
              std::string::npos)
        << r.status.message();
    // The value is described by its depth and not quoted, which keeps the message short.
    EXPECT_LT(r.status.message().size(), 200u);
}

TEST_F(ContentTest, ATemplateThatContainsItselfIsRefused) {
    // Loop contains itself directly, while Ping and Pong do so only through each other, so
    // comparing a template with its direct parent would not be enough.
    put("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    put("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    put("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    for (const char* name : {"Loop", "Ping"}) {
        auto r = scene(std::string(R"([{"template": ")") + name + "\"}]");
        EXPECT_FALSE(r.status.ok()) << name;
        EXPECT_NE(r.status.message().find("contains itself"), std::string::npos)
            << r.status.message();
    }
    EXPECT_EQ(world->roots().size(), 0u);
}

TEST_F(ContentTest, NamesAndNumbersAreCheckedAndEveryMissIsNamedOnce) {
    // Scene names are checked against this list. No scenes/menu.json is ever written, so being
    // listed is all that "Menu" needs to be accepted.
    world->addService(std::make_unique<SceneManager>(
        *library, std::vector<SceneEntry>{{0, "Menu", "scenes/menu.json"}}));
    // Even a null value does not excuse an unknown field. Since that is the only problem, "Menu"
    // was accepted.
    auto good = scene(R"([{"name": "A", "components": [{"type": "Holder", "list": [".", "."],
        "next": "Menu", "onGo": null}]}])");
    EXPECT_FALSE(good.status.ok());  // "onGo" is no field: the only problem
    EXPECT_EQ(good.problems.size(), 1u) << good.status.message();

    // Loading goes on past a fault, so a single pass reports them all. The long whole number is
    // the largest that fits in 64 unsigned bits, too big for an int, and 1e300 fits a double but
    // not a float.
    auto r = scene(R"([
        {"name": "A", "components": [{"type": "Holder", "list": [".", "."], "next": "Nowhere"}]},
        {"name": "B", "components": [{"type": "Holder", "list": [".", "."], "next": "Nowhere",
            "count": 18446744073709551615, "speed": 1e300}]},
        {"name": "C", "layer": 18446744073709551615},
        {"name": 7, "bogus": true}])");
    EXPECT_FALSE(r.status.ok());
    // Counts the problems that contain the text, so each check below fails both when a fault is
    // missed and when it is reported twice.
    auto has = [&](const std::string& text) {
        return std::count_if(r.problems.begin(), r.problems.end(), [&](const std::string& p) {
            return p.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(has("/A: Holder.next: no scene named \"Nowhere\" in build.json"), 1);
    // The same bad scene name is reported for A and for B, so a miss is merged neither by its
    // value nor by its field.
    EXPECT_EQ(has("/B: Holder.next: no scene named \"Nowhere\""), 1);
    EXPECT_EQ(has("/B: Holder.count: whole number out of range"), 1);
    EXPECT_EQ(has("/B: Holder.speed: number out of range"), 1);
    EXPECT_EQ(has("/C: layer: expected a whole number from 0 to 31"), 1);
    // The last object has two faults, and finding the first must not hide the second.
    EXPECT_EQ(has("unknown object key \"bogus\""), 1);
    EXPECT_EQ(has("every object needs a \"name\" text"), 1);
    for (const auto& p : r.problems)
        EXPECT_NE(p.find("scenes/s.json: "), std::string::npos) << p;
}

namespace {

// A build list naming a file by a huge or multi-line path: the refusal quotes it on one line.
TEST_F(ContentTest, ABuildListPathQuotedInARefusalStaysOneShortLine) {
    const std::string path = "scenes/" + std::string(100000, 'p') + "\n.json";
    put("build.json", engine::Json{{"scenes", {{{"name", "Far"}, {"file", path}}}}}.dump());
    Result<std::unique_ptr<SceneManager>> scenes = SceneManager::fromContent(*library);
    ASSERT_TRUE(scenes) << scenes.message();
    const ContentLoad load = library->loadSceneObjects(*world, (*scenes)->entry(0)->file);
    ASSERT_FALSE(load.status);
    const std::string& message = load.status.message();
    EXPECT_EQ(message.find('\n'), std::string::npos) << message.substr(0, 300);
    EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
}

}  // namespace
