#include "game/frontend/Loading.h"

#include "engine/Engine.h"

void Loading::Start() { StartCoroutine("LoadAfterWait", LoadAfterWait()); }

engine::Routine Loading::LoadAfterWait() {
    co_await engine::WaitForSeconds{kSecondsBeforeLoad};
    engine::Engine::Current().LoadScene(sceneToLoad);
}
