/*
 * Turns what the physics, mouse and pointer callbacks report into log lines of the form "PATH:
 * what happened", and moves the object under the pointer during a drag. An enter callback zeroes a
 * counter, each stay raises it without logging, and the exit line prints it. Triggers and
 * collisions share that counter.
 */
#include "apps/ScenarioProbe.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"

void ScenarioProbe::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScenarioProbe>("ScenarioProbe");
}

void ScenarioProbe::Note() {
    Write("note");
}

void ScenarioProbe::OnTriggerEnter2D(engine::Collider2D& other) {
    stays_ = 0;
    Write("trigger enter " + other.gameObject().name());
}

void ScenarioProbe::OnTriggerStay2D(engine::Collider2D&) {
    ++stays_;
}

void ScenarioProbe::OnTriggerExit2D(engine::Collider2D& other) {
    Write("trigger exit " + other.gameObject().name() + " after " + std::to_string(stays_) + " stays");
}

void ScenarioProbe::OnCollisionEnter2D(engine::Collision2D& collision) {
    stays_ = 0;
    Write("collision enter " + collision.gameObject->name());
}

void ScenarioProbe::OnCollisionStay2D(engine::Collision2D&) {
    ++stays_;
}

void ScenarioProbe::OnCollisionExit2D(engine::Collision2D& collision) {
    Write("collision exit " + collision.gameObject->name() + " after " + std::to_string(stays_) + " stays");
}

void ScenarioProbe::OnMouseDown() {
    Write("mouse down");
}

void ScenarioProbe::OnMouseDrag() {
    // Mouse callbacks give no position, so it is read from the input; OnDrag takes it from its
    // event instead.
    if (followDrag) FollowPointer(engine::Input::mousePosition().xy());
}

void ScenarioProbe::OnMouseUp() {
    Write("mouse up");
}

void ScenarioProbe::OnPointerDown(engine::PointerEventData&) {
    Write("pointer down");
}
void ScenarioProbe::OnPointerUp(engine::PointerEventData&) {
    Write("pointer up");
}
void ScenarioProbe::OnPointerClick(engine::PointerEventData&) {
    Write("pointer click");
}
void ScenarioProbe::OnBeginDrag(engine::PointerEventData&) {
    Write("drag begin");
}

void ScenarioProbe::OnDrag(engine::PointerEventData& eventData) {
    if (followDrag) FollowPointer(eventData.position);
}

void ScenarioProbe::OnEndDrag(engine::PointerEventData&) {
    Write("drag end");
}

// The object itself is named by its full path, while the callbacks name the other object by its
// plain name.
void ScenarioProbe::Write(const std::string& what) const {
    engine::Log::Info(gameObject().Path() + ": " + what);
}

// Only x and y follow the pointer: the object keeps its own z, and so its depth. Without a main
// camera it stays where it is.
void ScenarioProbe::FollowPointer(engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    transform().SetPosition({world.x, world.y, transform().position().z});
}
