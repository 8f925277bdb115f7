#pragma once
#include <string>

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
};

}  // namespace testing_support
