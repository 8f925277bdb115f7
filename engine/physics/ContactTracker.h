#pragma once
#include <box2d/box2d.h>

#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Collider2D;

// Listens to Box2D's contacts and turns them into the components' contact events. Box2D reports
// begins and ends while it steps (and when a fixture or body goes away); they are queued and
// delivered after the step, together with one stay event per contact that was already touching
// before the step.
//
// Held contacts: a solid contact touched by a dynamic body whose object was placed by code (a
// dragged tool) is reported but has no response for as long as it lasts, so the tool is never
// pushed off its target, not even after the drag stops while it rests there.
class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Delivers what the last step (and anything since the previous delivery) produced.
    void Dispatch();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Touch {
        b2Contact* contact;
        Ref<Collider2D> a, b;
        bool trigger;
        bool fresh;  // began since the last delivery
    };
    struct Event {
        Phase phase;
        Ref<Collider2D> a, b;
        bool trigger;
    };

    static void Deliver(const Event& event);
    static void Notify(Collider2D& self, Collider2D& other, Phase phase, bool trigger);
    static bool PlacedByCode(b2Body& body);

    // In the order they began; each found by its contact when it ends.
    std::list<Touch> touching_;
    std::unordered_map<b2Contact*, std::list<Touch>::iterator> touchOf_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;  // this step's events and stays, while they are delivered
    std::unordered_set<b2Contact*> held_;
};

}  // namespace engine
