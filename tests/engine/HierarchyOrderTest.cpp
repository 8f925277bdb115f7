#include "engine/core/HierarchyOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

class Plain : public Component {};

class HierarchyOrderTest : public testing_support::EngineTest {};

// Sorted in turns from the same shuffles, the quick sort must give the order, ties kept, that
// sorting by ComesBefore gives: a parent's components before its children's, siblings (and roots,
// the kept ones after the scene's) by position, and an object's components in their own order.
TEST_F(HierarchyOrderTest, AgreesWithComesBeforeOnEveryShuffle) {
    GameObject& first = Make("first");
    GameObject& second = Make("second");
    GameObject& kept = Make("kept");
    GameObject::DontDestroyOnLoad(&kept);
    std::vector<GameObject*> objects{&first, &second, &kept};
    for (int i = 0; i < 12; ++i) objects.push_back(&Make("o" + std::to_string(i), objects[static_cast<size_t>(i) % objects.size()]));
    objects[5]->SetAsFirstSibling();  // positions no longer follow the order of making
    std::vector<Ref<Component>> components;
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t n = 0; n <= i % 3; ++n) components.emplace_back(&objects[i]->AddComponent<Plain>());
    components.emplace_back(components.front().get());  // the same component twice keeps its two places

    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(components.begin(), components.end(), random);
        std::vector<Ref<Component>> sorted = components;
        engine::HierarchyOrder::Sort(sorted);
        std::vector<Ref<Component>> expected = components;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Ref<Component>& a, const Ref<Component>& b) { return a->ComesBefore(*b); });
        ASSERT_EQ(sorted, expected) << "shuffle " << round;
    }
}

}  // namespace
