#pragma once
#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// A pupil of the patient's eye: it looks toward the tool the player can drag now, never more
// than a small step from where it rests, and rests again when the level's steps run out.
class Eye : public engine::Component {
public:
    static constexpr float kLookDistance = 0.2f;  // world units

    engine::Vec2 myVec;  // the pupil's world x and y at rest

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("myVec", &Eye::myVec);
    }

    void Start() override;
    void Update() override;

private:
    void LookAt(engine::Vec2 world);
};
