#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The members of a registry (enabled agents, renderers, bodies) in the order
// they joined, with joining and leaving in constant time however many there
// are. Each member keeps its own index into the list in a field named at
// construction (-1 while it is not listed). Leaving leaves a hole; holes are
// closed, keeping the order, once they are as many as the members, so the
// list stays at most twice its count and each member is moved a bounded
// number of times on average.
//
// Visiting is safe against members joining and leaving on the way: it sees
// the members listed when it began that are still listed, and the list is
// not closed up under it. Entries are weak references, so a member freed
// without leaving is skipped rather than read.
template <class T>
class SlotList {
public:
    explicit SlotList(int T::*slot) : _slot(slot) {}
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // False when the item is listed already.
    bool Add(T& item) {
        if (Contains(item)) return false;
        item.*_slot = static_cast<int>(_items.size());
        _items.emplace_back(&item);
        ++_count;
        return true;
    }

    // False when the item was not listed.
    bool Remove(T& item) {
        if (!Contains(item)) {
            item.*_slot = -1;
            return false;
        }
        _items[static_cast<size_t>(item.*_slot)] = nullptr;
        item.*_slot = -1;
        --_count;
        if (_visiting == 0 && _items.size() - _count > Spare(_count)) Compact();
        return true;
    }

    bool Contains(const T& item) const {
        const int slot = item.*_slot;
        return slot >= 0 && static_cast<size_t>(slot) < _items.size() &&
               _items[static_cast<size_t>(slot)].RawUnchecked() == &item;
    }

    size_t Count() const { return _count; }

    // Calls visit(T&) for each member, in join order.
    template <class Visit>
    void ForEach(Visit&& visit) {
        struct Visiting {
            SlotList& list;
            explicit Visiting(SlotList& l) : list(l) { ++list._visiting; }
            ~Visiting() {
                if (--list._visiting == 0 && list._items.size() - list._count > Spare(list._count)) list.Compact();
            }
        } guard(*this);
        for (size_t i = 0, n = _items.size(); i < n; ++i)
            if (T* item = _items[i].Get()) visit(*item);
    }

    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(_count);
        for (const auto& ref : _items)
            if (T* item = ref.Get()) out.push_back(item);
        return out;
    }

private:
    // Holes allowed before closing up: as many as the members, and a few more
    // so that a small list does not close up at every leave.
    static size_t Spare(size_t count) { return count < 16 ? 16 : count; }

    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            T* item = _items[i].Get();
            if (!item) continue;
            item->*_slot = static_cast<int>(kept);
            if (kept != i) _items[kept] = std::move(_items[i]);
            ++kept;
        }
        _items.resize(kept);
        _count = kept;
    }

    int T::*_slot;
    std::vector<Ref<T>> _items;  // null for a hole
    size_t _count = 0;
    int _visiting = 0;
};

}  // namespace engine
