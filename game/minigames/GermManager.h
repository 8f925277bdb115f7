#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

// The germ shooting: germs fall one at a time from a pool while the player's plane shoots them
// from below. Each kill fills the bar; once the bar is full the next kill ends the run, the plane
// flies off, the popup closes and the clinic's hole-filling step is done.
class GermManager : public engine::Component {
public:
    static constexpr int kFewestGerms = 8;
    static constexpr int kMostGerms = 12;
    // Where the plane flies on its line, and how the other plane leaves at the end.
    static constexpr float kPlaneLineY = -2.5f;
    static constexpr float kFlyOffRise = 2000;
    static constexpr float kFlyOffDelay = 0.5f;
    static constexpr float kFlyOffSeconds = 1.5f;
    static constexpr float kPopupSeconds = 1;

    int TotalGerms = 0;
    int KilledGerms = 0;
    engine::Ref<engine::GameObject> DragablePlane;
    engine::Ref<engine::GameObject> SimplePlane;
    bool IsGameCompleted = false;
    engine::Ref<engine::Image> Filling;
    std::vector<engine::Ref<engine::GameObject>> germsArray;
    int CurruntGermValue = 0;
    engine::Ref<engine::Rigidbody2D> RB;

    static inline engine::Ref<GermManager> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("TotalGerms", &GermManager::TotalGerms)
            .field("KilledGerms", &GermManager::KilledGerms)
            .field("DragablePlane", &GermManager::DragablePlane)
            .field("SimplePlane", &GermManager::SimplePlane)
            .field("IsGameCompleted", &GermManager::IsGameCompleted)
            .field("Filling", &GermManager::Filling)
            .field("germsArray", &GermManager::germsArray)
            .field("CurruntGermValue", &GermManager::CurruntGermValue)
            .field("RB", &GermManager::RB)
            .operation("resetPlaneValue", &GermManager::resetPlaneValue)
            .operation("PlayGerms", &GermManager::PlayGerms)
            .operation("incrementNumber", &GermManager::incrementNumber);
    }

    void Awake() override;
    void Start() override;

    // Prepares a run: a new kill target, an empty bar, the player's plane back.
    void resetPlaneValue();
    // Releases the next germ of the pool.
    void PlayGerms();
    // Counts one kill; the kill after the bar is full ends the run.
    void incrementNumber();

private:
    void DrawRun();
    void ShowProgress();
    void EndRun();
    void onCompleteMiniGame();
    void delay();
};
