/*
 * Waits out the splash time, then loads the next scene by name or by build index.
 */
#include "game/frontend/MySplashScene.h"

#include "engine/Engine.h"

void MySplashScene::Start() {
    // Replaces any name set in the scene; without a loading component it is empty, which selects
    // kSceneAfterSplash.
    NextSceneName = loading ? loading->sceneToLoad : std::string();
    StartCoroutine("LoadNextAfterWait", LoadNextAfterWait());
}

engine::Routine MySplashScene::LoadNextAfterWait() {
    co_await engine::WaitForSeconds{TimeToLoadNext};
    if (!NextSceneName.empty())
        engine::Engine::Current().LoadScene(NextSceneName);
    else
        engine::Engine::Current().LoadScene(kSceneAfterSplash);
}
