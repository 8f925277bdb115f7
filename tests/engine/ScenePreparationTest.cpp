/*
 * Checks that a scene prepared ahead, a few objects a frame, behaves on loading just like one
 * loaded without preparation. SetUpContent writes three scene files and loads the waiting room;
 * LoadAndWatch asks for a load and collects the log, the object tree and the active scene's name,
 * which the tests compare with what DirectLoad gathers in a fresh engine. Witness components put
 * their hooks into the shared log and count their destruction in witnessesFreed, so early waking
 * and leftovers both show. Reading the log empties it, so the place of a read decides what the
 * next one holds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

// Counts across tests and engine restarts, so a test sets it to 0 just before the stretch it wants
// to measure.
int witnessesFreed = 0;

// Writes each of its hooks into the log, so that one list shows the hooks and the engine's own
// messages in the order they came.
class Witness : public engine::Component {
public:
    engine::Ref<GameObject> partner;
    int value = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // These names are the keys the scene files use, and the tree comparison covers both
        // fields. Since value is an int, text in its place makes the load fail, which Broken.json
        // relies on.
        t.field("partner", &Witness::partner).field("value", &Witness::value);
    }
    ~Witness() override { ++witnessesFreed; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) { engine::Log::Info(gameObject().Path() + "." + hook); }
};

// "Clinic" is 23 objects, several frames of preparation: nested and inactive objects, a disabled
// component, references between objects, one required reference missing, a collider.
nlohmann::json ClinicScene() {
    using nlohmann::json;
    json tiles = json::array();
    // Tile i stands at x = i and carries its number as value, so a swapped or misplaced tile
    // changes the description. Tile0 shares the point (0, 0) with the physics query below but has
    // no collider.
    for (int i = 0; i < 16; ++i)
        tiles.push_back({{"name", "Tile" + std::to_string(i)},
                         {"transform", {{"position", {i, 0}}}},
                         {"components", {{{"type", "Witness"}, {"partner", "Room/Lamp"}, {"value", i}}}}});
    // Chair and Lamp name each other, so one of the two references points to an object further on
    // in the file. Twenty of the 23 objects carry a Witness: the 16 tiles, Chair, Jar, Lamp and
    // Door. The numbers of freed witnesses expected below depend on that.
    return {{"objects",
             {{{"name", "Room"},
               {"children",
                {{{"name", "Chair"},
                  {"components", {{{"type", "Witness"}, {"partner", "Room/Lamp"}, {"value", 2}}, {{"type", "BoxCollider2D"}}}}},
                 {{"name", "Shelf"},
                  {"active", false},
                  {"children", {{{"name", "Jar"}, {"components", {{{"type", "Witness"}, {"partner", "Room"}}}}}}}},
                 {{"name", "Lamp"}, {"components", {{{"type", "Witness"}, {"enabled", false}, {"partner", "Room/Chair"}}}}},
                 {{"name", "Floor"}, {"children", tiles}}}}},
              {{"name", "Door"}, {"tag", "Exit"}, {"components", {{{"type", "Witness"}}}}}}}};
}

// What a load left standing: every object of the scene with its tag, whether it is active, and
// every component's fields.
nlohmann::json Describe(engine::Engine& engine) {
    nlohmann::json tree = nlohmann::json::array();
    for (GameObject* root : engine.RootObjects())
        for (GameObject* object : root->Subtree()) {
            nlohmann::json components = nlohmann::json::array();
            for (const auto& c : object->components()) components.push_back(engine.registry().Dump(*c));
            tree.push_back({{"path", object->Path()},
                            {"tag", object->tag()},
                            {"active", object->activeInHierarchy()},
                            {"position", object->transform().position().x},
                            {"components", components}});
        }
    return tree;
}

std::vector<std::string> LogSinceLastTime() {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::TakeNew()) lines.push_back(line.text);
    return lines;
}

// What happens from the frame that asks for a load to two frames later.
struct LoadSeen {
    std::vector<std::string> log;
    nlohmann::json tree;
    std::string scene;
};

class ScenePreparation : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetUpContent();
    }
    void SetUpContent() {
        const auto scenes = dataDir() / "content" / "scenes";
        std::filesystem::create_directories(scenes);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // written out before LoadSceneNow reads them.
        std::ofstream(scenes / "build.json") << R"({"scenes": ["Waiting", "Clinic", "Broken"]})";
        std::ofstream(scenes / "Waiting.json") << R"({"objects": [{"name": "Bench", "components": [{"type": "Witness"}]}]})";
        std::ofstream(scenes / "Clinic.json") << ClinicScene().dump();
        nlohmann::json broken = ClinicScene();
        // Child 3 of Room is Floor and its child 9 is Tile9, so the fault sits deep in the scene,
        // behind objects that build without trouble.
        broken["objects"][0]["children"][3]["children"][9]["components"][0]["value"] = "nine";
        std::ofstream(scenes / "Broken.json") << broken.dump();
        engine().SetContentDirectory(dataDir() / "content");
        engine().registry().Register<Witness>("Witness");
        engine().LoadSceneNow("Waiting");
        Frames(1);
        // Throws away the lines the bench wrote while waking, so that a test begins with an empty
        // log.
        LogSinceLastTime();
    }
    // Starts again from the waiting room in a fresh engine.
    void Restart() {
        RestartEngine();
        SetUpContent();
    }
    LoadSeen LoadAndWatch(const std::string& scene) {
        engine().LoadScene(scene);
        Frames(2);
        // Braced values are evaluated from left to right, so the log is taken before the tree is
        // described.
        return {LogSinceLastTime(), Describe(engine()), engine().activeScene().name};
    }
    LoadSeen DirectLoad(const std::string& scene) {
        Restart();
        Frames(3);
        return LoadAndWatch(scene);
    }
};

TEST_F(ScenePreparation, APreparedSceneStaysOutOfTheGameAndLoadsAsADirectLoadWould) {
    const LoadSeen direct = DirectLoad("Clinic");
    ASSERT_EQ(direct.scene, "Clinic");

    Restart();
    engine().PrepareScene("Clinic");
    Frames(1);
    EXPECT_FALSE(engine().ScenePrepared("Clinic")) << "a few objects a frame";
    Frames(30);
    ASSERT_TRUE(engine().ScenePrepared("Clinic"));
    EXPECT_EQ(LogSinceLastTime(), std::vector<std::string>{}) << "no hook runs in a scene prepared ahead";
    EXPECT_EQ(GameObject::Find("Chair"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Exit"), nullptr);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Describe(engine()).size(), 1u) << "only the waiting room's bench";

    const LoadSeen prepared = LoadAndWatch("Clinic");
    EXPECT_EQ(prepared.log, direct.log);
    EXPECT_EQ(prepared.tree, direct.tree);
    EXPECT_EQ(prepared.scene, "Clinic");
    EXPECT_FALSE(engine().ScenePrepared("Clinic")) << "taken by the load";
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "the chair's collider is in the game";
}

TEST_F(ScenePreparation, ALoadHalfwayThroughThePreparationBuildsTheRestAtOnce) {
    const LoadSeen direct = DirectLoad("Clinic");
    Restart();
    engine().PrepareScene("Clinic");
    Frames(2);
    // Guards the premise: if two frames were enough for the whole scene, the test would only
    // repeat the one above.
    ASSERT_FALSE(engine().ScenePrepared("Clinic"));
    const LoadSeen prepared = LoadAndWatch("Clinic");
    EXPECT_EQ(prepared.log, direct.log);
    EXPECT_EQ(prepared.tree, direct.tree);
}

// Each plan changes before its load; the load must do what a direct load does.
TEST_F(ScenePreparation, ChangedPlansLoadWhatIsAskedForAndThrowThePreparationAway) {
    struct Case {
        std::string prepared, thenPrepared, loaded;
        int witnessesFreedAfterTheLoad;  // the old scene's bench, and what was prepared in vain
    };
    // Loading Waiting while Clinic lies prepared frees the old bench and Clinic's 20 witnesses, 21
    // in all. Loading Clinic after Waiting replaced it as the plan frees two benches, the old
    // scene's and the prepared one. The scene called Missing has no file and prepares nothing, so
    // only the old bench goes.
    for (const Case& plan : {Case{"Clinic", "", "Waiting", 21}, Case{"Clinic", "Waiting", "Clinic", 2},
                             Case{"Waiting", "Clinic", "Waiting", 21}, Case{"Missing", "", "Clinic", 1}}) {
        SCOPED_TRACE(plan.prepared + " then " + plan.thenPrepared + ", loaded " + plan.loaded);
        const LoadSeen direct = DirectLoad(plan.loaded);
        Restart();
        engine().PrepareScene(plan.prepared);
        Frames(2);
        if (!plan.thenPrepared.empty()) engine().PrepareScene(plan.thenPrepared);
        Frames(30);
        // Reset only here, so witnesses freed when the second plan replaced the first are not
        // counted.
        witnessesFreed = 0;
        const LoadSeen seen = LoadAndWatch(plan.loaded);
        EXPECT_EQ(seen.log, direct.log);
        EXPECT_EQ(seen.tree, direct.tree);
        EXPECT_EQ(seen.scene, plan.loaded);
        Frames(5);
        EXPECT_EQ(witnessesFreed, plan.witnessesFreedAfterTheLoad);
        EXPECT_FALSE(engine().ScenePrepared(plan.prepared));
        EXPECT_FALSE(engine().ScenePrepared(plan.thenPrepared));
        EXPECT_EQ(LogSinceLastTime(), std::vector<std::string>{}) << "what was prepared and not loaded never woke";
    }
}

TEST_F(ScenePreparation, AFileChangedSincePreparedLoadsAsItIsNow) {
    engine().PrepareScene("Clinic");
    Frames(10);
    ASSERT_TRUE(engine().ScenePrepared("Clinic"));
    // Opening the stream empties the old file first, so the 23 prepared objects no longer match
    // what is on disk.
    std::ofstream(dataDir() / "content" / "scenes" / "Clinic.json") << R"({"objects": [{"name": "Repainted room"}]})";
    const LoadSeen seen = LoadAndWatch("Clinic");
    EXPECT_EQ(seen.tree.size(), 1u);
    EXPECT_EQ(seen.tree[0]["path"], "Repainted room");
}

TEST_F(ScenePreparation, ABrokenFileFailsItsLoadWithTheMessageOfADirectLoad) {
    const LoadSeen direct = DirectLoad("Broken");
    ASSERT_EQ(direct.scene, "Waiting");
    // A single line also shows that the bench ran neither OnDisable nor OnDestroy: the old scene
    // stays in place when the load fails.
    ASSERT_EQ(direct.log.size(), 1u);
    EXPECT_NE(direct.log[0].find("Broken.json: object 'Room/Floor/Tile9': component 'Witness': field 'value'"),
              std::string::npos)
        << direct.log[0];

    // Ten frames are enough to prepare a scene of this size, as the test above shows, so the
    // second round has met the bad field before the load. After one frame Clinic, with as many
    // objects, is still unfinished.
    for (const int framesPrepared : {1, 10}) {
        SCOPED_TRACE(framesPrepared);
        Restart();
        engine().PrepareScene("Broken");
        Frames(framesPrepared);
        EXPECT_EQ(LogSinceLastTime(), std::vector<std::string>{}) << "the fault is told by the load";
        const LoadSeen seen = LoadAndWatch("Broken");
        EXPECT_EQ(seen.log, direct.log);
        EXPECT_EQ(seen.tree, direct.tree);
        EXPECT_EQ(seen.scene, "Waiting");
    }
}

}  // namespace
