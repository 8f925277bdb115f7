#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The loading overlay: a caller writes the scene to go to into `sceneToLoad` and activates the
// overlay's object; 3 s later the overlay loads that scene. A scene that cannot be loaded is
// reported and the overlay closes, leaving the player where they were; shown again, it tries again.
class Loading : public engine::Component {
public:
    static constexpr float kSecondsBeforeLoad = 3.0f;

    std::string sceneToLoad;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("sceneToLoad", &Loading::sceneToLoad).operation("Activate", &Loading::Activate);
    }

    void OnEnable() override;
    // Shows the overlay (for a button that only needs to start the load set up in the scene).
    void Activate() { gameObject().SetActive(true); }

    // Writes `scene` into the overlay's loading component and shows the overlay.
    static void Show(engine::GameObject* overlay, const std::string& scene);

private:
    engine::Routine LoadAfterWait();
};
