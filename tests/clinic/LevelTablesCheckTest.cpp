/*
 * Runs LevelTablesCheck on the clinic's own scene file, first intact and then with one rule broken
 * at a time, and compares the problem lines it returns. Each test edits a fresh JSON copy through
 * helpers that find objects by name or path; Problems() parses the copy into engine objects and
 * checks the first GameManager in them. The intact scene must give no line and a broken one
 * exactly one, so an edit that trips a second rule fails as well. One test also writes its broken
 * copy to disk and loads it, to see the same line in the log and the level running.
 */
#include "game/clinic/LevelTablesCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/clinic/GameManager.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/ToolAssamblyManager.h"
#include "tests/support/EngineTest.h"

using nlohmann::json;

namespace {

// Returns a reference into the document, so edits through it change the scene itself. An unknown
// name throws, which makes a renamed object fail the test instead of leaving the edit without
// effect.
json& Child(json& object, const std::string& name) {
    for (json& child : object["children"])
        if (child["name"] == name) return child;
    throw std::runtime_error("no child " + name);
}

// The object at a slash-separated path of names from the scene's roots.
json& At(json& scene, const std::string& path) {
    json* object = nullptr;
    // For "Canvas/toolParent/scissor" the names start at 0, 7 and 18; after the last one find()
    // gives npos, min() cuts that to the length 25, and from becomes 26, which ends the loop. The
    // body runs even for an empty path, so object is never null at the return.
    for (size_t from = 0; from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        object = object ? &Child(*object, name) : nullptr;
        // True only for the first name, which is sought among the roots; later names go through
        // Child, which throws rather than give null. Without a break here, the last of several
        // roots with the same name is taken.
        if (!object)
            for (json& root : scene["objects"])
                if (root["name"] == name) object = &root;
        if (!object) throw std::runtime_error("no root " + name);
        from = to + 1;
    }
    return *object;
}

// Drops each component of the type and keeps the others in order. If there is none, the scene
// stays intact.
void RemoveComponent(json& object, const std::string& type) {
    auto& components = object["components"];
    components.erase(std::remove_if(components.begin(), components.end(), [&](const json& c) { return c["type"] == type; }),
                     components.end());
}

// The clinic's own scene file, and one broken rule at a time in a copy of it.
class LevelTablesCheckTest : public testing_support::EngineTest {
protected:
    static json ClinicScene() {
        std::ifstream file(std::string(DENTIST_SOURCE_DIR) + "/content/scenes/ClinicScene.json");
        return json::parse(file);
    }
    // Relies on the GameManager component being the first one on its root object.
    static json& Manager(json& scene) {
        for (json& root : scene["objects"])
            if (root["name"] == "GameManager") return root["components"][0];
        throw std::runtime_error("no GameManager");
    }
    // The parsed scene is kept in scene_ because the manager points into it; the next call
    // replaces it.
    std::vector<std::string> Problems(const json& document) {
        scene_ = engine::SceneLoader(engine().registry()).Parse(document, "ClinicScene.json");
        for (const auto& root : scene_->roots)
            for (const GameManager* manager : root->GetComponentsInChildren<GameManager>(true))
                return LevelTablesCheck::Problems(*manager, *scene_);
        // This stand-alone line passes a count of one, but not the search for the object's name in
        // BrokenTablesTest.
        return {"no GameManager"};
    }

private:
    std::unique_ptr<engine::Scene> scene_;
};

TEST_F(LevelTablesCheckTest, ClinicSceneKeepsEveryRule) {
    EXPECT_EQ(std::vector<std::string>{}, Problems(ClinicScene()));
}

// The clinic tells, as it loads, each step its scene leaves unfinishable, in validate's words with the
// file in front, and plays the level all the same.
TEST_F(LevelTablesCheckTest, AClinicLoadedWithAnUnfinishableStepSaysWhatValidateSaysAndPlaysOn) {
    json scene = ClinicScene();
    RemoveComponent(At(scene, "Canvas/OpenMouth/LowerTeeth/L2/crack"), "Image");
    const std::vector<std::string> validated = Problems(scene);
    ASSERT_EQ(1u, validated.size()) << testing::PrintToString(validated);
    const std::string file = (dataDir() / "ClinicScene.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine reads it.
    std::ofstream(file) << scene.dump();
    SelectionController::CharacterNumber = 0;
    ToolAssamblyManager::LevelNumber = 8;  // the grass and the x-ray

    engine().LoadSceneNow(file);
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(file + ": " + validated[0]));
    EXPECT_FALSE(engine::Log::Contains("the level does not start"));
    EXPECT_EQ(4, GameManager::instance->totalTask) << "the level plays";
}

struct BrokenCase {
    const char* name;
    // The manager argument refers into the same document as scene, so an edit must not add or
    // remove root objects before using it: that could leave the reference dangling.
    std::function<void(json& scene, json& manager)> breakIt;
    const char* message;
};

class BrokenTablesTest : public LevelTablesCheckTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTablesTest, IsReportedWithTheObjectAndTheField) {
    json scene = ClinicScene();
    GetParam().breakIt(scene, Manager(scene));
    const auto problems = Problems(scene);
    ASSERT_EQ(1u, problems.size()) << testing::PrintToString(problems);
    EXPECT_NE(std::string::npos, problems[0].find("GameManager on 'GameManager'")) << problems[0];
    EXPECT_NE(std::string::npos, problems[0].find(GetParam().message)) << problems[0];
}

