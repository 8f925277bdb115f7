#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Object.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/assets/Texture2D.h"
#include "game/paint/PaintEngine.h"

// The cavity filling, in two phases. First the germs wobbling in the cavity are shot away with
// the germ gun; then the hole filler comes out, and while the player holds it the filling is
// painted into a clear canvas over the cavity, following the filler's tip. A fixed total time of
// holding finishes the filling, however much of the canvas was painted; the filled tooth then
// replaces the canvas, the popup closes and the clinic's hole-filling step is done.
class MiniGame_TeethFilling : public engine::Component {
public:
    static constexpr int kCanvasSize = 512;
    static constexpr int kFillerRadius = 50;
    static constexpr int kCanvasSortingOrder = 4;
    static constexpr float kWorkPerTick = 0.02f;
    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kFillerDelay = 1.5f;
    static constexpr float kShowFilledSeconds = 0.5f;
    static constexpr float kBeforeClosingSeconds = 0.6f;
    static constexpr float kPopupSeconds = 1;

    engine::Ref<Painting::PaintEngine> teethFilling;
    engine::Ref<engine::GameObject> point;
    std::shared_ptr<engine::Texture2D> _Teeth;
    engine::Ref<engine::GameObject> gun;
    float myProgress = 1.0f;
    engine::Ref<engine::GameObject> fillTeeth;
    bool IsToothFillingCompleted = false;
    std::vector<engine::Ref<engine::Rigidbody2D>> Germs;
    int32_t NumberOfGermsKilled = 0;
    engine::Ref<engine::GameObject> HoleFiller;
    engine::Ref<engine::ParticleSystem> Particles;

    static inline engine::Ref<MiniGame_TeethFilling> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("teethFilling", &MiniGame_TeethFilling::teethFilling)
            .field("point", &MiniGame_TeethFilling::point)
            .field("_Teeth", &MiniGame_TeethFilling::_Teeth)
            .field("gun", &MiniGame_TeethFilling::gun)
            .field("myProgress", &MiniGame_TeethFilling::myProgress)
            .field("fillTeeth", &MiniGame_TeethFilling::fillTeeth)
            .field("IsToothFillingCompleted", &MiniGame_TeethFilling::IsToothFillingCompleted)
            .field("Germs", &MiniGame_TeethFilling::Germs)
            .field("NumberOfGermsKilled", &MiniGame_TeethFilling::NumberOfGermsKilled)
            .field("HoleFiller", &MiniGame_TeethFilling::HoleFiller)
            .field("Particles", &MiniGame_TeethFilling::Particles)
            .operation("EnableSimulation", &MiniGame_TeethFilling::EnableSimulation)
            .operation("OnDrag", &MiniGame_TeethFilling::OnDrag)
            .operation("OnEndDrag", &MiniGame_TeethFilling::OnEndDrag)
            .operation("ActiveNextTask", &MiniGame_TeethFilling::ActiveNextTask)
            .operation("Delay", &MiniGame_TeethFilling::Delay);
    }

    void Awake() override;
    void Start() override;

    // The germ phase begins: the germs get their physics and wobble.
    void EnableSimulation();
    // A drag of the filler begins (once per drag): painting on, the filling timer runs.
    void OnDrag();
    // That drag ends: painting off, the timer waits where it stands.
    void OnEndDrag();
    // The last germ is gone: the filler comes out a little later.
    void ActiveNextTask();

    static std::shared_ptr<engine::Texture2D> GenerateColoredTex(int width, int height, engine::Color color);
    // A lock mask of the canvas's size that holds the paint inside the hole.
    static std::vector<uint8_t> RoundHoleMask(int width, int height);

private:
    void Delay();
    void SetPainting(bool painting);
    engine::Routine FillTeeth();
    engine::Routine Complete();
    void onCompleteMiniGame();
    void delay();
    void ResetObjectValues();
};
