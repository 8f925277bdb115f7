#pragma once
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/clinic/GameManager.h"
#include "tests/clinic/ToolSceneTest.h"

// A clinic level of one task with one palette step, on the tool scene: the patient's face with
// its seven overlay pictures, the open mouth with one picture per task (each an image whose alpha
// is its wear, with a trigger collider), the task's tool in the palette and the stars effect.
class ClinicStepTest : public ToolSceneTest {
protected:
    static constexpr engine::Vec3 kPatient{0, 300, 0};  // canvas point of the face and mouth pictures
    static constexpr engine::Vec3 kAside{400, 300, 0};  // beside them

    // Counts the physics steps of contact its object has with the contact collider of one tool
    // (not with the tool's grab handle).
    class ContactSteps : public engine::Component {
    public:
        void OnTriggerStay2D(engine::Collider2D& other) override {
            if (&other.gameObject() == tool) ++count;
        }
        const engine::GameObject* tool = nullptr;
        int count = 0;
    };

    void SetUp() override;

    // The task's picture becomes the tool's target, named as the tool expects it.
    engine::GameObject& Target(int task, const std::string& name, float alpha = 1);
    // Starts the level of `task`, whose one step is the palette tool `toolName` (tagged
    // "GameplayTool"), with a hint when asked.
    GameManager& StartLevel(int task, const std::string& toolName, bool withHint = false);

    GameManagerDragHandler& handler() { return HandlerOf(*tool); }
    bool StepAndTaskDone() const { return manager->CompletedTask == 1 && !HandlerOf(*tool).enabled(); }
    ContactSteps& CountContacts(engine::GameObject& target);
    // Runs frames until `steps` has seen `count` physics steps of contact in all.
    void UntilContactSteps(const ContactSteps& steps, int count);
    engine::GameObject* CanvasRoot() { return palette().parent(); }

    std::vector<Task> tasks;
    engine::GameObject* face = nullptr;
    engine::GameObject* indicationForMask = nullptr;
    engine::GameObject* hint = nullptr;
    GameManager* manager = nullptr;
    engine::GameObject* tool = nullptr;

private:
    engine::GameObject& Picture(const std::string& name, engine::GameObject& parent);

    engine::GameObject* patient_ = nullptr;
    engine::ParticleSystem* stars_ = nullptr;
};
