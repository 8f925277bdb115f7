/*
 * Builds a small clinic out of plain game objects and runs a GameManager on it. SetUp makes the
 * stage and one entry per task; SetTask fills in an entry's steps and makes the tools they name;
 * StartLevel copies the entries into the controller and starts it. So tasks are set before the
 * level starts, tools are made before they are ordered or looked up, and FinishStep needs a
 * started level.
 */
#include "tests/clinic/ClinicLevelFixture.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/ToolAssamblyManager.h"

namespace clinic_testing {

using engine::GameObject;

namespace {
GameObject& WithCollider(GameObject& object, bool enabled = true) {
    object.AddComponent<engine::BoxCollider2D>().SetEnabled(enabled);
    return object;
}
}  // namespace

void ClinicLevelFixture::SetUp() {
    EngineTest::SetUp();
    canvas = &Make("Canvas");
    // Must exist before the patients are made, as MakeCharacter looks this group up under the
    // canvas.
    Make("Characters", canvas);
    for (int c = 0; c < 2; ++c) characters.push_back(&MakeCharacter(c));
    openMouth = &Make("OpenMouth", canvas);
    openMouth->SetActive(false);
    auto& opening = openMouth->AddComponent<engine::TweenAnimation>();
    // Keeps the tween from running by itself, so it plays only when something starts it.
    opening.autoPlay = false;
    tasks_.resize(kTasks);
    for (int k = 0; k < kTasks; ++k) {
        GameObject& slot = Make("Task" + std::to_string(k), openMouth);
        // Slots are 10 apart, so each task has a place of its own: task 3 is at x = 30.
        slot.transform().SetLocalPosition({static_cast<float>(10 * k), 1, 0});
        // The picture's collider starts off, so ColliderOn() shows whether it has been switched on
        // since.
        pictures_.push_back(&WithCollider(Make("Picture", &slot), false));
        cleared_.push_back(&Make("Cleared", &slot));
        // The entry at index k is for the task with number k, so a task's number can be used as an
        // index throughout.
        tasks_[static_cast<size_t>(k)].SelectTask = static_cast<TaskList>(k);
        tasks_[static_cast<size_t>(k)].DefectedImage = pictures_.back();
        tasks_[static_cast<size_t>(k)].ClearedImage = cleared_.back();
    }
    palette = &Make("toolParent", canvas);
    palette->transform().SetLocalPosition({0, -790, 0});
    elsewhere = &Make("Elsewhere", canvas);
    indicationForMask = &Make("IndicationForMask", canvas);
    indicationForMask->SetActive(false);
    for (const char* name : {"StarsParticle", "Sparkles", "Hearts", "ConfetiShower"})
        Make(name, canvas).AddComponent<engine::ParticleSystem>();
    simpleLoading = &Make("SimpleLoading", canvas);
    simpleLoading->SetActive(false);
    loadingObject = &Make("LoadingObject", canvas);
    loadingObject->SetActive(false);
    loadingObject->AddComponent<Loading>();
}

GameObject& ClinicLevelFixture::MakeCharacter(int number) {
    // The index counts from 0 and the name from 1: number 0 is "Patient1".
    GameObject& character = Make("Patient" + std::to_string(number + 1), canvas->FindChild("Characters"));
    character.SetActive(false);
    Make("Eye", &character);
    GameObject& face = Make("Face", &character);
    // Keep this order: the clinic picks the face overlays by their place among the children.
    for (const char* name : {"sliva", "left_swell", "right_swell", "Bandage", "left_mask", "right_mask", "WipedFace"})
        WithCollider(Make(name, &face));
    faces_.push_back(&face);
    return character;
}

GameObject& ClinicLevelFixture::MakeTool(const std::string& name, bool listed) {
    GameObject& tool = Make(name, listed ? palette : elsewhere);
    tool.transform().SetLocalPosition({0, 5, 2});
    // Palette tools start hidden and the others visible. Drag handler and button start disabled
    // and the tween idle, so a tool does nothing until it is switched on.
    tool.SetActive(!listed);
    tool.AddComponent<GameManagerDragHandler>().SetEnabled(false);
    tool.AddComponent<engine::TweenAnimation>().autoPlay = false;
    tool.AddComponent<engine::Button>().SetEnabled(false);
    tools_[name] = &tool;
    return tool;
}

void ClinicLevelFixture::SetTask(int task, const std::vector<StepSpec>& steps) {
    auto& related = tasks_[static_cast<size_t>(task)].RelatedTools;
    // A second call for the same task replaces its steps instead of adding to them.
    related.clear();
    for (const StepSpec& entry : steps) {
        // A tool that several steps name is made once, so the first step to name it decides
        // whether it lies in the palette; a later `listed` sets only the step's own flag.
        GameObject& object = tools_.count(entry.tool) ? Tool(entry.tool) : MakeTool(entry.tool, entry.listed);
        tool step;
        step.ToolObject = &object;
        step.IsDragable = entry.dragable;
        step.IistableTool = entry.listed;
        if (entry.hint) {
            GameObject& hint = Make(entry.tool + "Hint", canvas);
            hint.SetActive(false);
            step.ToolHint = &hint;
        }
        related.push_back(step);
    }
}

void ClinicLevelFixture::PaletteOrder(const std::vector<std::string>& names) {
    // Each tool goes to its final index in turn, which pushes the unnamed ones back: for {"B",
    // "A"}, B goes to 0 and then A to 1. A name that was not made throws.
    for (size_t i = 0; i < names.size(); ++i) Tool(names[i]).SetSiblingIndex(i);
}

GameManager& ClinicLevelFixture::StartLevel(const std::vector<int>& tasks, int character, int levelNumber) {
    // Patient and level are passed in static fields, so they are set before the controller is
    // switched on.
    SelectionController::CharacterNumber = character;
    ToolAssamblyManager::LevelNumber = levelNumber;
    GameObject& object = Make("GameManager");
    // Inactive while its fields are filled, so the controller does not start on empty lists;
    // switching it on at the end and playing one frame lets it start with everything in place.
    object.SetActive(false);
    GameManager& gm = object.AddComponent<GameManager>();
    Level level;
    for (int t : tasks) level.TaskToPerform.push_back(static_cast<TaskList>(t));
    gm.Levels = {Level{{TaskList::BandageCutting}}, level};
    gm.AllTask = tasks_;
    for (GameObject* c : characters) gm.Characters.emplace_back(c);
    gm.OpenMouth = openMouth;
    gm.IndicationForMask = indicationForMask;
    gm.StarsParticle = canvas->FindChild("StarsParticle")->GetComponent<engine::ParticleSystem>();
    gm.TaskCompleteParticles = {canvas->FindChild("Sparkles")->GetComponent<engine::ParticleSystem>(),
                                canvas->FindChild("Hearts")->GetComponent<engine::ParticleSystem>()};
    gm.ConfetiShower = canvas->FindChild("ConfetiShower")->GetComponent<engine::ParticleSystem>();
    gm.SimpleLoading = simpleLoading;
    gm.LoadingObject = loadingObject;
    gm.toolParent = palette;
    object.SetActive(true);
    Frames(1);
    manager = &gm;
    return gm;
}

void ClinicLevelFixture::FinishStep(bool alsoTask) {
    manager->toolTaskCompleted(true);
    if (alsoTask) manager->taskCompleted();
    // Plays through the controller's own delay and one frame more, so a step that opens right at
    // the end of the delay is open when the test looks.
    Seconds(GameManager::kNextToolDelay);
    Frames(1);
}

}  // namespace clinic_testing
