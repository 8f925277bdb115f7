/*
 * Follows scenes as they replace one another: when the change takes effect, what outlives it, and
 * when the old objects' memory goes. The fixture writes a small content folder with two scenes and
 * points the engine at it. Components that count their updates, their OnDestroy calls and their
 * destructor runs in global variables make visible what happens to objects that can no longer be
 * reached.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneError.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

// Global because it is read after the components that raise it are gone; the fixture sets it to
// zero before each test.
int destroyed = 0;

class Counted : public engine::Component {
public:
    void OnDestroy() override { ++destroyed; }
};

int updates = 0;
int freed = 0;

// Counts its frames, and when its memory goes.
class Tracked : public engine::Component {
public:
    // The destructor marks the moment the memory is released, which may come frames after the
    // object has left the scene.
    ~Tracked() override { ++freed; }
    void Update() override { ++updates; }
};

// A content folder of its own: scenes "First" and "Second" in the build list.
class SceneLoads : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        destroyed = 0;
        const auto scenes = dataDir() / "content" / "scenes";
        std::filesystem::create_directories(scenes);
        std::ofstream(scenes / "build.json") << R"({"scenes": ["First", "Second"]})";
        std::ofstream(scenes / "First.json") << R"({"objects": [{"name": "first root"}]})";
        std::ofstream(scenes / "Second.json") << R"({"objects": [{"name": "second root"}]})";
        // The files are written before the engine is pointed at the folder, so the build list is
        // there whenever it is read.
        engine().SetContentDirectory(dataDir() / "content");
        engine().registry().Register<Counted>("Counted");
        engine().registry().Register<Tracked>("Tracked");
        updates = freed = 0;
    }
};

TEST_F(SceneLoads, ByNameAndIndexReplacingTheSceneAtTheEndOfTheFrame) {
    engine().LoadSceneNow("First");
    EXPECT_EQ(engine().activeScene().name, "First");
    EXPECT_EQ(engine().activeScene().buildIndex, 0);
    GameObject::Find("first root")->AddComponent<Counted>();

    // Index 1 is the second name in the build list, "Second".
    engine().LoadScene(1);
    EXPECT_EQ(engine().activeScene().name, "First") << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(engine().activeScene().name, "Second");
    EXPECT_EQ(GameObject::Find("first root"), nullptr);
    EXPECT_NE(GameObject::Find("second root"), nullptr);
    EXPECT_EQ(destroyed, 1) << "the old scene's components were destroyed";

    engine().LoadScene("First");
    Frames(1);
    // The list is a history in order of loading, with repeats, and includes the immediate load at
    // the start.
    EXPECT_EQ(engine().loadedScenes(), (std::vector<std::string>{"First", "Second", "First"}));
    // The list has indexes 0 and 1. A bad index is only logged, whereas an unknown name is also
    // remembered as a missing scene.
    engine().LoadScene(5);
    EXPECT_TRUE(engine::Log::Contains("No scene at build index 5"));
    EXPECT_FALSE(engine().missingSceneRequested());
    engine().LoadScene("Selection");
    EXPECT_EQ(engine().missingSceneRequested(), "Selection") << "a scene the game does not have yet";
    // A frame has to pass before the check, since a load that had been accepted would take effect
    // at its end.
    Frames(1);
    EXPECT_EQ(engine().activeScene().name, "First");
}

TEST_F(SceneLoads, PersistentObjectsSurvive) {
    engine().LoadSceneNow("First");
    GameObject& sound = Make("SoundManager");
    sound.AddComponent<Counted>();
    GameObject::DontDestroyOnLoad(&sound);
    engine().LoadSceneNow("Second");
    // Comparing addresses shows that the very same object was kept and not a copy made for the new
    // scene.
    EXPECT_EQ(GameObject::Find("SoundManager"), &sound);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(SceneLoads, AReplacedSceneIsGoneAtOnceAndItsMemoryFreedOverTheFollowingFrames) {
    // A hundred pieces, each with a frame hook and a collider at the origin.
    nlohmann::json pieces = nlohmann::json::array();
    for (int i = 0; i < 100; ++i)
        pieces.push_back({{"name", "piece " + std::to_string(i)},
                          {"components", {{{"type", "Tracked"}}, {{"type", "BoxCollider2D"}}}}});
    const auto file = dataDir() / "Big.json";
    std::ofstream(file) << nlohmann::json{{"objects", {{{"name", "big root"}, {"children", pieces}}}}}.dump();
    engine().LoadSceneNow(file.string());
    Frames(1);
    // One frame ran, so each of the hundred pieces was updated once.
    ASSERT_EQ(updates, 100);
    ASSERT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 100u);
    // Ref notices when its object goes, so these two can be tested after the load, when plain
    // pointers would dangle.
    const engine::Ref<GameObject> root = GameObject::Find("big root");
    const engine::Ref<engine::Component> piece = root->GetChild(99)->GetComponent<Tracked>();

    engine().LoadScene("First");
    Frames(1);
    EXPECT_FALSE(root) << "references to the old scene read as empty";
    EXPECT_FALSE(piece);
    EXPECT_EQ(GameObject::Find("piece 99"), nullptr);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({0, 0}).empty()) << "physics let go of its colliders";
    // The objects are already out of reach here, yet none has been deleted, which keeps that cost
    // out of the loading frame.
    EXPECT_EQ(freed, 0) << "the frame that loads the next scene frees none of the old one";
    // From here an update could only come from an old piece still waiting to be freed. All hundred
    // must be freed within ten frames, without one more update.
    updates = 0;
    Frames(10);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(freed, 100);
}

TEST_F(SceneLoads, ABuildListThatIsNotJsonWeCanUseNamesItsFile) {
    // The texts fail in different ways: a number too large for a double, a list where a name is
    // expected, and 150 nested lists with no object around them.
    for (const std::string& text :
         {std::string(R"({"scenes": ["First"], "size": 1e999})"), std::string(R"({"scenes": [[[[]]]]})"),
          std::string(150, '[') + std::string(150, ']')}) {
        SCOPED_TRACE(text);
        std::ofstream(dataDir() / "content" / "scenes" / "build.json") << text;
        // Set again after each write, so that buildList meets the new text.
        engine().SetContentDirectory(dataDir() / "content");
        try {
            engine().buildList();
            // Unlike FAIL, this does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << "read";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(std::string(e.what()).rfind((dataDir() / "content/scenes/build.json").string() +
                                                      ": the build list must be {\"scenes\": [names...]}: ",
                                                  0),
                      0u)
                << e.what();
        }
    }
}

}  // namespace
