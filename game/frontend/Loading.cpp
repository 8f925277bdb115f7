#include "game/frontend/Loading.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"

void Loading::OnEnable() { StartCoroutine("LoadAfterWait", LoadAfterWait()); }

engine::Routine Loading::LoadAfterWait() {
    // Built over the frames the overlay covers, so that the load only has to put it in place.
    engine::Engine::Current().PrepareScene(sceneToLoad);
    co_await engine::WaitForSeconds{kSecondsBeforeLoad};
    engine::Engine& engine = engine::Engine::Current();
    engine.LoadScene(sceneToLoad);
    // A scene that loads takes this overlay away with the old scene before the next frame.
    co_await engine::WaitForNextFrame{};
    engine::Log::Error("Loading on '" + gameObject().Path() + "': the scene '" + sceneToLoad +
                       "' could not be loaded; the overlay closes and the game stays in '" +
                       engine.activeScene().name + "'");
    gameObject().SetActive(false);
}

void Loading::Show(engine::GameObject* overlay, const std::string& scene) {
    if (!overlay) return;
    if (auto* loading = overlay->GetComponent<Loading>()) loading->sceneToLoad = scene;
    overlay->SetActive(true);
}
