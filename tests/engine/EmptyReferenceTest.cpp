/*
 * Checks what happens when a component uses an empty reference: one message naming the reference
 * and the running hook, the component switched off, and the rest of the game still running. A test
 * component reaches for a reference from a hook chosen by the test, and a second one runs beside
 * it as the control. One group of tests varies which reference is empty, the other varies where
 * the engine is running the component. The last test uses a reference without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Routine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Reaches for whatever the test says, from the hook the test says.
struct Reacher : engine::Component {
    // These fields are reflected below under the same names, and the names are what the expected
    // messages quote, with an index for list entries.
    Ref<GameObject> Target;
    std::vector<Ref<GameObject>> Targets;
    std::function<void(Reacher&)> reach;
    std::string from;
    // Counted before Update reaches, so the update that fails is included.
    int updates = 0;

    static void Reflect(engine::FieldTable<Reacher>& t) {
        t.optional("Target", &Reacher::Target).optional("Targets", &Reacher::Targets).operation("Reach", &Reacher::Reach);
    }
    void Reach() { reach(*this); }
    // Waiting a frame first means that the reach happens when the engine resumes the routine and
    // not inside Start, which would be reported under another name.
    engine::Routine Walk() {
        co_await engine::WaitForNextFrame{};
        Reach();
    }
    // An empty `from` matches none of these hooks, so a component left as made never reaches and
    // just counts its updates.
    void Start() override {
        if (from == "Start") Reach();
        if (from == "routine") StartCoroutine("Walk", Walk());
        if (from == "operation") Invoke("Reach", 0.1f);
    }
    void Update() override {
        ++updates;
        if (from == "Update") Reach();
    }
};

Ref<GameObject> nobody;  // a reference no component holds as a field, like a singleton's slot

// Counts log lines, not occurrences: a line holding the fragment twice adds one.
int TimesLogged(const std::string& fragment) {
    int times = 0;
    for (const auto& line : engine::Log::Captured()) times += line.text.find(fragment) != std::string::npos;
    return times;
}

class EmptyReferences : public testing_support::EngineTest {
protected:
    // The parent gives the holder the path 'Canvas/Holder' that the message is expected to show.
    // The name registered here is the component name in it.
    void SetUp() override {
        EngineTest::SetUp();
        engine().registry().Register<Reacher>("Reacher");
        reacher = &Make("Holder", &Make("Canvas")).AddComponent<Reacher>();
        other = &Make("Other").AddComponent<Reacher>();
    }
    // The message for `reacher` failing in `during`, once; it is switched off and the game goes on.
    void ExpectSwitchedOffOnce(const std::string& reference, const std::string& during) {
        // Long enough for the slower cases too: the routine waits a frame and the operation is
        // delayed by 0.1 seconds.
        Frames(20);
        const std::string message = "object 'Canvas/Holder': component 'Reacher': " + reference + " is empty in " +
                                    during + "; the component is switched off";
        EXPECT_EQ(TimesLogged(message), 1) << message;
        EXPECT_FALSE(reacher->enabled());
        const int updates = reacher->updates;
        Frames(5);
        EXPECT_EQ(reacher->updates, updates);
        // 20 frames and then 5 more, one update in each. A test must therefore not run frames of
        // its own before calling this helper.
        EXPECT_EQ(other->updates, 25) << "the rest of the game goes on";
    }
    Reacher* reacher = nullptr;
    Reacher* other = nullptr;
};

// `setUp` may store the object that is about to be destroyed, `reach` then uses the reference, and
// `reference` is how the message should describe it.
struct WhichReference {
    const char* name;
    std::function<void(Reacher& self, Reacher& other, GameObject& gone)> setUp;
    std::function<void(Reacher& self, Reacher& other)> reach;
    std::string reference;
};

class EmptyReferenceNamed : public EmptyReferences, public ::testing::WithParamInterface<WhichReference> {};

// The order matters: `setUp` needs the object alive to refer to it, and destroying it afterwards
// is what empties the stored reference. The component that was running is the one switched off,
// even when the empty field belongs to the other component.
TEST_P(EmptyReferenceNamed, SwitchesTheComponentOffWithOneMessageNamingTheReference) {
    GameObject& gone = Make("Gone");
    GetParam().setUp(*reacher, *other, gone);
    GameObject::Destroy(&gone);
    reacher->from = "Update";
    reacher->reach = [this](Reacher& self) { GetParam().reach(self, *other); };
    ExpectSwitchedOffOnce(GetParam().reference, "Update");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EmptyReferenceNamed,
    ::testing::Values(
        WhichReference{"NeverSet", [](Reacher&, Reacher&, GameObject&) {},
                       [](Reacher& self, Reacher&) { self.Target->SetActive(false); }, "reference 'Target'"},
        WhichReference{"TargetDestroyed",
                       [](Reacher& self, Reacher&, GameObject& gone) { self.Targets = {&self.gameObject(), &gone}; },
                       [](Reacher& self, Reacher&) {
                           // Entry 0 is the holder itself and works, so the failure has to be
                           // pinned on entry 1.
                           for (const Ref<GameObject>& target : self.Targets) target->SetTag("reached");
                       },
                       "reference 'Targets[1]'"},
        WhichReference{"AnotherComponentsField", [](Reacher&, Reacher&, GameObject&) {},
                       [](Reacher&, Reacher& other) { (*other.Target).SetActive(false); },
                       "reference 'Target' of object 'Other' (component 'Reacher')"},
        WhichReference{"NoField", [](Reacher&, Reacher&, GameObject&) {},
                       [](Reacher&, Reacher&) { nobody->SetActive(false); }, "a reference that is no component's field"}),
    [](const auto& info) { return std::string(info.param.name); });

class EmptyReferenceDuring : public EmptyReferences, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyReferenceDuring, IsCaughtWhereverTheEngineRunsTheComponent) {
    reacher->from = GetParam();
    reacher->reach = [](Reacher& self) { self.Target->SetActive(false); };
    // For Start and Update the message uses the hook's plain name. Routines and operations are
    // reported with the name they were started under.
    const std::string during = reacher->from == "routine"     ? "routine 'Walk'"
                               : reacher->from == "operation" ? "operation 'Reach'"
                                                              : reacher->from;
    ExpectSwitchedOffOnce("reference 'Target'", during);
}

INSTANTIATE_TEST_SUITE_P(Hooks, EmptyReferenceDuring, ::testing::Values("Start", "Update", "routine", "operation"),
                         [](const auto& info) { return std::string(info.param); });

// Testing a reference or taking its pointer is allowed when it is empty; going through it with ->
// is what throws.
TEST(EmptyRef, ReadsAsEmptyWithoutThrowingWhenOnlyTested) {
    const Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_THROW((void)empty->name(), engine::EmptyReference);
}

}  // namespace
