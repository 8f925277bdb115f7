#pragma once
#include <memory>

#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Tween.h"

// A grab handle whose parent grows while held; the parent's collider is on only while held.
class GrabTool : public engine::Component {
public:
    engine::Vec3 OldScale;  // the parent's scale at rest
    engine::Vec3 Scale;     // the parent's scale while held
    // Where the held thing belongs (the tool puzzle's hint hand points there); may be empty.
    engine::Ref<engine::GameObject> Indicator;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("OldScale", &GrabTool::OldScale)
            .field("Scale", &GrabTool::Scale)
            .optional("Indicator", &GrabTool::Indicator);
    }

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

protected:
    engine::GameObject& Held() const { return *gameObject().parent(); }

private:
    // A release during the growth shrinks from wherever the growth got to.
    void ResizeTo(engine::Vec3 scale);
    void SetHeldColliderEnabled(bool enabled) const;

    std::weak_ptr<engine::Tween> resize_;
};
