/*
 * Pins down how engine::SlotList keeps its members in order while they leave, return and are
 * walked over, and how it finds a member's position. InOrder reads a list by iteration and
 * ByPosition by index; the two must agree even where departed members have left holes. The tests
 * cover three kinds of holder: plain pointers, std::unique_ptr, which makes the list the owner,
 * and engine::Ref, whose members can be destroyed without being removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/SlotList.h"

using engine::ListSlot;

namespace {

struct Item : engine::Object {
    explicit Item(int id, int* gone = nullptr) : id(id), gone(gone) {}
    ~Item() override {
        if (gone) ++*gone;
    }
    int id;
    int* gone;
    ListSlot slot;
};

using Items = engine::SlotList<Item, &Item::slot>;

template <class List>
std::vector<int> InOrder(const List& list) {
    std::vector<int> ids;
    for (const Item* item : list) ids.push_back(item->id);
    return ids;
}

template <class List>
std::vector<int> ByPosition(const List& list) {
    std::vector<int> ids;
    for (size_t i = 0; i < list.size(); ++i) ids.push_back(list[i]->id);
    return ids;
}

struct LeavingCase {
    std::vector<int> leaving;
    std::vector<int> staying;
};

TEST(SlotList, TheMembersLeftKeepTheirOrderAndPositions) {
    // Holes at the front, the middle and the end, more holes than members, everyone leaving.
    for (const LeavingCase& c : {LeavingCase{{0}, {1, 2, 3, 4, 5, 6, 7}}, LeavingCase{{3, 4}, {0, 1, 2, 5, 6, 7}},
                                 LeavingCase{{7, 6}, {0, 1, 2, 3, 4, 5}}, LeavingCase{{0, 2, 4, 6, 1}, {3, 5, 7}},
                                 LeavingCase{{5, 1, 0, 2, 3, 4, 6, 7}, {}}}) {
        // Declared before the list, so the items are destroyed after it and its plain pointers
        // stay valid throughout.
        std::vector<std::unique_ptr<Item>> items;
        Items list;
        for (int id = 0; id < 8; ++id) {
            items.push_back(std::make_unique<Item>(id));
            list.Add(items.back().get());
        }
        for (int id : c.leaving) EXPECT_EQ(list.Remove(*items[id]), items[id].get());
        EXPECT_EQ(list.Remove(*items[c.leaving.front()]), nullptr) << "gone already";
        EXPECT_EQ(InOrder(list), c.staying);
        EXPECT_EQ(ByPosition(list), c.staying);
        // After 3 and 4 leave, item 5 must report position 3, its place among those staying.
        for (size_t at = 0; at < c.staying.size(); ++at) EXPECT_EQ(list.IndexOf(*items[c.staying[at]]), at);
        for (int id : c.leaving) {
            EXPECT_FALSE(list.contains(*items[id]));
            EXPECT_EQ(list.IndexOf(*items[id]), list.size());
        }
        list.Insert(1, items[c.leaving.front()].get());
        // A position past the end means the end: with everyone gone, Insert(1, ...) puts the item
        // at 0.
        EXPECT_EQ(list.IndexOf(*items[c.leaving.front()]), std::min<size_t>(1, c.staying.size()));
        EXPECT_EQ(list.size(), c.staying.size() + 1);
    }
}

TEST(SlotList, AWalkSkipsMembersThatLeaveAndLeavesNewcomersForTheNextWalk) {
    std::vector<std::unique_ptr<Item>> items;
    Items list;
    for (int id = 0; id < 6; ++id) items.push_back(std::make_unique<Item>(id));
    for (int id = 0; id < 5; ++id) list.Add(items[id].get());
    std::vector<int> visited;
    // At item 1 the list holds 0 to 4, loses 1, 3 and 4, then gains 5 and 3. The walk must still
    // reach 2, so closing holes may not shift members past the walk's position. It ends there,
    // because 3 counts as a newcomer once it has rejoined.
    list.Walk([&](Item& item) {
        visited.push_back(item.id);
        if (item.id != 1) return;
        list.Remove(item);       // the one visited
        list.Remove(*items[3]);  // one still to come
        list.Remove(*items[4]);  // the last: more holes than members now
        list.Add(items[5].get());
        list.Add(items[3].get());  // back again, at the end
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(InOrder(list), (std::vector<int>{0, 2, 5, 3}));
    EXPECT_EQ(ByPosition(list), (std::vector<int>{0, 2, 5, 3}));
}

TEST(SlotList, AnOwningListHandsBackWhatLeavesAndFreesTheRest) {
    int gone = 0;
    {
        engine::SlotList<Item, &Item::slot, std::unique_ptr<Item>> list;
        std::vector<Item*> items;
        for (int id = 0; id < 4; ++id) {
            list.Add(std::make_unique<Item>(id, &gone));
            items.push_back(list[static_cast<size_t>(id)]);
        }
        std::unique_ptr<Item> taken = list.Remove(*items[1]);
        EXPECT_EQ(taken.get(), items[1]);
        EXPECT_EQ(gone, 0);
        list.Insert(0, std::move(taken));
        EXPECT_EQ(InOrder(list), (std::vector<int>{1, 0, 2, 3}));
        list.Sort([](const Item& a, const Item& b) { return a.id > b.id; });
        EXPECT_EQ(ByPosition(list), (std::vector<int>{3, 2, 1, 0}));
        EXPECT_EQ(list.IndexOf(*items[0]), 3u);
    }
    // The block has ended the list's life. Since taken was moved back in and is empty, four means
    // that each item was freed exactly once.
    EXPECT_EQ(gone, 4);
}

TEST(SlotList, MembersHeldByRefReadAsHolesOnceGone) {
    engine::SlotList<Item, &Item::slot, engine::Ref<Item>> list;
    auto kept = std::make_unique<Item>(0);
    auto lost = std::make_unique<Item>(1);
    auto last = std::make_unique<Item>(2);
    for (Item* item : {kept.get(), lost.get(), last.get()}) list.Add(item);
    // The item dies without Remove being called, so the list can learn of it only through its Ref,
    // and iteration, back and Sort have to cope with the emptied place.
    lost.reset();
    EXPECT_EQ(InOrder(list), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.back(), last.get());
    list.Sort([](const Item& a, const Item& b) { return a.id > b.id; });
    EXPECT_EQ(InOrder(list), (std::vector<int>{2, 0}));
    EXPECT_EQ(list.IndexOf(*kept), 1u);
}

}  // namespace
