/*
 * Drives a loaded scene the way a player would: it finds objects by path and feeds a headless
 * pointer with world points, which the main camera turns into screen points. Press, MoveTo and
 * Release run a frame after each pointer event, so the game handles it before the next one. A full
 * drag is those three in that order, and it needs a scene with a main camera.
 */
#include "tests/frontend/FrontEndScene.h"

#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/ui/Input.h"

namespace testing_support {
namespace {
engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy(); }
engine::HeadlessInput& Pointer() { return engine::Input::UseHeadless(); }
}  // namespace

void FrontEndScene::Load(const std::string& scene) { engine().LoadSceneNow(scene); }

engine::GameObject& FrontEndScene::At(const std::string& path) {
    for (engine::GameObject* root : engine().RootObjects()) {
        // A root named exactly like the whole path wins. Otherwise "Canvas/Panel/Close" looks for
        // "Panel/Close" under a root "Canvas", and goes on to later roots when that one lacks it.
        if (root->name() == path) return *root;
        const auto slash = path.find('/');
        if (slash != std::string::npos && root->name() == path.substr(0, slash))
            if (engine::GameObject* found = root->FindChild(path.substr(slash + 1))) return *found;
    }
    throw std::runtime_error("no object " + path + " in " + engine().activeScene().name);
}

float FrontEndScene::SecondsUntilSceneLoad(float limit) {
    const size_t before = engine().loadedScenes().size();
    // Game time, read again after each frame, so the result includes the frame in which the load
    // showed up.
    const float start = engine::Time::time();
    while (engine::Time::time() - start < limit) {
        Frames(1);
        if (engine().loadedScenes().size() != before) return engine::Time::time() - start;
    }
    return -1;
}

void FrontEndScene::Press(engine::Vec2 world) {
    Pointer().PointerDown(Screen(world));
    Frames(1);
}

void FrontEndScene::MoveTo(engine::Vec2 from, engine::Vec2 to) {
    // Starts at 1 because the press already put the pointer at `from`; i = 20 gives t = 1, exactly
    // `to`.
    for (int i = 1; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        Pointer().PointerMove(Screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        Frames(1);
    }
}

void FrontEndScene::Release(engine::Vec2 world) {
    Pointer().PointerUp(Screen(world));
    Frames(1);
}

void FrontEndScene::Flick(engine::Vec2 to, int framesHeld) {
    Pointer().PointerMove(Screen(to));
    // With 0 no frame runs between the move and the release, so the game meets both in the same
    // frame.
    Frames(framesHeld);
    Release(to);
}

void FrontEndScene::DragOnto(const engine::GameObject& what, const engine::GameObject& where) {
    // Both points are read before the press, so the path stays fixed while the dragged object
    // moves.
    const engine::Vec2 from = what.transform().position().xy(), to = where.transform().position().xy();
    Press(from);
    MoveTo(from, to);
    Release(to);
}

}  // namespace testing_support
