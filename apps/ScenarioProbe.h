#pragma once
#include <string>

#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class ComponentRegistry;
}

// A stand-in for game components in the scenes of scenario tests. It writes what its object
// hears to the log ("Box: trigger enter Zone", "Box: trigger exit Zone after 12 stays",
// "Box: pointer click"), so a scenario finds it among its events, and with `followDrag` keeps its
// object under the pointer while the object is dragged, as the clinic does with its tools.
// `Note` logs "PATH: note" for buttons bound to it by name.
class ScenarioProbe : public engine::Component {
public:
    bool followDrag = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("followDrag", &ScenarioProbe::followDrag).operation("Note", &ScenarioProbe::Note);
    }
    // Only scenario runs know this type.
    static void Register(engine::ComponentRegistry& registry);

    void Note();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void Write(const std::string& what) const;
    void FollowPointer(engine::Vec2 screen);

    int stays_ = 0;  // persist calls since the last enter
};