// Each message is only a part of the expected line. The numbers follow from the edit: entry 3 of
// AllTask must hold task 3, so giving it ToothBrushCleaning reports 4; a level's tasks must
// strictly rise, so 4 then 3 fails and so does 3 then 3; one of 22 dirt spots erased leaves 21.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenTablesTest,
    testing::Values(
        BrokenCase{"NoLevels", [](json&, json& m) { m["Levels"] = json::array(); }, "Levels is empty"},
        BrokenCase{"NoPatients", [](json&, json& m) { m["Characters"] = json::array(); }, "Characters is empty"},
        BrokenCase{"EntryOfAnotherTask", [](json&, json& m) { m["AllTask"][3]["SelectTask"] = "ToothBrushCleaning"; },
                   "AllTask[3].SelectTask is 4"},
        BrokenCase{"TasksOutOfOrder",
                   [](json&, json& m) { m["Levels"][0]["TaskToPerform"] = {"ToothBrushCleaning", "OuterSlive"}; },
                   "Levels[0].TaskToPerform[1] is task 3 after task 4"},
        BrokenCase{"TaskTwice",
                   [](json&, json& m) { m["Levels"][0]["TaskToPerform"] = {"OuterSlive", "OuterSlive"}; },
                   "Levels[0].TaskToPerform[1] is task 3 after task 3"},
        BrokenCase{"LastStepDoesNotComplete", [](json&, json& m) { m["AllTask"][1]["RelatedTools"].erase(1); },
                   "AllTask[1]: its last step (RelatedTools[0]) does not complete the task"},
        BrokenCase{"EarlierStepCompletes",
                   [](json&, json& m) {
                       json& steps = m["AllTask"][4]["RelatedTools"];
                       // Appends a copy of the completing last step. The new last step still
                       // completes the task, so only the step now before it, RelatedTools[1],
                       // breaks a rule.
                       steps.push_back(steps[1]);
                   },
                   "AllTask[4]: RelatedTools[1] completes the task before its last step"},
        BrokenCase{"IceBagWithoutHint", [](json&, json& m) { m["AllTask"][2]["RelatedTools"][1]["ToolHint"] = nullptr; },
                   "AllTask[2].RelatedTools[1] (IceBag) has no ToolHint"},
        BrokenCase{"DraggedToolWithoutHandler",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/toolParent/scissor"), "GameManagerDragHandler"); },
                   "AllTask[0].RelatedTools[0] (scissor) cannot be dragged: 'Canvas/toolParent/scissor' has no "
                   "GameManagerDragHandler"},
        BrokenCase{"TappedToolWithoutButton",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/OpenMouth/UpperTeeth/UpperBlackTeeth"), "Button"); },
                   "AllTask[5].RelatedTools[0] (UpperBlackTeeth) cannot be tapped"},
        BrokenCase{"FewerThan22DirtSpots",
                   [](json& s, json&) { At(s, "Canvas/OpenMouth/DirtSpots")["children"].erase(0); },
                   "AllTask[4].RelatedTools[1] (Brush) needs 22 objects tagged \"dirt\" with a 2D collider and an Image "
                   "to touch; the scene has 21"},
        BrokenCase{"TaskPictureOfAnotherName",
                   [](json&, json& m) { m["AllTask"][8]["DefectedImage"] = "Canvas/OpenMouth/UpperTeeth/U1/cavity"; },
                   "AllTask[8].RelatedTools[0] (holefiller) touches an object named \"HoleToFill\", but its task's "
                   "DefectedImage, whose collider opens with the step, is 'Canvas/OpenMouth/UpperTeeth/U1/cavity'"},
        BrokenCase{"TaskPictureWithoutCollider",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/OpenMouth/Gaps/Gap3/grass"), "BoxCollider2D"); },
                   "AllTask[19].RelatedTools[0] (tweezer_3) touches its task's DefectedImage "
                   "'Canvas/OpenMouth/Gaps/Gap3/grass', which lacks a BoxCollider2D"},
        BrokenCase{"TargetNotInTheScene",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/OpenMouth/OxygenCol"), "BoxCollider2D"); },
                   "AllTask[26].RelatedTools[0] (Oxygen) needs 1 object named \"OxygenCol\" with a 2D collider to "
                   "touch; the scene has 0"},
        BrokenCase{"FadedTargetWithoutImage",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/OpenMouth/LowerTeeth/L2/crack"), "Image"); },
                   "AllTask[23].RelatedTools[0] (XRay) needs 1 object named \"crack\" with a 2D collider and an Image"},
        BrokenCase{"SwellingOfAnotherName",
                   [](json& s, json&) { At(s, "Canvas/Characters/Patient3/Face/right_swell")["name"] = "right_swelling"; },
                   "Characters[2]: face overlay child 2 'Canvas/Characters/Patient3/Face/right_swelling' is not named "
                   "\"right_swell\""},
        BrokenCase{"MaskWithoutCollider",
                   [](json& s, json&) { RemoveComponent(At(s, "Canvas/Characters/Patient5/Face/left_mask"), "BoxCollider2D"); },
                   "Characters[4]: face overlay child 4 'Canvas/Characters/Patient5/Face/left_mask' has no BoxCollider2D"},
        BrokenCase{"FaceOverlayShort",
                   [](json& s, json&) {
                       // Taken by position, so this case needs the canvas to be the third root;
                       // with another object there, Child throws.
                       json& canvas = s["objects"][2];
                       // Patient names count from 1 and the Characters table from 0, so Patient2
                       // is reported as Characters[1].
                       json& face = Child(Child(Child(canvas, "Characters"), "Patient2"), "Face");
                       face["children"].erase(6);
                   },
                   "Characters[1]: the face overlay group"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
