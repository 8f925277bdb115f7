#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/animation/ParticleSystem.h"

// The tool assembly puzzle between the character selection and the clinic. It draws the level,
// hands it to the clinic in `LevelNumber`, and shows that level's tools as pieces on a palette,
// three at a time, to be dragged onto their outlines. When every piece is placed the clinic loads.
// From the first finished puzzle on (the preference "FirstPlay"), a skip button goes straight on.
class ToolAssamblyManager : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr const char* kFirstPlayKey = "FirstPlay";
    static constexpr int kPiecesPerGroup = 3;
    static constexpr float kPaletteRise = 400;
    static constexpr float kPaletteMoveSeconds = 1.0f;
    static constexpr float kPaletteSinkDelay = 0.5f;
    static constexpr float kPlayAfterLastPiece = 1.5f;

    // The level to play: an index into the clinic's levels. Lives for the whole process.
    static inline int LevelNumber = 0;

    int TotalToolstoCollect = 0;
    int ToolsCollected = 0;
    int totalIterationsForUpdatePalate = 0;
    int CurrentIterationsForUpdatePalate = 0;
    std::vector<ObjectRef> Levels;
    std::vector<ObjectRef> ToolsPlace;
    engine::Ref<engine::ParticleSystem> StarsParticles;
    ObjectRef LoadingObject;
    ObjectRef HandAnimation;
    ObjectRef skipbtn;

    static inline engine::Ref<ToolAssamblyManager> Instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("TotalToolstoCollect", &ToolAssamblyManager::TotalToolstoCollect)
            .field("ToolsCollected", &ToolAssamblyManager::ToolsCollected)
            .field("totalIterationsForUpdatePalate", &ToolAssamblyManager::totalIterationsForUpdatePalate)
            .field("CurrentIterationsForUpdatePalate", &ToolAssamblyManager::CurrentIterationsForUpdatePalate)
            .field("Levels", &ToolAssamblyManager::Levels)
            .field("ToolsPlace", &ToolAssamblyManager::ToolsPlace)
            .field("StarsParticles", &ToolAssamblyManager::StarsParticles)
            .field("LoadingObject", &ToolAssamblyManager::LoadingObject)
            .field("HandAnimation", &ToolAssamblyManager::HandAnimation)
            .field("skipbtn", &ToolAssamblyManager::skipbtn)
            .operation("ToolCount", &ToolAssamblyManager::ToolCount)
            .operation("HomeBtn", &ToolAssamblyManager::HomeBtn)
            .operation("SkipGame", &ToolAssamblyManager::SkipGame)
            .operation("OnPlayGame", &ToolAssamblyManager::OnPlayGame);
    }

    void Awake() override;
    void Start() override;

    // A piece was placed.
    void ToolCount();
    void HomeBtn();
    void SkipGame();

private:
    engine::GameObject* Palette() const;
    void UpdateToolsPalate();
    void onTools(int startingIndex);
    void OnPlayGame();
};
