#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneError.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

int destroyed = 0;

class Counted : public engine::Component {
public:
    void OnDestroy() override { ++destroyed; }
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
        engine().SetContentDirectory(dataDir() / "content");
        engine().registry().Register<Counted>("Counted");
    }
};

TEST_F(SceneLoads, ByNameAndIndexReplacingTheSceneAtTheEndOfTheFrame) {
    engine().LoadSceneNow("First");
    EXPECT_EQ(engine().activeScene().name, "First");
    EXPECT_EQ(engine().activeScene().buildIndex, 0);
    GameObject::Find("first root")->AddComponent<Counted>();

    engine().LoadScene(1);
    EXPECT_EQ(engine().activeScene().name, "First") << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(engine().activeScene().name, "Second");
    EXPECT_EQ(GameObject::Find("first root"), nullptr);
    EXPECT_NE(GameObject::Find("second root"), nullptr);
    EXPECT_EQ(destroyed, 1) << "the old scene's components were destroyed";

    engine().LoadScene("First");
    Frames(1);
    EXPECT_EQ(engine().loadedScenes(), (std::vector<std::string>{"First", "Second", "First"}));
    engine().LoadScene(5);
    EXPECT_TRUE(engine::Log::Contains("No scene at build index 5"));
    EXPECT_FALSE(engine().missingSceneRequested());
    engine().LoadScene("Selection");
    EXPECT_EQ(engine().missingSceneRequested(), "Selection") << "a scene the game does not have yet";
    Frames(1);
    EXPECT_EQ(engine().activeScene().name, "First");
}

TEST_F(SceneLoads, PersistentObjectsSurvive) {
    engine().LoadSceneNow("First");
    GameObject& sound = Make("SoundManager");
    sound.AddComponent<Counted>();
    GameObject::DontDestroyOnLoad(&sound);
    engine().LoadSceneNow("Second");
    EXPECT_EQ(GameObject::Find("SoundManager"), &sound);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(SceneLoads, ABuildListThatIsNotJsonWeCanUseNamesItsFile) {
    for (const std::string& text :
         {std::string(R"({"scenes": ["First"], "size": 1e999})"), std::string(R"({"scenes": [[[[]]]]})"),
          std::string(150, '[') + std::string(150, ']')}) {
        SCOPED_TRACE(text);
        std::ofstream(dataDir() / "content" / "scenes" / "build.json") << text;
        engine().SetContentDirectory(dataDir() / "content");
        try {
            engine().buildList();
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
