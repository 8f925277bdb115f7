#include "tests/frontend/FrontEndScene.h"

#include "engine/time/Time.h"

namespace testing_support {

void FrontEndScene::Load(const std::string& scene) { engine().LoadSceneNow(scene); }

engine::GameObject& FrontEndScene::At(const std::string& path) {
    for (engine::GameObject* root : engine().RootObjects()) {
        if (root->name() == path) return *root;
        const auto slash = path.find('/');
        if (slash != std::string::npos && root->name() == path.substr(0, slash))
            if (engine::GameObject* found = root->FindChild(path.substr(slash + 1))) return *found;
    }
    throw std::runtime_error("no object " + path + " in " + engine().activeScene().name);
}

float FrontEndScene::SecondsUntilSceneLoad(float limit) {
    const size_t before = engine().loadedScenes().size();
    const float start = engine::Time::time();
    while (engine::Time::time() - start < limit) {
        Frames(1);
        if (engine().loadedScenes().size() != before) return engine::Time::time() - start;
    }
    return -1;
}

}  // namespace testing_support
