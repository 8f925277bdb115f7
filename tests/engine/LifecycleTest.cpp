/*
 * Runs small object trees through the engine frame by frame and compares the exact order of the
 * hooks their components receive. Recorder components append to one list shared by the whole file,
 * and a test empties it with Take() between actions, so each expectation covers just what happened
 * since the last one. Other tests check the tree itself: active flags, reparenting, sibling order,
 * and references to destroyed objects. The last part checks that engine systems may be added while
 * a phase is running.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "tests/support/EngineTest.h"

using engine::Component;
using engine::GameObject;

namespace {

// Shared by every Recorder in the process, so it outlives a single test and has to be cleared
// before the next one.
std::vector<std::string> calls;

// Writes every hook it gets into `calls`, prefixed with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) { calls.push_back(name() + "." + hook); }
};

// On destruction, leaves a note behind on its own object, as effects that clean up after themselves do.
class NoteOnDestroy : public Component {
public:
    void OnDestroy() override {
        // Four at a time, so the object gains components while it is being torn down; a loop over
        // them that cannot bear growth would break here.
        for (int i = 0; i < 4; ++i) gameObject().AddComponent<Recorder>();
    }
};

// Frame hooks it only inherits still run.
class InheritsItsHooks : public Recorder {};

// In its Update, switches `target` off (or on) and destroys `doomed`.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    bool switchOn = false;
    Component* doomed = nullptr;
    void Update() override {
        if (target) target->SetActive(switchOn);
        if (doomed) Component::Destroy(doomed);
        // Both are cleared after use, so a request acts in one frame and later Updates do nothing
        // until a test sets it again.
        target = nullptr;
        doomed = nullptr;
    }
};

class Lifecycle : public testing_support::EngineTest {
protected:
    // The base comes first because it prepares the engine; clearing afterwards also drops anything
    // logged during that set-up.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    // Returns what was logged and leaves the list empty, so a hook is never counted in two
    // expectations.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInThePromisedOrder) {
    GameObject& a = Make("a");
    a.AddComponent<Recorder>();
    // Both run inside AddComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    GameObject::Destroy(&a);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    // The frame in which the object is doomed still gives it Update and LateUpdate; the two ending
    // hooks follow after them.
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndDisabledComponentsGetNoFrames) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    parent.SetActive(false);
    // Added under an inactive parent, so even Awake is held back until the parent comes on.
    auto& recorder = child.AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"child.Awake", "child.OnEnable"}));
    EXPECT_TRUE(child.activeInHierarchy());

    // Switched off before its first frame, so Start is still owed and must come after the next
    // OnEnable, while Awake is not repeated.
    recorder.SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "a disabled component gets no Start and no frame calls";

    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"}));

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
    // Switching the parent off leaves the child's own flag alone; only the combined answer
    // changes.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

// Whether an object is active in the hierarchy is kept as flags and parents change, and always reads
// as its own flag and those of every object above it, in moves under inactive parents and back,
// switches of an object between inactive ones, and destruction of an inactive one's parent.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryFlagAndParentAbove) {
    GameObject& a = Make("a");
    GameObject& b = Make("b", &a);
    GameObject& c = Make("c", &b);
    GameObject& d = Make("d", &c);
    GameObject& other = Make("other");
    const std::vector<GameObject*> all{&a, &b, &c, &d, &other};
    // Works the answer out afresh by climbing the parents and compares it with the one the object
    // reports, for all five objects after each change.
    auto check = [&](const std::string& after) {
        for (GameObject* o : all) {
            bool climbed = true;
            for (GameObject* up = o; up; up = up->parent()) climbed = climbed && up->activeSelf();
            EXPECT_EQ(o->activeInHierarchy(), climbed) << o->name() << " after " << after;
        }
    };
    c.SetActive(false);
    check("c off");
    a.SetActive(false);
    check("a off");
    c.SetActive(true);
    check("c on under a that is off");
    other.SetActive(false);
    // b takes c and d along from one inactive parent to another. Their answer stays false here,
    // but from now on it must follow `other` and no longer `a`, which the two switches below bring
    // out.
    b.SetParent(&other);
    check("b under other that is off");
    a.SetActive(true);
    other.SetActive(true);
    check("both on");
    d.SetParent(nullptr);
    check("d a root");
    d.SetParent(&b);
    // Switched off under one parent and moved to another while off, so the new parent being active
    // must not turn b on.
    b.SetActive(false);
    b.SetParent(&a);
    check("b off, back under a");
    b.SetActive(true);
    check("b on");
    // No check() after this point: `all` still holds a pointer to `a`, which is gone after the
    // step.
    GameObject::Destroy(&a);
    engine().Step();
    EXPECT_TRUE(other.activeInHierarchy());
}

TEST_F(Lifecycle, HooksInheritedFromABaseRunToo) {
    Make("heir").AddComponent<InheritsItsHooks>();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"heir.Awake", "heir.OnEnable", "heir.Start", "heir.Update", "heir.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectSwitchedOnDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    auto& switcher = Make("switcher").AddComponent<Switcher>();
    // Made after the switcher, so its turn in the Update order would come later in the very frame
    // that switches it on.
    GameObject& late = Make("late");
    late.SetActive(false);
    late.AddComponent<Recorder>();
    Frames(1);
    switcher.target = &late;
    switcher.switchOn = true;
    Frames(1);
    // Counts single hooks instead of comparing the list, because Awake and OnEnable also fall into
    // this frame.
    const Calls first = Take();
    EXPECT_EQ(std::count(first.begin(), first.end(), "late.Update"), 0) << "no Update in the frame it came on";
    EXPECT_EQ(std::count(first.begin(), first.end(), "late.Start"), 0);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsSwitchedOffOrDestroyedEarlierInTheFrameGetNoFrameCalls) {
    auto& switcher = Make("switcher").AddComponent<Switcher>();
    GameObject& hidden = Make("hidden");
    hidden.AddComponent<Recorder>();
    GameObject& doomed = Make("doomed");
    auto& doomedRecorder = doomed.AddComponent<Recorder>();
    GameObject& kept = Make("kept");
    kept.AddComponent<Recorder>();
    // Gets the Start calls and the first frame out of the way, so the list below begins with the
    // switch.
    Frames(1);
    Take();
    switcher.target = &hidden;
    switcher.doomed = &doomedRecorder;
    Frames(2);
    // The switcher stands first in the hierarchy, so `hidden` goes off before its own Update and
    // logs just OnDisable. `doomed` still finishes that frame, and `kept` alone has a second one.
    EXPECT_EQ(Take(), (Calls{"hidden.OnDisable", "doomed.Update", "kept.Update", "doomed.LateUpdate", "kept.LateUpdate",
                             "doomed.OnDisable", "doomed.OnDestroy", "kept.Update", "kept.LateUpdate"}))
        << "destruction waits for the end of the frame; switching off is at once";
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPosition) {
    GameObject& a = Make("a");
    a.transform().SetLocalPosition({10, 0});
    a.transform().SetLocalRotation(90);
    a.transform().SetLocalScale({2, 2, 1});
    GameObject& b = Make("b");
    b.transform().SetLocalPosition({1, 1});
    b.SetParent(&a);
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-5);  // (1,1)-(10,0) rotated back by 90, halved
    EXPECT_NEAR(b.transform().localPosition().y, 4.5f, 1e-5);
    // The world rotation is kept as well, so b stays at 0 under a parent turned by 90.
    EXPECT_NEAR(b.transform().rotation(), 0, 1e-5);

    GameObject& c = Make("c");
    c.transform().SetLocalPosition({1, 1});
    c.SetParent(&a, false);
    // Local (1,1) doubled is (2,2), turned by 90 it is (-2,2), and moved by (10,0) it is (8,2).
    EXPECT_NEAR(c.transform().position().x, 8, 1e-5) << "without keeping, the local position stays";
}

TEST_F(Lifecycle, ChildrenByIndexNameTagAndSiblingOrder) {
    GameObject& root = Make("root");
    GameObject& first = Make("first", &root);
    GameObject& second = Make("second", &root);
    second.SetTag("dirt");
    Make("grand", &second);
    EXPECT_EQ(root.GetChild(0), &first);
    EXPECT_EQ(root.FindChild("second/grand")->Path(), "root/second/grand");
    EXPECT_EQ(root.FindChild("Second"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(GameObject::FindWithTag("dirt"), &second);
    first.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(1), &first);
    // With two children, moving the first to the end leaves `second` at 0 and puts `first` at 1.
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    second.SetActive(false);
    EXPECT_EQ(GameObject::Find("second"), nullptr) << "scene-wide search sees active objects only";
}

TEST_F(Lifecycle, ChildrenCloseUpWhenSomeAreDestroyedOrMoved) {
    GameObject& root = Make("root");
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) children.push_back(&Make("c" + std::to_string(i), &root));
    // One gap alone and two side by side. The children leave at the end of the frame, and their
    // pointers in `children` must not be followed after that.
    for (int i : {1, 3, 4}) GameObject::Destroy(children[i]);
    Frames(1);
    auto names = [&] {
        std::vector<std::string> in;
        for (size_t i = 0; i < root.childCount(); ++i) {
            in.push_back(root.GetChild(i)->name());
            // Also checks, on each call, that a child's own idea of its index agrees with its
            // place under the parent.
            EXPECT_EQ(root.GetChild(i)->GetSiblingIndex(), static_cast<int>(i));
        }
        return in;
    };
    EXPECT_EQ(names(), (Calls{"c0", "c2", "c5"}));
    // One past the last of three children gives null.
    EXPECT_EQ(root.GetChild(3), nullptr);
    // c2, c5 is followed by c0, then c6 is appended and moved to index 1, which gives c2, c6, c5,
    // c0.
    children[0]->SetAsLastSibling();
    GameObject& added = Make("c6", &root);
    added.SetSiblingIndex(1);
    EXPECT_EQ(names(), (Calls{"c2", "c6", "c5", "c0"}));
    children[5]->SetParent(nullptr);
    EXPECT_EQ(names(), (Calls{"c2", "c6", "c0"}));
    EXPECT_EQ(root.FindChild("c0"), children[0]);
}

TEST_F(Lifecycle, StartAndFrameHooksRunInHierarchyOrderWhateverTheOrderTheyCameIn) {
    GameObject& first = Make("first");
    GameObject& second = Make("second");
    GameObject& child = Make("child", &first);
    second.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    first.AddComponent<Recorder>();
    // Drops Awake and OnEnable, which came in the order the components were added: second, child,
    // first.
    Take();
    Frames(1);
    // A parent comes before its children and a whole branch before the next root, and each hook
    // goes round all objects before the next hook begins.
    EXPECT_EQ(Take(), (Calls{"first.Start", "child.Start", "second.Start", "first.Update", "child.Update",
                             "second.Update", "first.LateUpdate", "child.LateUpdate", "second.LateUpdate"}));

    first.SetActive(false);
    first.SetActive(true);  // switched on again after the others, still first in the hierarchy
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"first.Update", "child.Update", "second.Update", "first.LateUpdate", "child.LateUpdate",
                             "second.LateUpdate"}));

    // Both the order of the roots and the parent of `child` change, so an order worked out in an
    // earlier frame no longer holds.
    second.SetAsFirstSibling();
    child.SetParent(&second);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"second.Update", "child.Update", "first.Update", "second.LateUpdate", "child.LateUpdate",
                             "first.LateUpdate"}));

    GameObject::DontDestroyOnLoad(&second);  // kept objects come after the scene's
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"first.Update", "second.Update", "child.Update", "first.LateUpdate", "second.LateUpdate",
                             "child.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsAddedByOnDestroyGoWithTheirObject) {
    GameObject& a = Make("a");
    a.AddComponent<NoteOnDestroy>();
    a.AddComponent<Recorder>();
    // One on each side of the Recorder, so components are added both before and after the
    // Recorder's turn.
    a.AddComponent<NoteOnDestroy>();
    engine::Ref<GameObject> ref(&a);
    Take();
    GameObject::Destroy(&a);
    Frames(1);
    EXPECT_FALSE(ref);
    // Eight Recorders are added during the destruction, four by each NoteOnDestroy, and none of
    // them logs a hook.
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}))
        << "components added while dying are never woken";
}

TEST_F(Lifecycle, RefsEmptyOnceTheTargetIsDestroyed) {
    GameObject& a = Make("a");
    engine::Ref<GameObject> ref(&a);
    GameObject::Destroy(&a);
    // Destroy only marks the object, so the reference holds until the frame is over.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// A system that, in its first input phase, starts others (as a service's frame clock starts when
// its first callback is posted), each counting the phases it gets.
struct Counting : engine::EngineSystem {
    explicit Counting(int* phases) : phases_(phases) {}
    void InputPhase() override { ++*phases_; }
    // The test's own counter, shared by all 64 systems, so it holds the sum of their phases.
    int* phases_;
};

struct Starting : engine::EngineSystem {
    Starting(engine::Engine& engine, int* phases) : engine_(engine), phases_(phases) {}
    void InputPhase() override {
        // InputPhase comes every frame; without this guard each frame would add another 64
        // systems.
        if (started_) return;
        started_ = true;
        // Enough additions to make a growing list move its storage while the engine may be walking
        // it.
        for (int i = 0; i < 64; ++i) engine_.AddSystem<Counting>(phases_);
    }
    engine::Engine& engine_;
    int* phases_;
    bool started_ = false;
};

TEST_F(Lifecycle, ASystemStartedByAnotherInItsPhaseRunsFromThatPhaseOn) {
    int phases = 0;
    engine().AddSystem<Starting>(engine(), &phases);
    Frames(1);
    // Each of the 64 got the phase it was added in, and one more in the next frame makes 128.
    EXPECT_EQ(phases, 64);
    Frames(1);
    EXPECT_EQ(phases, 128);
}

}  // namespace
