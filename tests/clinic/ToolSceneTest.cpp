/*
 * Sets up a small clinic scene in code and moves a pointer through it. SetUp has to run first,
 * since it fills input_, canvas_ and palette_, which the later helpers dereference. MakeTool then
 * hangs tools on the palette, and MakeTarget hangs targets on the canvas. Pointer calls take
 * canvas points that ScreenOf turns into screen points, and pointer_ keeps the last one so that a
 * drag or a release goes on from there.
 */
#include "tests/clinic/ToolSceneTest.h"

#include "engine/animation/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EventRecorder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/frontend/SoundManager.h"

using engine::GameObject;
using engine::Vec3;

void ToolSceneTest::SetUp() {
    EngineTest::SetUp();
    input_ = &engine::Input::UseHeadless();
    GameObject& camera = Make("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    canvas_ = &Make("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    palette_ = &Make("toolParent", canvas_);
    // Tool positions are local to the palette: a tool made at {0, 0, 0} stands at canvas point {0,
    // -600, 0}.
    palette_->transform().SetLocalPosition({0, -600, 0});
    MakeSoundManager();
}

void ToolSceneTest::MakeSoundManager() {
    GameObject& object = Make("SoundManager");
    object.AddComponent<engine::AudioSource>();
    auto& sounds = object.AddComponent<SoundManager>();
    sounds.itemPick = engine::AudioClip("itemPick");
    sounds.particle.assign(16, engine::AudioClip("particle"));
    // Each looping sound gets a child object named after its clip, so a test can find the source
    // by that name. Looping keeps it playing until something stops it, which makes a stop at
    // release visible.
    auto source = [&](const std::string& clip) {
        GameObject& child = Make(clip, &object);
        auto& played = child.AddComponent<engine::AudioSource>();
        played.clip = engine::AudioClip(clip);
        played.loop = true;
        return engine::Ref<engine::AudioSource>(&played);
    };
    sounds.brush = source("brush");
    sounds.tissue = source("tissue");
    sounds.perfume = source("perfume");
    sounds.Drill = source("Drill");
}

GameObject& ToolSceneTest::MakeTool(const std::string& name, Vec3 at, const std::string& tag) {
    GameObject& tool = Make(name, palette_);
    tool.SetTag(tag);
    tool.transform().SetLocalPosition(at);
    tool.AddComponent<engine::Image>().rectTransform().sizeDelta = {kToolSize, kToolSize};
    auto& body = tool.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    tool.AddComponent<engine::BoxCollider2D>().size = {kToolSize, kToolSize};
    tool.AddComponent<GameManagerDragHandler>();
    auto& idle = tool.AddComponent<engine::TweenAnimation>();
    idle.endValue = {1.1f, 1.1f, 1};
    idle.loops = -1;
    idle.loopType = engine::LoopType::Yoyo;

    // Made before the looks so that it is child 0; the looks follow as children 1 to 4, and tests
    // reach all of them by index.
    GameObject& handle = Make("grab", &tool);
    handle.AddComponent<engine::BoxCollider2D>().size = {kToolSize, kToolSize};
    handle.AddComponent<GrabObject_Tool>();
    for (int look = 1; look <= 4; ++look)
        Make(name + "_look" + std::to_string(look), &tool).SetActive(false);
    // The box is look 1 renamed and switched on, so the indexes of the other looks stay as they
    // are.
    if (name == "MaskSplash" || name == "tissue" || name == "tissueInner") {
        GameObject& box = *tool.GetChild(1);
        box.SetName(name + "_box");
        box.SetActive(true);
        box.transform().SetLocalPosition({0, 0, 0});
        Make("closed", &box);
        Make("open", &box).SetActive(false);
    }
    return tool;
}

GameObject& ToolSceneTest::MakeTarget(const std::string& name, Vec3 at, float alpha, const std::string& tag) {
    GameObject& target = Make(name, canvas_);
    target.SetTag(tag);
    target.transform().SetLocalPosition(at);
    auto& image = target.AddComponent<engine::Image>();
    image.color.a = alpha;
    // Keeps a target that lies over a tool from taking the press meant for the tool.
    image.raycastTarget = false;
    image.rectTransform().sizeDelta = {100, 100};
    auto& collider = target.AddComponent<engine::BoxCollider2D>();
    collider.size = {100, 100};
    // A trigger reports the overlap without pushing the tool's dynamic body away.
    collider.isTrigger = true;
    return target;
}

GameManagerDragHandler& ToolSceneTest::HandlerOf(GameObject& tool) {
    return *tool.GetComponent<GameManagerDragHandler>();
}

bool ToolSceneTest::ColliderOn(GameObject& object) {
    return object.GetComponent<engine::BoxCollider2D>()->enabled();
}

float ToolSceneTest::Alpha(GameObject& target) {
    return target.GetComponent<engine::Image>()->color.a;
}

engine::Vec2 ToolSceneTest::ScreenOf(Vec3 canvasPoint) const {
    return engine::Camera::main()->WorldToScreenPoint(canvas_->transform().TransformPoint(canvasPoint)).xy();
}

void ToolSceneTest::Press(Vec3 at) {
    pointer_ = at;
    input_->PointerDown(ScreenOf(at));
    Frames(1);
}

void ToolSceneTest::PressOn(GameObject& object) {
    // A tool's local position is relative to the palette, so its world position is brought back
    // into canvas space first.
    Press(canvas_->transform().InverseTransformPoint(object.transform().position()));
}

void ToolSceneTest::MoveTo(Vec3 at) {
    pointer_ = at;
    input_->PointerMove(ScreenOf(at));
    Frames(1);
}

void ToolSceneTest::Release() {
    input_->PointerUp(ScreenOf(pointer_));
    Frames(1);
}

void ToolSceneTest::GrabAndDrag(GameObject& tool, Vec3 to, int frames) {
    PressOn(tool);
    DragOn(to, frames);
}

void ToolSceneTest::DragOn(Vec3 to, int frames) {
    // Copied because MoveTo overwrites pointer_ at each step. With 10 frames the pointer goes to
    // 0.1, 0.2 and so on up to 1.0 of the way, ending on `to`; the cast keeps i / frames from
    // being an integer division.
    const Vec3 from = pointer_;
    for (int i = 1; i <= frames; ++i)
        MoveTo(Vec3::Lerp(from, to, static_cast<float>(i) / frames));
}

int ToolSceneTest::Played(const std::string& clip) {
    return engine::EventRecorder::CountSounds(clip);
}
