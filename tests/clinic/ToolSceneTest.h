#pragma once
#include <string>

#include "engine/base/Vec3.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HeadlessInput.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "tests/support/EngineTest.h"

// A clinic screen reduced to what the tools need: a main camera, a screen-space canvas with a
// palette on it, and a sound manager whose sounds carry their operation's clip names. Tools and
// targets are placed in canvas units (one unit is one screen pixel on the headless screen).
class ToolSceneTest : public testing_support::EngineTest {
protected:
    static constexpr float kToolSize = 160;

    void SetUp() override;

    // A palette tool as the clinic sets one up: a picture that catches the press, a dynamic body
    // without gravity, its contact collider, the drag handler, an idle tween animation, and child 0,
    // its grab handle. The box tools get their box as child 1 (with a closed and an open look).
    engine::GameObject& MakeTool(const std::string& name, engine::Vec3 at, const std::string& tag = "Untagged");
    // A picture on the patient with a trigger collider; its image alpha is its wear.
    engine::GameObject& MakeTarget(const std::string& name, engine::Vec3 at, float alpha = 1,
                                   const std::string& tag = "Untagged");
    static GameManagerDragHandler& HandlerOf(engine::GameObject& tool);
    static bool ColliderOn(engine::GameObject& object);
    static float Alpha(engine::GameObject& target);

    // The pointer, at canvas points; each call is taken by the next frame.
    void Press(engine::Vec3 at);
    void PressOn(engine::GameObject& object);
    void MoveTo(engine::Vec3 at);
    void Release();
    // Presses the tool's grab handle and drags it to `to` over `frames` frames, keeping it held.
    void GrabAndDrag(engine::GameObject& tool, engine::Vec3 to, int frames = 10);
    // Drags on to `to` over `frames` frames.
    void DragOn(engine::Vec3 to, int frames = 10);
    engine::Vec3 PointerAt() const { return pointer_; }

    engine::GameObject& palette() { return *palette_; }
    static int Played(const std::string& clip);

private:
    engine::Vec2 ScreenOf(engine::Vec3 canvasPoint) const;
    void MakeSoundManager();

    engine::HeadlessInput* input_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* palette_ = nullptr;
    engine::Vec3 pointer_;
};
