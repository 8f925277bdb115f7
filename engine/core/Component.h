#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineOwner.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Graphic;
struct PointerEventData;

// Behaviour attached to an object. The engine calls the hooks below in this order: Awake once
// when the object is first active in the hierarchy, OnEnable each time the component becomes
// enabled and active, Start once before its first frame, Update each frame, LateUpdate at the end
// of each frame, OnDisable when it stops being enabled and active, OnDestroy when destroyed.
// A disabled component gets no frame calls and no input or contact events.
class Component : public RoutineOwner {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name(); }
    const std::string& tag() const { return gameObject_->tag(); }
    bool CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

    // The type name this component was registered under ("GameManager").
    std::string TypeName() const override;
    // Runs an operation registered for this component's type by name; false when unknown.
    bool CallOperation(const std::string& operation) override;

    // Routines: started under a name, they run their first step at once; they end when the
    // object becomes inactive or is destroyed.
    void StartCoroutine(const std::string& name, Routine routine);
    void StartCoroutine(Routine routine) { StartCoroutine("", std::move(routine)); }
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsRunning(const std::string& name) const;

    // Delayed calls by operation name: they survive the object's deactivation, not its destruction.
    void Invoke(const std::string& operation, float seconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    bool RunsRoutines() const override { return gameObject_->activeInHierarchy(); }

    // Runs one of its hooks, named by `during` in messages. Reaching through an empty reference
    // there switches the component off, with one message naming the reference.
    template <class Hook>
    void RunHook(std::string_view during, Hook&& hook) {
        try {
            hook();
        } catch (const EmptyReference& failure) {
            ReferenceFailed(failure, during);
        }
    }
    void ReferenceFailed(const EmptyReference& failure, std::string_view during) override;
    std::string OwnerPath() const override { return gameObject_->Path(); }

    static void Destroy(Component* component);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // 2D contacts, one call per physics step for the Stay hooks.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}

    // Pointer on this object's 2D collider: press, held each frame, release after such a press.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // UI events on the object's graphic. A press, click or drag start that no enabled component of
    // the pressed object handles goes on to its parent; these defaults mark the event as not handled.
    virtual void OnPointerDown(PointerEventData& eventData);
    virtual void OnPointerUp(PointerEventData& eventData);
    virtual void OnPointerClick(PointerEventData& eventData);
    virtual void OnBeginDrag(PointerEventData& eventData);
    virtual void OnDrag(PointerEventData& eventData);
    virtual void OnEndDrag(PointerEventData& eventData);

    // The component as the graphic it is (a picture, a text), else null: the pointer's hit tests
    // ask every component of the objects under it, where a cast would search each one's classes.
    virtual Graphic* AsGraphic() { return nullptr; }

    // Called once its object is destroyed, after OnDestroy. Its memory may be freed frames later,
    // so a component that an engine system keeps a pointer to leaves that system here.
    virtual void LeaveSystems() {}

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Switched off when its scene started without a reference it requires, or when it reached
    // through an empty reference later: it stays disabled and none of its hooks or operations run.
    bool referencesMissing() const { return referencesMissing_; }
    // Components run their hooks in hierarchy order: by their objects (GameObject::ComesBefore),
    // then in the order they sit on the object.
    bool ComesBefore(const Component& other) const;
    bool callsStart() const { return callsStart_; }
    bool callsUpdate() const { return callsUpdate_; }
    bool callsLateUpdate() const { return callsLateUpdate_; }
    bool hearsContacts() const { return hearsContacts_; }
    // Set where the component's type is known (AddComponent, the registry): the engine calls only
    // the Start and frame hooks the type overrides, so a frame costs nothing for the many that have none, and
    // tells contacts only to types that override a contact hook. (A hook the type hides from view
    // counts as overridden.)
    template <class T>
    void DeclareHooks() {
        if constexpr (requires { &T::Start; })
            callsStart_ = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
        if constexpr (requires { &T::Update; })
            callsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        if constexpr (requires { &T::LateUpdate; })
            callsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        using Trigger = void (Component::*)(Collider2D&);
        using Collision = void (Component::*)(Collision2D&);
        if constexpr (requires {
                          &T::OnTriggerEnter2D;
                          &T::OnTriggerStay2D;
                          &T::OnTriggerExit2D;
                          &T::OnCollisionEnter2D;
                          &T::OnCollisionStay2D;
                          &T::OnCollisionExit2D;
                      })
            hearsContacts_ = !(std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> &&
                               std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger> &&
                               std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger> &&
                               std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision> &&
                               std::is_same_v<decltype(&T::OnCollisionStay2D), Collision> &&
                               std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>);
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuild;

    void RunAwake();
    void RunOnEnable();
    void RunOnDisable();
    void RunStart();
    std::string DescribeReference(const void* ref) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool referencesMissing_ = false;
    bool callsStart_ = true;
    bool callsUpdate_ = true;
    bool callsLateUpdate_ = true;
    bool hearsContacts_ = true;
    // Its place among the components the engine calls each frame.
    ListSlot frameSlot_;
};

}  // namespace engine
