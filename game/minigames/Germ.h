#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Vec3.h"

// One germ of the shooting's pool: switched on, it falls straight down; two bullet hits kill it,
// passing the start collider lets the next one go. Either way it falls on unseen to the end of its
// descent, then waits at home, switched off, for its next turn.
class Germ : public engine::Component {
public:
    static constexpr int kHitsToKill = 2;
    static constexpr float kBottomY = -1150;
    static constexpr float kDescentSeconds = 2.5f;

    engine::Vec3 Pos;
    int hitCount = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Pos", &Germ::Pos).field("hitCount", &Germ::hitCount).operation("onCompleteTes", &Germ::onCompleteTes);
    }

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The end of a descent.
    void onCompleteTes();

private:
    void SetVisible(bool visible) const;
    // This germ is out of play: the next one is released.
    void LeavePlay();
};
