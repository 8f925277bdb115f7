#pragma once
#include <string>
#include <vector>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

namespace ui_testing {

// A main camera of size 5 at (0, 0, -10), a screen-space canvas and the pointer fed by code.
// On the headless 1080 x 1920 screen one canvas unit is one screen pixel.
class UiScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        feed_ = &engine::Input::UseHeadless();
        engine::GameObject& eye = Make("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetLocalPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>();
        canvas_ = &Make("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }

    engine::GameObject& canvas() { return *canvas_; }
    engine::HeadlessInput& feed() { return *feed_; }

    // An image of `size` canvas units centred on a canvas point.
    engine::Image& MakeImage(const std::string& name, engine::Vec2 at, engine::Vec2 size = {200, 200},
                             engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Make(name, parent ? parent : canvas_);
        o.transform().SetLocalPosition(at);
        o.AddComponent<engine::RectTransform>().sizeDelta = size;
        return o.AddComponent<engine::Image>();
    }

    // The screen point of a canvas point.
    static engine::Vec2 Screen(engine::Vec2 canvasPoint) {
        return engine::Vec2(540, 960) + canvasPoint;
    }
    void Press(engine::Vec2 canvasPoint) { Step(&engine::HeadlessInput::PointerDown, canvasPoint); }
    void MoveTo(engine::Vec2 canvasPoint) { Step(&engine::HeadlessInput::PointerMove, canvasPoint); }
    void Release(engine::Vec2 canvasPoint) { Step(&engine::HeadlessInput::PointerUp, canvasPoint); }
    void Tap(engine::Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }

private:
    void Step(void (engine::HeadlessInput::*feedEvent)(engine::Vec2), engine::Vec2 canvasPoint) {
        (feed_->*feedEvent)(Screen(canvasPoint));
        Frames(1);
    }

    engine::HeadlessInput* feed_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace ui_testing
