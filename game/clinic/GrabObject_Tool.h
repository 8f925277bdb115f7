#pragma once
#include "engine/base/Object.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class GameManagerDragHandler;

// The grab handle of a draggable clinic tool (the tool's child 0). Pressing it arms the tool for
// a new drag; the tools that come out of a box leave the box in the palette meanwhile.
class GrabObject_Tool : public engine::Component {
public:
    engine::Ref<engine::GameObject> CurruntToolObj;  // the box of a box tool
    engine::Vec3 pos;                                // where the box sits in the tool

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("CurruntToolObj", &GrabObject_Tool::CurruntToolObj)
            .field("pos", &GrabObject_Tool::pos)
            .operation("setChildPos", &GrabObject_Tool::setChildPos);
    }

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    // The tool has glided home: its box goes back into it.
    void setChildPos();

private:
    engine::GameObject& Tool() const { return *gameObject().parent(); }
    GameManagerDragHandler* Handler() const;
    bool IsBoxTool() const;
    void SetToolColliderEnabled(bool enabled) const;
    // "MaskSplash" shows its open box (child 1) while a mask is out, its closed box (child 0) otherwise.
    void ShowMaskBoxOpen(bool open) const;

    float boxRotation_ = 0;  // the box's own turn in the tool, as the scene has it
};
