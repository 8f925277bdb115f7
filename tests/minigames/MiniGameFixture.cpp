/*
 * Puts a headless pointer and a main camera in front of a two-task clinic level, so that tests can
 * drive mini-games by world positions. Presses, moves and releases are turned into screen points
 * by the main camera, which is why SetUp makes one before a test can point. Each ends with one
 * frame, in which the game takes the input.
 */
#include "tests/minigames/MiniGameFixture.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"

using engine::GameObject;

void MiniGameFixture::SetUp() {
    ClinicLevelFixture::SetUp();
    input_ = &engine::Input::UseHeadless();
    GameObject& camera = Make("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
}

GameManager& MiniGameFixture::OpenStep(int task, const std::string& tool) {
    SetTask(task, {{tool}});
    SetTask(kLastTask, {{"tissueInner"}});
    GameManager& gm = StartLevel({task, kLastTask});
    return gm;
}

GameObject& MiniGameFixture::MakePanel(const std::string& name) {
    GameObject& panel = Make(name, canvas);
    Make("Dim", &panel);
    Make("Popup", &panel);
    panel.SetActive(false);
    return panel;
}

void MiniGameFixture::PressAt(engine::Vec3 world) {
    pointer_ = world;
    input_->PointerDown(engine::Camera::main()->WorldToScreenPoint(world).xy());
    Frames(1);
}

void MiniGameFixture::MoveTo(engine::Vec3 world) {
    pointer_ = world;
    input_->PointerMove(engine::Camera::main()->WorldToScreenPoint(world).xy());
    Frames(1);
}

void MiniGameFixture::Release() {
    // The release carries a position too, so it reuses the one the last press or move stored.
    input_->PointerUp(engine::Camera::main()->WorldToScreenPoint(pointer_).xy());
    Frames(1);
}
