/*
 * Drives a component through its lifecycle and hands its routines, delayed calls and destruction
 * to the current World. Flags remember which hooks have run, so Awake and Start run at most once
 * and OnEnable alternates with OnDisable. Hooks go through RunHook, which turns a reach through an
 * empty reference into ReferenceFailed; that switches the component off for good. A World must be
 * current for most calls here.
 */
#include "engine/core/Component.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/PointerEventData.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    // Switching off is still accepted when references are missing; only switching on is refused.
    if (enabled_ == enabled || (enabled && referencesMissing_)) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        RunOnEnable();
    else
        RunOnDisable();
}

bool Component::ComesBefore(const Component& other) const {
    if (gameObject_ != other.gameObject_) return gameObject_->ComesBefore(*other.gameObject_);
    for (const auto& c : gameObject_->components()) {
        // `other` is tested first, so a component never comes before itself, as a sort needs. With
        // components [A, B], A before B meets A first and gives true; B before A also meets A
        // first and gives false.
        if (c.get() == &other) return false;
        if (c.get() == this) return true;
    }
    return false;
}

void Component::RunAwake() {
    if (awoken_ || referencesMissing_) return;
    // Set before the hook runs, so a call that comes back here from inside Awake does not run it
    // twice.
    awoken_ = true;
    RunHook("Awake", [this] { Awake(); });
}

void Component::RunOnEnable() {
    if (enabledCalled_) return;
    // Set ahead of the hook: if OnEnable switches the component off, RunOnDisable finds the flag
    // set and still runs the matching OnDisable.
    enabledCalled_ = true;
    World::Current().ComponentEnabled(*this);
    RunHook("OnEnable", [this] { OnEnable(); });
}

void Component::RunOnDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    World::Current().ComponentDisabled(*this);
    RunHook("OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    RunHook("Start", [this] { Start(); });
}

void Component::ReferenceFailed(const EmptyReference& failure, std::string_view during) {
    Log::Error("object '" + OwnerPath() + "': component '" + TypeName() + "': " + DescribeReference(failure.ref) +
               " is empty in " + std::string(during) + "; the component is switched off");
    // Written directly instead of through SetEnabled, which would run OnDisable on a component
    // that has just failed.
    enabled_ = false;
    // The World hears of the disabling only if it was told of the enabling, and the cleared flag
    // keeps a later RunOnDisable from telling it again.
    if (std::exchange(enabledCalled_, false)) World::Current().ComponentDisabled(*this);
    // From here on SetEnabled(true) and RunAwake return at once.
    referencesMissing_ = true;
    World::Current().routines().StopAll(*this);
}

// Names the reference at `ref`: one of this component's fields, else a field of another
// component in the tree (reached through it), else a reference no field holds (an `instance`).
std::string Component::DescribeReference(const void* ref) const {
    const ComponentRegistry& registry = World::Current().registry();
    // Its own fields are tried first; the walk over the whole tree happens only when none of them
    // is the reference.
    if (auto path = registry.ReferencePath(*this, ref)) return "reference '" + *path + "'";
    for (GameObject* root : World::Current().RootObjects())
        for (GameObject* object : root->Subtree())
            for (const auto& other : object->components())
                if (auto path = registry.ReferencePath(*other, ref))
                    return "reference '" + *path + "' of object '" + object->Path() + "' (component '" +
                           std::string(registry.NameOf(*other)) + "')";
    return "a reference that is no component's field";
}

std::string Component::TypeName() const { return std::string(World::Current().registry().NameOf(*this)); }

bool Component::CallOperation(const std::string& operation) {
    // The null argument makes the registry prefer the overload that takes none.
    return World::Current().registry().Call(*this, operation, nullptr);
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
    World::Current().routines().Start(*this, name, std::move(routine));
}

void Component::StopCoroutine(const std::string& name) { World::Current().routines().Stop(*this, name); }
void Component::StopAllCoroutines() { World::Current().routines().StopAll(*this); }
bool Component::IsRunning(const std::string& name) const {
    return World::Current().routines().IsRunning(*this, name);
}

void Component::Invoke(const std::string& operation, float seconds) {
    World::Current().routines().Invoke(*this, operation, seconds);
}
void Component::CancelInvoke(const std::string& operation) {
    World::Current().routines().CancelInvoke(*this, operation);
}
void Component::CancelInvoke() { World::Current().routines().CancelAllInvokes(*this); }
bool Component::IsInvoking(const std::string& operation) const {
    return World::Current().routines().IsInvoking(*this, operation);
}

void Component::Destroy(Component* component) {
    if (component) World::Current().RequestDestroy(component);
}

// These defaults write false, so an override that leaves `handled` alone keeps the value the
// caller set.
void Component::OnPointerDown(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnPointerUp(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnPointerClick(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnBeginDrag(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnDrag(PointerEventData& eventData) { eventData.handled = false; }
void Component::OnEndDrag(PointerEventData& eventData) { eventData.handled = false; }

}  // namespace engine
