/*
 * Keeps a component's lifecycle flags and passes its requests on to the current engine. The Run
 * methods guard the overridable hooks: Awake and Start run at most once, and OnEnable and
 * OnDisable take turns, however often the engine or SetEnabled calls for them. Coroutines, delayed
 * calls, operations called by name and destruction go through Engine::Current(), so they need an
 * engine.
 */
#include "engine/Component.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PointerEventData.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or under an inactive object only the flag changes; Engine::ApplyActivation
    // reads it when the object becomes active.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        RunOnEnable();
    else
        RunOnDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set before the hook, so that a hook leading back here does not run again.
    awoken_ = true;
    Awake();
}

void Component::RunOnEnable() {
    if (enabledCalled_) return;
    enabledCalled_ = true;
    OnEnable();
}

void Component::RunOnDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

std::string Component::TypeName() const { return Engine::Current().registry().NameOf(*this); }

bool Component::CallOperation(const std::string& operation) {
    return Engine::Current().registry().Call(*this, operation, nullptr);
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
    Engine::Current().routines().Start(*this, name, std::move(routine));
}

void Component::StopCoroutine(const std::string& name) { Engine::Current().routines().Stop(*this, name); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(*this); }
bool Component::IsRunning(const std::string& name) const {
    return Engine::Current().routines().IsRunning(*this, name);
}

void Component::Invoke(const std::string& operation, float seconds) {
    Engine::Current().routines().Invoke(*this, operation, seconds);
}
void Component::CancelInvoke(const std::string& operation) {
    Engine::Current().routines().CancelInvoke(*this, operation);
}
void Component::CancelInvoke() { Engine::Current().routines().CancelAllInvokes(*this); }
bool Component::IsInvoking(const std::string& operation) const {
    return Engine::Current().routines().IsInvoking(*this, operation);
}

void Component::Destroy(Component* component) {
    // This only queues the component; the engine removes it in ProcessDestroys, after the frame's
    // hooks.
    if (component) Engine::Current().RequestDestroy(component);
}

// An override that calls its base version has handled set to false.
void Component::OnPointerDown(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnPointerUp(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnPointerClick(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnBeginDrag(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnDrag(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnEndDrag(PointerEventData& eventData) { eventData.handled = false; }

}  // namespace engine
