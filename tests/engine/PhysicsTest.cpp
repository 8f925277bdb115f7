/*
 * Runs 2D bodies and box colliders through the engine and checks contacts, motion and point
 * queries. Boxes carry a ContactLog that turns each event into a line of text, and tests advance
 * by physics steps, counted by a system of their own, because frames and steps do not run at the
 * same rate. Most tests let the physics see a scene once, change it, and compare the next events
 * exactly. Others cover which body a collider rides on, changes of scale, layers and loading from
 * a scene file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Tweens.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

namespace {

using Events = std::vector<std::string>;

// Writes each contact event its object hears as "TriggerEnter other", "CollisionStay other"...
class ContactLog : public engine::Component {
public:
    Events events;
    // Kept after the hook returns, so a test can look into the last collision once the frames are
    // over. Trigger events do not touch it.
    Collision2D lastCollision;

    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(Collision2D& c) override { Hit("CollisionEnter", c); }
    void OnCollisionStay2D(Collision2D& c) override { Hit("CollisionStay", c); }
    void OnCollisionExit2D(Collision2D& c) override { Hit("CollisionExit", c); }

    // Empties the log, so the next expectation sees only later events.
    Events Take() { return std::exchange(events, {}); }
    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

private:
    void Note(const std::string& what, Collider2D& other) { events.push_back(what + " " + other.name()); }
    void Hit(const std::string& what, Collision2D& c) {
        lastCollision = c;
        events.push_back(what + " " + c.gameObject->name());
    }
};

// Hears contacts through a hook it keeps private, and through one it inherits.
class PrivateListener : public engine::Component {
public:
    int enters = 0;

private:
    // Private here but public in the base: the call goes through the base's virtual function, so
    // the access level in this class does not hide it.
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};
class InheritedListener : public ContactLog {};

// Moves its object by a fixed step each frame, as a drag does.
class Mover : public engine::Component {
public:
    // A distance for each frame and not for each second, so 60 frames of 0.05 make 3 units.
    Vec3 perFrame{};
    void Update() override { transform().SetPosition(transform().position() + perFrame); }
};

class StepCounter : public engine::EngineSystem {
public:
    // Counts fixed steps, which lets Steps() tell a frame with a step from one without.
    int steps = 0;
    void FixedStep() override { ++steps; }
};

class Physics : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Added after the base has prepared the engine, for each test anew.
        counter_ = &engine().AddSystem<StepCounter>();
    }

    // An object at `at` with a box collider and a contact log.
    GameObject& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false,
                    GameObject* parent = nullptr) {
        GameObject& o = Make(name, parent);
        // A world position. Tests that need a local place under a scaled or turned parent set it
        // again afterwards.
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider2D>();
        // Size and trigger are plain fields set after the component was added, so the collider has
        // to pick up the changes by itself.
        box.size = size;
        box.isTrigger = trigger;
        o.AddComponent<ContactLog>();
        return o;
    }
    // A dragged thing: dynamic, without gravity.
    Rigidbody2D& Body(GameObject& o, float gravityScale = 0, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto& body = o.AddComponent<Rigidbody2D>();
        // Without gravity by default, so a body stays where a test puts it unless something pushes
        // it.
        body.gravityScale = gravityScale;
        body.bodyType = type;
        return body;
    }
    // Follows the pointer unchecked, so it is for objects made by Box(), which carry both a log
    // and a collider.
    static ContactLog& Log(GameObject& o) { return *o.GetComponent<ContactLog>(); }
    static BoxCollider2D& Collider(GameObject& o) { return *o.GetComponent<BoxCollider2D>(); }

    // Runs frames until `count` more physics steps have run.
    void Steps(int count) {
        // Sixty frames hold fifty steps, so some frames run none; counting steps keeps the
        // expected number of Stay events exact.
        const int target = counter_->steps + count;
        while (counter_->steps < target) Frames(1);
    }
    // A tool dropped onto a spot by code, after it has been seen somewhere else first.
    void PlaceByCode(GameObject& o, Vec2 at) {
        // This step shows the object to the physics at its old place, so the new position counts
        // as a move and not as the first placing.
        Steps(1);
        o.transform().SetPosition(at);
    }

private:
    StepCounter* counter_ = nullptr;
};

TEST_F(Physics, TriggerStayComesOncePerStepAndStopsAfterTheExit) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    GameObject& tool = Box("tool", {5, 0});
    Body(tool);
    // Two boxes of width 1 overlap when their centres are 0.2 apart; at 5 they are far from
    // touching.
    PlaceByCode(tool, {0.2f, 0});
    Steps(1);
    // The step that begins a contact sends Enter alone; Stay starts with the step after it.
    EXPECT_EQ(Log(tool).Take(), Events{"TriggerEnter zone"});
    EXPECT_EQ(Log(zone).Take(), Events{"TriggerEnter tool"});

    Steps(10);
    // Round brackets on purpose: this builds ten copies of the line, one for each step.
    EXPECT_EQ(Log(tool).Take(), Events(10, "TriggerStay zone"));
    EXPECT_EQ(Log(zone).Take(), Events(10, "TriggerStay tool"));

    tool.transform().SetPosition(Vec3{5, 0});
    Steps(1);
    // The step that ends the contact sends Exit in place of a Stay.
    EXPECT_EQ(Log(tool).Take(), Events{"TriggerExit zone"});
    EXPECT_EQ(Log(zone).Take(), Events{"TriggerExit tool"});
    Steps(10);
    EXPECT_TRUE(Log(tool).events.empty());
    EXPECT_TRUE(Log(zone).events.empty());
}

TEST_F(Physics, ContactsReachHooksThatAreHiddenOrInherited) {
    Box("zone", {0, 0}, {1, 1}, true);
    GameObject& tool = Box("tool", {5, 0});
    Body(tool);
    auto& hidden = tool.AddComponent<PrivateListener>();
    // A second log on the same object next to the one from Box(); each component hears the event
    // for itself.
    auto& inherited = tool.AddComponent<InheritedListener>();
    PlaceByCode(tool, {0.2f, 0});
    Steps(1);
    EXPECT_EQ(hidden.enters, 1);
    EXPECT_EQ(inherited.Take(), Events{"TriggerEnter zone"});
}

TEST_F(Physics, StayEventsFollowThePhysicsStepsNotTheFrames) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    Body(Box("tool", {0, 0}));
    // The boxes overlap from the beginning, so this step takes up the Enter and leaves only Stay
    // events to count.
    Steps(1);
    Log(zone).Take();
    Frames(60);  // one second of frames is fifty steps of 0.02 s
    EXPECT_EQ(Log(zone).Count("TriggerStay tool"), 50);
}

class NotSimulated : public Physics, public testing::WithParamInterface<bool> {};

TEST_P(NotSimulated, BodyTakesPartInNoContactUntilSwitchedOn) {
    const bool trigger = GetParam();
    const std::string kind = trigger ? "Trigger" : "Collision";
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, trigger);
    GameObject& tool = Box("tool", {5, 0});
    Rigidbody2D& body = Body(tool);
    // Set before the first step, so the physics has not yet seen this body taking part.
    body.simulated = false;
    PlaceByCode(tool, {0.2f, 0});
    Steps(20);
    EXPECT_TRUE(Log(tool).events.empty());
    EXPECT_TRUE(Log(zone).events.empty());
    // Both boxes cover the point, but only the zone's collider is found.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), std::vector<Collider2D*>{&Collider(zone)})
        << "queries do not find it either";

    body.simulated = true;
    // The tool already lies on the zone, so switching on is enough: the first step enters, the
    // second stays.
    Steps(2);
    EXPECT_EQ(Log(zone).Take(), (Events{kind + "Enter tool", kind + "Stay tool"}));

    body.simulated = false;
    Steps(1);
    EXPECT_EQ(Log(zone).Take(), Events{kind + "Exit tool"});
    // The tool's log was not emptied in between, so it holds the whole contact. It hears the Exit
    // too, although its body no longer takes part.
    EXPECT_EQ(Log(tool).Take(), (Events{kind + "Enter zone", kind + "Stay zone", kind + "Exit zone"}));
    Steps(10);
    EXPECT_TRUE(Log(tool).events.empty());
    EXPECT_TRUE(Log(zone).events.empty());
}

INSTANTIATE_TEST_SUITE_P(TriggerAndSolid, NotSimulated, testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

TEST_F(Physics, GravityScaleScalesTheFall) {
    const std::vector<float> scales{0, 0.5f, 1, 2};
    std::vector<GameObject*> drops;
    for (size_t i = 0; i < scales.size(); ++i) {
        drops.push_back(&Make("drop" + std::to_string(i)));
        // Three units apart with boxes of width 1, so the falling bodies cannot touch each other.
        drops.back()->transform().SetPosition(Vec3{3.0f * static_cast<float>(i), 0});
        drops.back()->AddComponent<BoxCollider2D>();
        Body(*drops.back(), scales[i]);
    }
    // 25 steps of 0.02 s are half a second of falling.
    Steps(25);
    auto fall = [&](size_t i) { return -drops[i]->transform().position().y; };
    // Guards the comparison below: if nothing fell at all, every drop would agree with a multiple
    // of zero.
    ASSERT_GT(fall(2), 0.5f);
    for (size_t i = 0; i < scales.size(); ++i) {
        // The drop at scale 1 is the measure, so the test needs no value for gravity: scale 0.5
        // must fall half as far and scale 2 twice as far.
        EXPECT_NEAR(fall(i), scales[i] * fall(2), 1e-4f) << "gravity scale " << scales[i];
        EXPECT_EQ(drops[i]->transform().position().x, 3.0f * static_cast<float>(i)) << "straight down";
    }
}

struct MovingCase {
    const char* name;
    bool tweenTheWall;  // else a script moves the body every frame
    bool trigger;
};

class MovedByCode : public Physics, public testing::WithParamInterface<MovingCase> {};

TEST_P(MovedByCode, DynamicBodyAndStaticColliderMeet) {
    // Either way the boxes meet within the second. The wall's near side is at 2.5 and the tool
    // reaches 0.25 ahead of its centre, so a script moving 0.05 a frame touches at x 2.25, after
    // 45 of 60 frames.
    const MovingCase& c = GetParam();
    GameObject& wall = Box("wall", {3, 0}, {1, 1}, c.trigger);
    GameObject& tool = Box("tool", {0, 0}, {0.5f, 0.5f});
    Rigidbody2D& body = Body(tool);
    if (c.tweenTheWall)
        engine::Tweens::Move(wall.transform(), {0, 0, 0}, 0.5f);
    else
        tool.AddComponent<Mover>().perFrame = {0.05f, 0, 0};
    Seconds(1);
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    ASSERT_FALSE(Log(tool).events.empty());
    // Looks at the first event only, as the number of Stay events after it depends on when the two
    // met.
    EXPECT_EQ(Log(tool).events.front(), kind + "Enter wall");
    EXPECT_EQ(Log(wall).events.front(), kind + "Enter tool");
    // Trigger hooks receive a collider and no Collision2D, so there is nothing more to compare.
    if (c.trigger) return;
    // Seen from the tool: gameObject, collider, transform and rigidbody belong to the other side,
    // and otherCollider is the tool's own.
    const Collision2D& heard = Log(tool).lastCollision;
    EXPECT_EQ(heard.gameObject, &wall);
    EXPECT_EQ(heard.collider, &Collider(wall));
    EXPECT_EQ(heard.transform, &wall.transform());
    EXPECT_EQ(heard.otherCollider, &Collider(tool));
    // The wall has no body, so its side gives null, while the wall's own log must name the tool's
    // body.
    EXPECT_EQ(heard.rigidbody, nullptr);
    EXPECT_EQ(Log(wall).lastCollision.rigidbody, &body);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedByCode,
                         testing::Values(MovingCase{"ScriptMovesBodyIntoWall", false, false},
                                         MovingCase{"ScriptMovesBodyIntoTrigger", false, true},
                                         MovingCase{"TweenMovesWallOntoBody", true, false},
                                         MovingCase{"TweenMovesTriggerOntoBody", true, true}),
                         [](const auto& info) { return info.param.name; });

struct EndingCase {
    const char* name;
    bool trigger;
    // A plain function pointer, so the ways of ending a contact are free functions that receive
    // all they need as arguments.
    void (*end)(GameObject& tool, GameObject& zone);
    bool toolHearsExit;  // its components are still active
};

class EndingContact : public Physics, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingContact, SendsExitEventsAndNothingAfter) {
    const EndingCase& c = GetParam();
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, c.trigger);
    GameObject& tool = Box("tool", {5, 0});
    Body(tool);
    PlaceByCode(tool, {0.2f, 0});
    // One step for Enter and one for Stay; the contact is well under way when it is ended.
    Steps(2);
    Log(tool).Take();
    Log(zone).Take();

    c.end(tool, zone);
    Steps(1);
    EXPECT_EQ(Log(zone).Take(), Events{kind + "Exit tool"});
    // An object switched off gets no Exit itself, but the zone, which is still active, must hear
    // it in each case.
    EXPECT_EQ(Log(tool).Take(), c.toolHearsExit ? Events{kind + "Exit zone"} : Events{});
    Steps(10);
    EXPECT_TRUE(Log(tool).events.empty());
    EXPECT_TRUE(Log(zone).events.empty());
}

// The three ways of ending a contact share one signature; the zone is left unnamed because none of
// them uses it.
void DisableToolCollider(GameObject& tool, GameObject&) { tool.GetComponent<BoxCollider2D>()->SetEnabled(false); }
void StopToolSimulation(GameObject& tool, GameObject&) { tool.GetComponent<Rigidbody2D>()->simulated = false; }
void DeactivateTool(GameObject& tool, GameObject&) { tool.SetActive(false); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EndingContact,
    testing::Values(EndingCase{"TriggerColliderDisabled", true, DisableToolCollider, true},
                    EndingCase{"SolidColliderDisabled", false, DisableToolCollider, true},
                    EndingCase{"TriggerSimulationOff", true, StopToolSimulation, true},
                    EndingCase{"SolidSimulationOff", false, StopToolSimulation, true},
                    EndingCase{"TriggerObjectDeactivated", true, DeactivateTool, false},
                    EndingCase{"SolidObjectDeactivated", false, DeactivateTool, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Physics, ContactOfADestroyedObjectEndsWithoutEvents) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    Body(Box("tool", {0, 0}));
    Steps(2);
    Log(zone).Take();
    // The tool was made inline without keeping a reference, so it is looked up by name.
    GameObject::Destroy(GameObject::Find("tool"));
    Frames(1);  // gone at the end of this frame
    // Whatever came during the frame of the destruction is dropped unchecked; the promise is
    // silence afterwards.
    Log(zone).Take();
    Steps(5);
    EXPECT_TRUE(Log(zone).events.empty());
}

TEST_F(Physics, OneOfSeveralContactsEndsAndTheOthersGoOnInTheirOrder) {
    GameObject& zone = Box("zone", {0, 0}, {4, 4}, true);
    std::vector<GameObject*> tools;
    for (int i = 0; i < 4; ++i) {
        // Centres at -0.75, -0.25, 0.25 and 0.75 with a width of 0.2, so the tools lie inside the
        // zone without touching one another.
        tools.push_back(&Box("tool" + std::to_string(i), {0.5f * static_cast<float>(i) - 0.75f, 0}, {0.2f, 0.2f}));
        Body(*tools.back());
    }
    Steps(2);
    Log(zone).Take();
    Steps(1);
    // The order is read from a real step instead of being assumed; what counts is that it stays
    // the same.
    const Events before = Log(zone).Take();
    ASSERT_EQ(before.size(), 4u);
    tools[2]->transform().SetPosition(Vec3{10, 0});
    Steps(1);
    // The Exit comes ahead of the remaining Stay events, which keep their order without tool2.
    Events expected{"TriggerExit tool2"};
    for (const std::string& stay : before)
        if (stay != "TriggerStay tool2") expected.push_back(stay);
    EXPECT_EQ(Log(zone).Take(), expected);
}

TEST_F(Physics, ColliderOfADestroyedBodyStaysWhereItIs) {
    Box("floor", {0, -3}, {10, 1});
    GameObject& strip = Make("strip");
    Rigidbody2D& body = Body(strip);
    // The piece has a collider but no body of its own, so it rides on the strip's until that is
    // destroyed.
    GameObject& piece = Box("piece", {2, 0}, {1, 1}, false, &strip);
    Steps(1);
    engine::Component::Destroy(&body);
    // The body goes at the end of this frame, and the collider has to be somewhere in the world
    // without it.
    Frames(1);
    EXPECT_EQ(Collider(piece).attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0.1f}), &Collider(piece)) << "on a static body of its own now";
    GameObject& falling = Box("falling", {2, 3});
    Body(falling, 1);
    Seconds(2);
    // Piece top at 0.5 plus half the falling box's height of 0.5 makes 1.
    EXPECT_NEAR(falling.transform().position().y, 1, 0.02f) << "it rests on the piece's top at 0.5";
    EXPECT_EQ(Log(falling).Count("CollisionEnter piece"), 1);
}

TEST_F(Physics, ToolHeldOnItsTargetIsNotPushedAway) {
    Box("patient", {0, 0}, {2, 2});
    GameObject& tool = Box("tool", {-3, 0});
    Body(tool);
    auto& drag = tool.AddComponent<Mover>();
    // The patient's left side is at -1 and the tool is 0.5 wide from its centre, so they touch at
    // x -1.5, half-way through the drag.
    drag.perFrame = {0.05f, 0, 0};
    Seconds(1);  // dragged 3 units: deep into the patient
    drag.SetEnabled(false);  // the sub-task holds the tool where it is
    const Vec3 held = tool.transform().position();
    // Makes sure the tool really ended up inside the patient and was not carried on through it.
    ASSERT_LT(held.x, 0.5f);
    Seconds(3);
    // An exact comparison: even a small push out of the overlap would show.
    EXPECT_EQ(tool.transform().position(), held);
    EXPECT_EQ(Log(tool).Count("CollisionEnter patient"), 1);
    EXPECT_EQ(Log(tool).Count("CollisionExit patient"), 0);
    // Three seconds hold 150 steps, so more than 100 Stay events show that the contact went on
    // without a break.
    EXPECT_GT(Log(tool).Count("CollisionStay patient"), 100);
}

TEST_F(Physics, SolidContactsStillStopFreeBodies) {
    Box("floor", {0, -2}, {10, 1});
    GameObject& crate = Box("crate", {0, 0}, {0.5f, 0.5f});
    Body(crate, 1);
    Seconds(2);
    // Floor top at -1.5 plus half the crate's height of 0.25 makes -1.25.
    EXPECT_NEAR(crate.transform().position().y, -1.25f, 0.02f) << "rests on the floor's top at -1.5";
    EXPECT_EQ(Log(crate).Count("CollisionEnter floor"), 1);
}

TEST_F(Physics, ChildColliderRidesOnItsParentsBody) {
    Box("floor", {0, -3}, {10, 1});
    GameObject& strip = Make("strip");
    Rigidbody2D& body = Body(strip, 1);
    GameObject& piece = Box("piece", {0, 0}, {1, 1}, false, &strip);
    piece.transform().SetLocalPosition({2, 0, 0});
    // Asked before any step has run, so the link to the parent's body must not wait for the
    // physics.
    EXPECT_EQ(Collider(piece).attachedRigidbody(), &body);
    Seconds(2);
    // The body belongs to the strip, so the strip falls until the child's box, 0.5 below its
    // centre, meets the floor at -2.5.
    EXPECT_NEAR(piece.transform().position().y, -2, 0.02f) << "the child's box rests on the floor's top at -2.5";
    EXPECT_EQ(piece.transform().position().x, 2);
    EXPECT_EQ(Log(piece).Count("CollisionEnter floor"), 1);
    // The collision names the child's collider although the body sits on the parent.
    EXPECT_EQ(Log(piece).lastCollision.otherCollider, &Collider(piece));
}

// A collider rides on the body of its object or its nearest parent; the tree changes in each
// case after the physics has seen it once. Every body but the one expected is then switched off,
// so the collider still meets the zone only if it went over to the expected body (or to none).
struct BodyTree {
    GameObject& far;    // with a body
    GameObject& near;   // under far, without one
    GameObject& piece;  // under near, with the collider
    GameObject& other;  // another root with a body
};

struct BodyChange {
    const char* name;
    std::function<void(const BodyTree&)> change;
    // Compared with the name of the body's object, so it must match one of the names used in the
    // test below.
    const char* rider;  // the object whose body carries the piece afterwards, or "" for none
};

class RidesOn : public Physics, public testing::WithParamInterface<BodyChange> {};

TEST_P(RidesOn, TheBodyOfItsNearestParentAfterTheTreeChanges) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    // The zone brings a dynamic body of its own, so the meeting does not depend on the piece still
    // having one.
    Body(zone);
    GameObject& far = Make("far");
    Body(far);
    GameObject& near = Make("near", &far);
    GameObject& piece = Box("piece", {0, 0}, {0.5f, 0.5f}, true, &near);
    GameObject& other = Make("other");
    Body(other);
    // The collider is now settled on far's body, so the change has something to move it away from.
    Steps(1);
    ASSERT_EQ(Collider(piece).attachedRigidbody(), far.GetComponent<Rigidbody2D>());

    GetParam().change({far, near, piece, other});
    // A destroyed body is gone only at the end of a frame, so the answer is asked after one.
    Frames(1);
    const std::string rider = GetParam().rider;
    Rigidbody2D* body = Collider(piece).attachedRigidbody();
    EXPECT_EQ(body ? body->name() : "", rider);
    // Depending on the case near or piece may have gained a body, so all four objects are looked
    // through. If no rider is expected, every body here goes off.
    for (GameObject* o : {&far, &near, &piece, &other})
        if (auto* b = o->GetComponent<Rigidbody2D>()) b->simulated = o->name() == rider;
    Steps(2);
    const Events heard = Log(zone).Take();
    // Looks at the last event only, because the contact may have ended and begun again on the way
    // to the new body. After two steps it must have reached Stay.
    EXPECT_EQ(heard.empty() ? "" : heard.back(), "TriggerStay piece") << "the piece is in the world on its new body";
}

// Without gravity, so the new body does not carry the piece out of the zone during the steps.
void AddBody(GameObject& o) { o.AddComponent<Rigidbody2D>().gravityScale = 0; }
void DestroyBody(GameObject& o) { engine::Component::Destroy(o.GetComponent<Rigidbody2D>()); }

INSTANTIATE_TEST_SUITE_P(
    Changes, RidesOn,
    testing::Values(
        BodyChange{"BodyAddedToItsObject", [](const BodyTree& t) { AddBody(t.piece); }, "piece"},
        BodyChange{"BodyAddedToItsParent", [](const BodyTree& t) { AddBody(t.near); }, "near"},
        BodyChange{"BodyRemoved", [](const BodyTree& t) { DestroyBody(t.far); }, ""},
        BodyChange{"BodyReplaced",
                   [](const BodyTree& t) {
                       // The old body is still there when the new one is added, as destruction
                       // waits for the end of the frame.
                       DestroyBody(t.far);
                       AddBody(t.near);
                   },
                   "near"},
        BodyChange{"NearerBodyRemoved",
                   [](const BodyTree& t) {
                       // Added and doomed in the same frame, so near's body must not keep the
                       // piece: it goes back to far's.
                       AddBody(t.near);
                       DestroyBody(t.near);
                   },
                   "far"},
        BodyChange{"ColliderReparented", [](const BodyTree& t) { t.piece.SetParent(&t.other); }, "other"},
        BodyChange{"ParentReparented", [](const BodyTree& t) { t.near.SetParent(&t.other); }, "other"},
        BodyChange{"ColliderMovedToTheRoot", [](const BodyTree& t) { t.piece.SetParent(nullptr); }, ""},
        BodyChange{"BodyAddedWhileTheColliderWasDisabled",
                   [](const BodyTree& t) {
                       // While it is off, the collider misses the arrival of the new body and has
                       // to find it when it is switched on again.
                       t.piece.GetComponent<BoxCollider2D>()->SetEnabled(false);
                       AddBody(t.near);
                       t.piece.GetComponent<BoxCollider2D>()->SetEnabled(true);
                   },
                   "near"},
        BodyChange{"ReparentedWhileInactive",
                   [](const BodyTree& t) {
                       // The branch moves while it is inactive, so the new body must be looked up
                       // when it comes back on.
                       t.near.SetActive(false);
                       t.near.SetParent(&t.other);
                       t.near.SetActive(true);
                   },
                   "other"},
        BodyChange{"BodysObjectSwitchedOffAndOn",
                   [](const BodyTree& t) {
                       // The body goes off and on within one frame; the piece must end up riding
                       // on it as before.
                       t.far.SetActive(false);
                       t.far.SetActive(true);
                   },
                   "far"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, BodyPlacedByCodeStaysThereForThatStepAndKeepsItsVelocity) {
    GameObject& bullet = Box("bullet", {0, 0}, {0.1f, 0.1f});
    Rigidbody2D& body = Body(bullet);
    PlaceByCode(bullet, {1, -2});
    // A force of 1000 over one step of 0.02 s gives a mass of 1 a speed of 20.
    body.AddForce({0, 1000});
    Steps(1);
    // The step that takes over the placed position does not move the body, although the push
    // already shows in its velocity.
    EXPECT_EQ(bullet.transform().position(), Vec3(1, -2));
    EXPECT_FLOAT_EQ(body.velocity().y, 20);
    Steps(1);
    // From the next step on it moves: 20 * 0.02 = 0.4, so from -2 to -1.6.
    EXPECT_NEAR(bullet.transform().position().y, -2 + 20 * 0.02f, 1e-4f);
}

struct MotionCase {
    RigidbodyType2D type;
    // 25 steps of 0.02 s at speed 2 cover 1 unit; a static body ignores its velocity and stays at
    // 0.
    float xAfterHalfASecond;
};

class SimulatedMotion : public Physics, public testing::WithParamInterface<MotionCase> {};

TEST_P(SimulatedMotion, WritesBackIntoTheObjectOfMovingBodies) {
    GameObject& piece = Box("piece", {0, 0});
    Rigidbody2D& body = Body(piece, 0, GetParam().type);
    body.SetVelocity({2, 0});
    Steps(25);
    EXPECT_NEAR(piece.transform().position().x, GetParam().xAfterHalfASecond, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatedMotion,
                         testing::Values(MotionCase{RigidbodyType2D::Dynamic, 1},
                                         MotionCase{RigidbodyType2D::Kinematic, 1},
                                         MotionCase{RigidbodyType2D::Static, 0}));

struct PushCase {
    ForceMode2D mode;
    float push;
    float mass;
    float velocity;  // after one step
};

class Pushes : public Physics, public testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ChangeVelocityByMode) {
    const PushCase& c = GetParam();
    GameObject& ball = Box("ball", {0, 0}, {0.2f, 0.2f});
    Rigidbody2D& body = Body(ball);
    // Set after the component was added and before the first step, so the push must already reckon
    // with this mass.
    body.mass = c.mass;
    body.AddForce({c.push, 0}, c.mode);
    Steps(1);
    // A Force acts for the length of one step: 1000 * 0.02 / 4 = 5. An Impulse counts in full at
    // once: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(body.velocity().x, c.velocity);
    Steps(3);
    EXPECT_FLOAT_EQ(body.velocity().x, c.velocity) << "a push acts once";
}

INSTANTIATE_TEST_SUITE_P(Cases, Pushes,
                         testing::Values(PushCase{ForceMode2D::Force, 1000, 1, 20},
                                         PushCase{ForceMode2D::Force, 1000, 4, 5},
                                         PushCase{ForceMode2D::Impulse, 3, 1, 3},
                                         PushCase{ForceMode2D::Impulse, 3, 2, 1.5f}));

struct ConstraintCase {
    RigidbodyConstraints2D constraints;
    // What is expected to change: the position along x and y, and the rotation.
    bool xMoves, yMoves, turns;
};

class Constraints : public Physics, public testing::WithParamInterface<ConstraintCase> {};

TEST_P(Constraints, FreezeWhatTheyName) {
    const ConstraintCase& c = GetParam();
    GameObject& strip = Box("strip", {0, 0});
    Rigidbody2D& body = Body(strip, 1);
    body.constraints = c.constraints;
    Steps(1);
    // Sideways speed and spin are given by hand, and movement along y comes from gravity, so all
    // three are pushed in each case.
    body.SetVelocity({2, 0});
    body.SetAngularVelocity(90);
    Steps(10);
    const Vec3 p = strip.transform().position();
    // Compared with exactly 0, the starting value, so something frozen may not even creep.
    EXPECT_EQ(p.x != 0, c.xMoves);
    EXPECT_EQ(p.y != 0, c.yMoves);
    EXPECT_EQ(strip.transform().rotation() != 0, c.turns);

    body.constraints = RigidbodyConstraints2D::None;  // the cut strip is let go
    // Constraints are changed on a body already in motion or at rest, and must take effect without
    // adding it anew.
    Steps(5);
    // Holds in each case: a strip that was frozen along y starts to fall, and one that was already
    // falling goes on.
    EXPECT_LT(strip.transform().position().y, p.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Constraints,
                         testing::Values(ConstraintCase{RigidbodyConstraints2D::None, true, true, true},
                                         ConstraintCase{RigidbodyConstraints2D::FreezePositionX, false, true, true},
                                         ConstraintCase{RigidbodyConstraints2D::FreezePositionY, true, false, true},
                                         ConstraintCase{RigidbodyConstraints2D::FreezePosition, false, false, true},
                                         ConstraintCase{RigidbodyConstraints2D::FreezeRotation, true, true, false},
                                         ConstraintCase{RigidbodyConstraints2D::FreezeAll, false, false, false}));

struct PointCase {
    const char* name;
    // Turns the canvas, which takes the box and its offset round with it.
    float parentDegrees;
    Vec2 point;
    bool inside;
};

class ScaledCollider : public Physics, public testing::WithParamInterface<PointCase> {};

// A canvas-like parent at (1, 1) scaled by 0.01 holds a 50 x 20 box at (100, 0) lifted by an
// offset of 10: in the world the box is 0.5 x 0.2 around (2, 1.1) unrotated.
TEST_P(ScaledCollider, CoversItsWorldBox) {
    const PointCase& c = GetParam();
    GameObject& canvas = Make("canvas");
    canvas.transform().SetPosition(Vec3{1, 1});
    canvas.transform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.transform().SetLocalRotation(c.parentDegrees);
    GameObject& piece = Box("piece", {0, 0}, {50, 20}, false, &canvas);
    // Replaces the world position from Box() with a local one. With the offset the centre is
    // (100,10), scaled to (1,0.1) and moved by (1,1) to (2,1.1).
    piece.transform().SetLocalPosition({100, 0, 0});
    Collider(piece).offset = {0, 10};
    // No step has run; the query alone must bring scale, rotation and offset up to date.
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == &Collider(piece), c.inside);
}

// Points just inside and just outside the sides at x 2.25 and y 1.2. At y 0.98 a box without its
// offset, reaching from 0.9 to 1.1, would be hit, while the right one begins at 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, ScaledCollider,
                         testing::Values(PointCase{"Centre", 0, {2, 1.1f}, true},
                                         PointCase{"InsideRight", 0, {2.24f, 1.1f}, true},
                                         PointCase{"PastRight", 0, {2.26f, 1.1f}, false},
                                         PointCase{"InsideTop", 0, {2, 1.19f}, true},
                                         PointCase{"PastTop", 0, {2, 1.21f}, false},
                                         PointCase{"InsideBottom", 0, {2, 1.02f}, true},
                                         PointCase{"WithoutOffset", 0, {2, 0.98f}, false},
                                         // Turned a quarter: around (0.9, 2) and 0.2 wide, 0.5 tall.
                                         PointCase{"TurnedCentre", 90, {0.9f, 2}, true},
                                         PointCase{"TurnedTall", 90, {0.9f, 2.24f}, true},
                                         PointCase{"TurnedNarrow", 90, {1.05f, 2}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Physics, ColliderFollowsItsObjectBeforeTheNextQuery) {
    GameObject& canvas = Make("canvas");
    GameObject& germ = Box("germ", {0, 0}, {1, 1}, false, &canvas);
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), &Collider(germ));
    // Only the parent moves and no step runs in between, so the query itself must notice a change
    // further up the tree.
    canvas.transform().SetPosition(Vec3{0, -3});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -3}), &Collider(germ));
    canvas.transform().SetLocalScale({3, 3, 1});
    // Scaled by 3 the box reaches 1.5 to each side, so 1.4 lies inside now and would have been
    // outside at the old width.
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, -3}), &Collider(germ));
}

// A 1 x 1 box at (1, 0) under two plain parents, seen once by the physics before each change.
struct Reshape {
    // First half of the test's name; the second says whether the piece has a body.
    const char* name;
    // Receives all three levels of the tree, and each case changes the one it is about.
    std::function<void(GameObject& grand, GameObject& parent, GameObject& piece)> change;
    Vec2 nowInside;  // a point outside the box before the change
};

class FollowsChanges : public Physics, public testing::WithParamInterface<std::tuple<Reshape, bool>> {};

TEST_P(FollowsChanges, ColliderCoversItsNewWorldBoxAtTheNextStep) {
    // Each change runs twice, with and without a body on the piece, since a collider with a body
    // could be kept up to date in a different way from one without.
    const auto& [c, onABody] = GetParam();
    GameObject& grand = Make("grand");
    // Set once where it is, so that the moves below are not the first sets the tree has seen.
    grand.transform().SetLocalPosition({0, 0, 0});
    GameObject& parent = Make("parent", &grand);
    GameObject& piece = Box("piece", {1, 0}, {1, 1}, false, &parent);
    if (onABody) Body(piece);
    Steps(1);
    ASSERT_EQ(Physics2D::OverlapPoint({1, 0}), &Collider(piece));
    // Proves that the point starts outside; otherwise a collider that did not follow at all could
    // pass.
    ASSERT_EQ(Physics2D::OverlapPoint(c.nowInside), nullptr);
    c.change(grand, parent, piece);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(c.nowInside), &Collider(piece));
}

// Examples: scaling the grandparent by 2 puts the centre at 2 and the sides at 1 and 3, so 2.9 is
// inside. A width of 4 around 1 reaches from -1 to 3, and a quarter turn takes (1,0) to (0,1).
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowsChanges,
    testing::Combine(
        testing::Values(
            Reshape{"GrandparentMoved", [](auto& grand, auto&, auto&) { grand.transform().SetLocalPosition({3, 0, 0}); },
                    {4, 0}},
            Reshape{"ParentTurned", [](auto&, auto& parent, auto&) { parent.transform().SetLocalRotation(90); }, {0, 1}},
            Reshape{"GrandparentScaled", [](auto& grand, auto&, auto&) { grand.transform().SetLocalScale({2, 2, 1}); },
                    {2.9f, 0}},
            Reshape{"PlacedInTheWorld", [](auto&, auto&, auto& piece) { piece.transform().SetPosition({0, -2, 0}); },
                    {0, -2}},
            Reshape{"SizeChanged", [](GameObject&, GameObject&, GameObject& piece) { piece.GetComponent<BoxCollider2D>()->size = {4, 1}; }, {2.9f, 0}},
            Reshape{"OffsetChanged", [](GameObject&, GameObject&, GameObject& piece) { piece.GetComponent<BoxCollider2D>()->offset = {0, 2}; }, {1, 2}},
            Reshape{"ReparentedKeepingItsLocalPlace",
                    [](auto&, auto&, auto& piece) {
                        // Created directly, because these functions stand outside the fixture and
                        // cannot use its Make().
                        GameObject& other = GameObject::Create("other");
                        other.transform().SetPosition({5, 5, 0});
                        // The local place (1,0) is kept, so under a parent at (5,5) the piece
                        // lands at (6,5).
                        piece.SetParent(&other, false);
                    },
                    {6, 5}},
            Reshape{"NewParentMovedOnceThePhysicsSawItThere",
                    [](auto&, auto&, auto& piece) {
                        GameObject& other = GameObject::Create("other");
                        // The parent changes first and moves later, with a query in between, so
                        // the collider must follow a parent it did not have at the start.
                        piece.SetParent(&other, false);
                        (void)Physics2D::OverlapPoint({0, 0});  // brings the physics up to date
                        other.transform().SetPosition({5, 5, 0});
                    },
                    {6, 5}}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "OnABody" : "Alone");
    });

TEST_F(Physics, ResizingATouchingColliderKeepsTheContact) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    GameObject& tool = Box("tool", {0, 0});
    Body(tool);
    Steps(2);
    Log(zone).Take();
    // 0.3 s of growing lies within the 20 steps, which are 0.4 s, so the size changes again and
    // again while the boxes touch.
    engine::Tweens::Scale(tool.transform(), 1.5f, 0.3f);
    Steps(20);
    // Nothing but Stay: replacing the shape must not show as an Exit followed by a new Enter.
    EXPECT_EQ(Log(zone).Take(), Events(20, "TriggerStay tool"));
}

// A pop-up that grows in from scale 0 with its pieces inside it.
TEST_F(Physics, BodiesUnderAParentScaledToNothingKeepTheirPlaceAndTouchNothing) {
    GameObject& popup = Make("popup");
    popup.transform().SetLocalScale({0, 0, 1});
    GameObject& falling = Box("falling", {0, 0}, {1, 1}, false, &popup);
    // Set after Box(), because a world position cannot say where a child belongs under a parent of
    // scale 0.
    falling.transform().SetLocalPosition({-2, 1, 0});
    Body(falling, 1);
    GameObject& piece = Box("piece", {0, 0}, {1, 1}, false, &popup);
    piece.transform().SetLocalPosition({2, 1, 0});
    Body(piece);
    GameObject& place = Box("place", {0, 0}, {1, 1}, true, &popup);
    place.transform().SetLocalPosition({2, -1, 0});
    Steps(20);
    // The local position is compared exactly. Under scale 0 every local place falls on the same
    // world point, so one worked out from the world position would be lost.
    EXPECT_EQ(falling.transform().localPosition(), Vec3(-2, 1, 0)) << "gravity does not pull it out of its place";
    EXPECT_EQ(piece.transform().localPosition(), Vec3(2, 1, 0)) << "nothing pushes it out of its place";
    EXPECT_TRUE(Log(piece).events.empty()) << "squeezed into one point, the boxes still do not touch";
    EXPECT_TRUE(Log(place).events.empty());
    // All three boxes are squeezed into this point, and the query still finds none of them.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    popup.transform().SetLocalScale({1, 1, 1});
    Steps(5);
    EXPECT_EQ(piece.transform().localPosition(), Vec3(2, 1, 0));
    // The piece reaches down to y 0.5 and the place up to -0.5, which leaves a gap of 1.
    EXPECT_TRUE(Log(piece).events.empty()) << "grown in, the piece is a unit away from the place";
    EXPECT_LT(falling.transform().localPosition().y, 1) << "grown in, it falls";
}

TEST_F(Physics, ScalingToNothingEndsAContactAndGrowingBackBeginsAFreshOne) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    GameObject& tool = Box("tool", {0, 0});
    Body(tool);
    Steps(2);
    Log(zone).Take();
    // One axis at 0 is enough to leave the box without an area.
    tool.transform().SetLocalScale({0, 1, 1});
    Steps(3);
    EXPECT_EQ(Log(zone).Take(), Events{"TriggerExit tool"});
    // The tool's log was not emptied after the first two steps, so it shows the contact from
    // beginning to end.
    EXPECT_EQ(Log(tool).Take(), (Events{"TriggerEnter zone", "TriggerStay zone", "TriggerExit zone"}));
    tool.transform().SetLocalScale({1, 1, 1});
    Steps(1);
    // Growing back counts as a new contact: Enter comes first, not a Stay that continues the old
    // one.
    EXPECT_EQ(Log(zone).Take(), Events{"TriggerEnter tool"});
}

// A pop-up's pieces on a layer of their own pass over what lies under them.
TEST_F(Physics, CollidersMeetOnlyCollidersOnTheirOwnLayer) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, true);
    GameObject& piece = Box("piece", {0, 0});
    Body(piece);
    // Set before the first step, so the piece has never met the zone, although the two lie on the
    // same spot.
    piece.SetLayer(5);
    GameObject& place = Box("place", {0, 0}, {1, 1}, true);
    place.SetLayer(5);
    Steps(3);
    EXPECT_TRUE(Log(zone).events.empty());
    EXPECT_EQ(Log(piece).Take(), (Events{"TriggerEnter place", "TriggerStay place", "TriggerStay place"}));

    zone.SetLayer(5);
    Steps(2);
    // Two steps bring the Enter without a Stay, so the contact begins at the second. The zone
    // hears nothing of `place`, which also overlaps it on this layer, as neither of them has a
    // body.
    EXPECT_EQ(Log(zone).Take(), (Events{"TriggerEnter piece"})) << "moved to the piece's layer, it meets it";
    Log(piece).Take();
    piece.SetLayer(0);
    Steps(1);
    EXPECT_EQ(Log(piece).Count("TriggerExit zone"), 1) << "moved off their layer, it parts from both";
    EXPECT_EQ(Log(piece).Count("TriggerExit place"), 1);
    EXPECT_EQ(Log(zone).Take(), Events{"TriggerExit piece"});
    // Zone, piece and place overlap at this point on two different layers, and all three are
    // found.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 3u) << "point queries see every layer";
}

TEST_F(Physics, OverlapPointAllListsTopmostFirst) {
    GameObject& a = Box("a", {0, 0});
    // A child of `a`, so it lies above its parent but below the later root `b`.
    GameObject& c = Box("c", {0, 0}, {1, 1}, false, &a);
    GameObject& b = Box("b", {0, 0}, {1, 1}, true);
    // This one and the next cover the point but must be missing from the list, one for its
    // disabled collider and one for its body that is not simulated.
    Box("off", {0, 0}).GetComponent<BoxCollider2D>()->SetEnabled(false);
    Body(Box("asleep", {0, 0})).simulated = false;
    Box("away", {4, 0});
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}),
              (std::vector<Collider2D*>{&Collider(b), &Collider(c), &Collider(a)}));
    // As the first root, b now lies under the others and moves from the front of the list to the
    // end.
    b.SetAsFirstSibling();
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}),
              (std::vector<Collider2D*>{&Collider(c), &Collider(a), &Collider(b)}));
    // The single query returns the one that the full list puts first.
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &Collider(c));
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);
}

TEST_F(Physics, SceneFilesSetBodiesAndCollidersByName) {
    const auto file = dataDir() / "PhysicsScene.json";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(file) << R"({"objects": [{"name": "strip", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "simulated": false, "gravityScale": 0.5,
         "mass": 2, "constraints": "FreezeAll"},
        {"type": "BoxCollider2D", "enabled": false, "isTrigger": true, "size": [2, 3], "offset": [1, 0]}]}]})";
    engine().LoadSceneNow(file.string());
    GameObject* strip = GameObject::Find("strip");
    // Stops the test here if the scene did not load, as the lines below follow the pointer.
    ASSERT_NE(strip, nullptr);
    const Rigidbody2D& body = *strip->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body.bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FALSE(body.simulated);
    EXPECT_EQ(body.gravityScale, 0.5f);
    EXPECT_EQ(body.mass, 2);
    EXPECT_EQ(body.constraints, RigidbodyConstraints2D::FreezeAll);
    const BoxCollider2D& box = *strip->GetComponent<BoxCollider2D>();
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.size, Vec2(2, 3));
    EXPECT_EQ(box.offset, Vec2(1, 0));
    // The link to the body on the same object holds although the collider is disabled and the body
    // not simulated.
    EXPECT_EQ(box.attachedRigidbody(), &body);
}

}  // namespace
