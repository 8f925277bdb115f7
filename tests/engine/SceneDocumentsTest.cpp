/*
 * Checks the store that reads scene files ahead of their loading. What it hands out must equal a
 * direct read, a file changed in the meantime must be read again, and a file that cannot be read
 * must cause an error only when its scene is loaded. The last part goes through the engine with a
 * content folder of the test's own, while the others use the store directly.
 */
#include "engine/core/SceneDocuments.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneError.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::SceneDocuments;

namespace {

class SceneDocumentsRead : public testing_support::EngineTest {
protected:
    // Replaces the whole file if it exists, which is how a test changes a file that was already
    // read ahead.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = dataDir() / name;
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(SceneDocumentsRead, AheadTheGameScenesAreTheDocumentsOfADirectRead) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : engine().buildList())
        files.push_back(engine().contentDirectory() / "scenes" / (name + ".json"));
    SceneDocuments documents;
    documents.ReadAhead(files);
    for (const auto& file : files) EXPECT_EQ(*documents.Get(file), SceneDocuments::Read(file)) << file;
}

TEST_F(SceneDocumentsRead, AFileChangedSinceItWasReadAheadIsReadAgain) {
    const auto file = Write("scene.json", R"({"objects": [{"name": "before"}]})");
    SceneDocuments documents;
    documents.ReadAhead({file});
    EXPECT_EQ(documents.Get(file)->at("objects")[0]["name"], "before");
    // The new text is also longer than the old, so the two files differ in size even if both
    // writes get the same time stamp.
    Write("scene.json", R"({"objects": [{"name": "after the change"}]})");
    EXPECT_EQ(documents.Get(file)->at("objects")[0]["name"], "after the change");
    // Compares the returned pointers and not the documents behind them, so an equal but newly read
    // document would fail.
    EXPECT_EQ(documents.Get(file), documents.Get(file)) << "an unchanged file is kept, not read again";
}

struct BrokenFile {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
};

class BrokenFilesReadAhead : public SceneDocumentsRead, public testing::WithParamInterface<BrokenFile> {};

// The game's own content folder: a build list whose first scene cannot be read.
TEST_P(BrokenFilesReadAhead, FailWhenLoadedNamingTheFileAndLoadOnceMended) {
    const auto scenes = dataDir() / "content" / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "build.json") << R"({"scenes": ["Broken", "Good"]})";
    std::ofstream(scenes / "Good.json") << R"({"objects": [{"name": "good root"}]})";
    const auto broken = scenes / "Broken.json";
    // In the "Missing" case nothing is written, though the build list still names the scene.
    if (GetParam().text) std::ofstream(broken) << GetParam().text;
    engine().SetContentDirectory(dataDir() / "content");
    engine().LoadSceneNow("Good");  // reads the build list, so both files are read ahead

    try {
        engine().LoadSceneNow("Broken");
        FAIL() << "the broken scene loaded";
    } catch (const engine::SceneError& e) {
        // A search from the back limited to position 0 is a test for the beginning: file and
        // message must come first, and whatever detail follows is left open.
        EXPECT_EQ(std::string(e.what()).rfind(broken.string() + ": " + GetParam().message, 0), 0u) << e.what();
    }
    EXPECT_EQ(engine().activeScene().name, "Good");
    EXPECT_NE(GameObject::Find("good root"), nullptr);

    // The earlier failure must not be remembered: the same name now has to load from the mended or
    // newly created file.
    std::ofstream(broken) << R"({"objects": [{"name": "mended root"}]})";
    engine().LoadSceneNow("Broken");
    EXPECT_NE(GameObject::Find("mended root"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFilesReadAhead,
                         testing::Values(BrokenFile{"Malformed", R"({"objects": [ {"name": "A", })", "malformed JSON: "},
                                         BrokenFile{"Missing", nullptr, "cannot open the scene file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
