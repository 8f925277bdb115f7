#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Where a member stands in a SlotList; only the list reads and sets it.
class ListSlot {
public:
    bool listed() const { return index_ != kNone; }

private:
    template <class T, ListSlot T::*Slot, class Holder>
    friend class SlotList;
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    size_t index_ = kNone;
};

// An ordered list whose members leave in constant time, however many there are: each member
// knows its slot, and one that leaves leaves a hole. Holes are closed (the members after them
// moving up) when the list is next read by position, when it is sorted, or when they come to
// outnumber the members; not while the list is walked. `Holder` is how the list holds a member:
// a plain pointer, a `std::unique_ptr` (the list owns it) or a `Ref` (one whose target is gone
// reads as a hole).
template <class T, ListSlot T::*Slot, class Holder = T*>
class SlotList {
public:
    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // The members, in order.
    size_t size() const { return slots_.size() - holes_; }
    bool empty() const { return size() == 0; }
    T* operator[](size_t index) const {
        CloseHoles();
        return index < slots_.size() ? Target(slots_[index]) : nullptr;
    }
    bool contains(const T& member) const {
        const size_t at = (member.*Slot).index_;
        return at < slots_.size() && Target(slots_[at]) == &member;
    }
    // The member's position, or size() when it is not in this list.
    size_t IndexOf(const T& member) const {
        if (!contains(member)) return size();
        CloseHoles();
        return (member.*Slot).index_;
    }

    // The last member, or nullptr.
    T* back() const {
        for (size_t i = slots_.size(); i-- > 0;)
            if (T* member = Target(slots_[i])) return member;
        return nullptr;
    }

    void Add(Holder member) { Insert(size(), std::move(member)); }
    // Puts `member` at `index` (at the end when past it).
    void Insert(size_t index, Holder member) {
        T& target = *Target(member);
        if (index >= size()) {
            (target.*Slot).index_ = slots_.size();
            slots_.push_back(std::move(member));
            return;
        }
        CloseHoles();
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(member));
        Renumber(index);
    }
    // Takes the member out, leaving a hole; returns how the list held it.
    Holder Remove(T& member) {
        if (!contains(member)) return Holder{};
        const size_t at = (member.*Slot).index_;
        (member.*Slot).index_ = ListSlot::kNone;
        Holder taken = std::exchange(slots_[at], Holder{});
        if (walks_ > 0) {
            ++holes_;
        } else if (at + 1 == slots_.size()) {
            slots_.pop_back();
        } else if (++holes_ > size()) {
            CloseHoles();
        }
        return taken;
    }
    void Clear() {
        std::vector<Holder> gone = std::exchange(slots_, {});
        holes_ = 0;
        for (Holder& member : gone)
            if (T* target = Target(member)) target->*Slot = ListSlot{};
        // `gone` (and, for an owning list, its members) goes here.
    }
    // Reorders the members by `before(a, b)` and closes the holes.
    template <class Before>
    void Sort(const Before& before) {
        Compact();
        std::stable_sort(slots_.begin(), slots_.end(),
                         [&](const Holder& a, const Holder& b) { return before(*Target(a), *Target(b)); });
        Renumber(0);
    }

    // Calls `visit(member)` for each member present when the walk began, in order. Members added
    // at the end during the walk wait for the next one; those that leave before their turn are
    // skipped. (Inserting in the middle closes the holes, so it may not happen during a walk.)
    template <class Visit>
    void Walk(const Visit& visit) {
        ++walks_;
        struct Done {
            SlotList& list;
            ~Done() {
                if (--list.walks_ == 0 && list.holes_ > list.size()) list.CloseHoles();
            }
        } done{*this};
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i)
            if (T* member = Target(slots_[i])) visit(*member);
    }

    // Reading in order (not by position) leaves the holes where they are. Nothing may join or leave
    // the list while an iterator is in use; `Walk` allows that.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        T* operator*() const { return Target(*at_); }
        const_iterator& operator++() {
            ++at_;
            SkipHoles();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class SlotList;
        using Base = typename std::vector<Holder>::const_iterator;
        const_iterator(Base at, Base end) : at_(at), end_(end) { SkipHoles(); }
        void SkipHoles() {
            while (at_ != end_ && !Target(*at_)) ++at_;
        }
        Base at_{}, end_{};
    };
    const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
    const_iterator end() const { return {slots_.end(), slots_.end()}; }

private:
    static T* Target(const Holder& member) {
        if constexpr (std::is_pointer_v<Holder>)
            return member;
        else
            return member.get();
    }
    void CloseHoles() const {
        if (holes_ > 0) Compact();
    }
    // Also drops the members a `Ref` lost, which leave without counting as holes.
    void Compact() const {
        std::erase_if(slots_, [](const Holder& member) { return !Target(member); });
        holes_ = 0;
        Renumber(0);
    }
    void Renumber(size_t from) const {
        for (size_t i = from; i < slots_.size(); ++i) (Target(slots_[i])->*Slot).index_ = i;
    }

    mutable std::vector<Holder> slots_;
    mutable size_t holes_ = 0;
    int walks_ = 0;
};

}  // namespace engine
