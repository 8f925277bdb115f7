#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/frontend/Loading.h"

// The timed splash: the first scene of the game. It stays `TimeToLoadNext` seconds, then loads the
// scene its loading component names, or the scene after it in the build list when none is named.
class MySplashScene : public engine::Component {
public:
    static constexpr int kSceneAfterSplash = 1;

    engine::Ref<Loading> loading;
    float TimeToLoadNext = 0;
    std::string NextSceneName;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("loading", &MySplashScene::loading)
            .field("TimeToLoadNext", &MySplashScene::TimeToLoadNext)
            .field("NextSceneName", &MySplashScene::NextSceneName);
    }

    void Start() override;

private:
    engine::Routine LoadNextAfterWait();
};
