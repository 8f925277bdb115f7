/*
 * Sets up one patient, one picture per task and a level of a single task with a single tool, for
 * tests in which the tool really touches its target. A test may first rename or fade the target,
 * then starts the level, and after that can count contacts on a target and play frames until
 * enough have come. CountContacts hands on the tool that StartLevel made, so it has to come later.
 */
#include "tests/clinic/ClinicStepTest.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"

using engine::GameObject;

namespace {
constexpr int kTasks = 29;
// The face overlay children the clinic takes for the four face tasks.
constexpr size_t kFaceChildOfTask[] = {3, 1, 2, 0};
// The place of "WipedFace" in the list of names in SetUp, counted from 0.
constexpr size_t kWipedFaceChild = 6;
}  // namespace

void ClinicStepTest::SetUp() {
    ToolSceneTest::SetUp();
    patient_ = &Make("Patient1", CanvasRoot());
    patient_->SetActive(false);
    patient_->transform().SetLocalPosition(kPatient);
    face = &Make("Face", patient_);
    // The order gives each child its index, which kFaceChildOfTask relies on: task 0 takes child
    // 3, "Bandage", and task 3 takes child 0, "sliva".
    for (const char* name : {"sliva", "left_swell", "right_swell", "Bandage", "left_mask", "right_mask", "WipedFace"})
        Picture(name, *face);
    face->GetChild(kWipedFaceChild)->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    GameObject& mouth = Make("OpenMouth", CanvasRoot());
    mouth.transform().SetLocalPosition(kPatient);
    tasks.resize(kTasks);
    for (int k = 0; k < kTasks; ++k) {
        tasks[k].SelectTask = static_cast<TaskList>(k);
        // The first tasks share the patient's face overlays; from kFirstMouthTask on, each gets a
        // new picture under the mouth.
        tasks[k].DefectedImage =
            k < kFirstMouthTask ? face->GetChild(kFaceChildOfTask[k]) : &Picture("Task" + std::to_string(k), mouth);
    }
    stars_ = &Make("StarsParticle", CanvasRoot()).AddComponent<engine::ParticleSystem>();
    indicationForMask = &Make("IndicationForMask", CanvasRoot());
    indicationForMask->SetActive(false);
}

GameObject& ClinicStepTest::Picture(const std::string& name, GameObject& parent) {
    GameObject& picture = Make(name, &parent);
    // Not a raycast target, so the picture does not catch pointer input meant for the tool.
    picture.AddComponent<engine::Image>().raycastTarget = false;
    auto& collider = picture.AddComponent<engine::BoxCollider2D>();
    collider.size = {100, 100};
    // A trigger reports contacts without pushing the tool away.
    collider.isTrigger = true;
    return picture;
}

GameObject& ClinicStepTest::Target(int task, const std::string& name, float alpha) {
    // Changes the task's own picture in place, so the level started later uses the new name and
    // alpha.
    GameObject& target = *tasks[task].DefectedImage;
    target.SetName(name);
    target.GetComponent<engine::Image>()->color.a = alpha;
    return target;
}

GameManager& ClinicStepTest::StartLevel(int task, const std::string& toolName, bool withHint) {
    // The member `tool` hides the type of the same name in here, which is why the step below is
    // declared as ::tool.
    tool = &MakeTool(toolName, {0, 0, 0}, "GameplayTool");
    ::tool step;
    step.ToolObject = tool;
    step.IsDragable = true;
    step.IistableTool = true;
    if (withHint) {
        hint = &Make(toolName + "Hint", CanvasRoot());
        hint->SetActive(false);
        step.ToolHint = hint;
    }
    tasks[task].RelatedTools = {step};
    GameObject& object = Make("GameManager");
    // Kept inactive until all fields are set, so that the controller starts on a complete level.
    object.SetActive(false);
    GameManager& gm = object.AddComponent<GameManager>();
    gm.Levels = {Level{{static_cast<TaskList>(task)}}};
    gm.AllTask = tasks;
    gm.Characters = {patient_};
    gm.StarsParticle = stars_;
    gm.IndicationForMask = indicationForMask;
    gm.toolParent = &palette();
    object.SetActive(true);
    Frames(1);
    manager = &gm;
    return gm;
}

ClinicStepTest::ContactSteps& ClinicStepTest::CountContacts(GameObject& target) {
    auto& steps = target.AddComponent<ContactSteps>();
    steps.tool = tool;
    return steps;
}

void ClinicStepTest::UntilContactSteps(const ContactSteps& steps, int count) {
    // At most 600 frames, so a contact that does not come ends in a failed check and not in an
    // endless loop.
    for (int frame = 0; frame < 600 && steps.count < count; ++frame)
        Frames(1);
    // Fails as well if one frame took the count past the goal. The ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(count, steps.count);
}
