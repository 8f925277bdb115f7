#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    touchOf_[contact] = touching_.insert(touching_.end(), {contact, a, b, trigger, true});
    events_.push_back({Phase::Enter, a, b, trigger});
}

void ContactTracker::EndContact(b2Contact* contact) {
    held_.erase(contact);
    const auto found = touchOf_.find(contact);
    if (found == touchOf_.end()) return;
    const Touch& touch = *found->second;
    events_.push_back({Phase::Exit, touch.a, touch.b, touch.trigger});
    touching_.erase(found->second);
    touchOf_.erase(found);
}

bool ContactTracker::PlacedByCode(b2Body& body) {
    auto* rigidbody = reinterpret_cast<const Rigidbody2D*>(body.GetUserData().pointer);
    return rigidbody && body.GetType() == b2_dynamicBody && rigidbody->movedByCode_;
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (PlacedByCode(*contact->GetFixtureA()->GetBody()) || PlacedByCode(*contact->GetFixtureB()->GetBody()))
        held_.insert(contact);
    // Box2D enables every contact again before each step, so a held one is switched off each time.
    if (held_.contains(contact)) contact->SetEnabled(false);
}

void ContactTracker::Dispatch() {
    // Handlers may disable colliders or load scenes: work on copies, later news waits for the next step.
    delivering_.swap(events_);
    for (Touch& t : touching_) {
        if (!t.fresh) delivering_.push_back({Phase::Stay, t.a, t.b, t.trigger});
        t.fresh = false;
    }
    for (const Event& e : delivering_) Deliver(e);
    delivering_.clear();  // its room is kept for the next step
}

void ContactTracker::Deliver(const Event& event) {
    Collider2D* a = event.a.get();
    Collider2D* b = event.b.get();
    if (!a || !b) return;  // a destroyed collider's contacts end without a word
    // Only an end reaches colliders that left the simulation: that is how they hear of it.
    if (event.phase != Phase::Exit && !(a->InSimulation() && b->InSimulation())) return;
    Notify(*a, *b, event.phase, event.trigger);
    if (event.a && event.b) Notify(*b, *a, event.phase, event.trigger);  // the first may have destroyed them
}

void ContactTracker::Notify(Collider2D& self, Collider2D& other, Phase phase, bool trigger) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : self.gameObject().components())
        if (c->hearsContacts()) receivers.emplace_back(c.get());
    Ref<Collider2D> otherRef(&other);
    for (const Ref<Component>& receiver : receivers) {
        if (!receiver || !otherRef || !receiver->isActiveAndEnabled()) continue;
        Component& c = *receiver;
        if (trigger) {
            if (phase == Phase::Enter) c.RunHook("OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
            if (phase == Phase::Stay) c.RunHook("OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); });
            if (phase == Phase::Exit) c.RunHook("OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
            continue;
        }
        Collision2D collision{&other.gameObject(), &other, &other.transform(), &self, other.attachedRigidbody()};
        if (phase == Phase::Enter) c.RunHook("OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(collision); });
        if (phase == Phase::Stay) c.RunHook("OnCollisionStay2D", [&] { c.OnCollisionStay2D(collision); });
        if (phase == Phase::Exit) c.RunHook("OnCollisionExit2D", [&] { c.OnCollisionExit2D(collision); });
    }
}

}  // namespace engine
