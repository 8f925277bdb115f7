#pragma once
#include <string>

#include "engine/base/Vec2.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// The game's own scenes, loaded as the game loads them, with the game's components registered.
class FrontEndScene : public EngineTest {
protected:
    void Load(const std::string& scene);
    // The object at a path of the current scene; fails the test when there is none.
    engine::GameObject& At(const std::string& path);
    template <class T>
    T& Component(const std::string& path) {
        T* found = At(path).GetComponent<T>();
        if (!found) throw std::runtime_error(path + " has no such component");
        return *found;
    }
    // Game seconds until the next scene is loaded (at most `limit`), or -1.
    float SecondsUntilSceneLoad(float limit);
    const std::string& SceneName() { return engine().activeScene().name; }

    // The pointer, at world points, one frame each; a move goes in 20 frames.
    void Press(engine::Vec2 world);
    void MoveTo(engine::Vec2 from, engine::Vec2 to);
    void Release(engine::Vec2 world);
    // From a pressed pointer: one move to `to`, held there `framesHeld` frames, and let go.
    void Flick(engine::Vec2 to, int framesHeld);
    void DragOnto(const engine::GameObject& what, const engine::GameObject& where);
};

}  // namespace testing_support
