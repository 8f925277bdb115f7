#include "game/frontend/Loading.h"

#include "engine/Engine.h"

void Loading::Start() { StartCoroutine("LoadAfterWait", LoadAfterWait()); }

engine::Routine Loading::LoadAfterWait() {
    co_await engine::WaitForSeconds{kSecondsBeforeLoad};
    engine::Engine::Current().LoadScene(sceneToLoad);
}

void Loading::Show(engine::GameObject* overlay, const std::string& scene) {
    if (!overlay) return;
    if (auto* loading = overlay->GetComponent<Loading>()) loading->sceneToLoad = scene;
    overlay->SetActive(true);
}
