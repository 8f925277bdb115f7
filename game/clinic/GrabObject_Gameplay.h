#pragma once
#include "game/clinic/GrabTool.h"

// The grab handle of a mini-game piece: it grows and has its collider on while held, like any
// grab handle; a handle tagged "ActiveTool" also stops the piece's idle motion when pressed, and
// the germ shooting's plane, tagged "Plane", fires while its handle is held.
class GrabObject_Gameplay : public GrabTool {
public:
    void OnMouseDown() override;
    void OnMouseUp() override;
};
