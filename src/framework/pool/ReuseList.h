#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/pool/ReuseItem.h"

namespace folimo {

// A pool that doubles when it runs out (4, 8, 16, ...) and gives back half of
// itself once three quarters are free. Items live at stable addresses; the list
// order changes when the pool shrinks.
template <class T>
class ReuseList {
    static_assert(std::is_base_of_v<ReuseItem, T> && std::is_default_constructible_v<T>);

public:
    ReuseList() = default;
    ReuseList(const ReuseList&) = delete;
    ReuseList& operator=(const ReuseList&) = delete;

    int Count() const { return static_cast<int>(_list.size()); }
    T& operator[](int i) { return *_list[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return *_list[static_cast<std::size_t>(i)]; }

    // The first free item, handed out; the pool grows when none is free.
    T& GetFreeItem() {
        T* item = FirstFree();
        if (!item) {
            const auto firstAdded = _list.size();
            expand();
            item = _list[firstAdded].get();
        }
        item->OnInit();
        --_freeCount;
        return *item;
    }

    // Only an item of this list that is in use; anything else is ignored.
    void Recycle(T* t) {
        if (!t || t->IsFree()) return;
        const auto it = std::find_if(_list.begin(), _list.end(), [t](const auto& p) { return p.get() == t; });
        if (it == _list.end()) return;
        RecycleInUse(*t);
    }

    void RecycleAt(int i) {
        if (i < 0 || i >= Count() || (*this)[i].IsFree()) return;
        RecycleInUse((*this)[i]);
    }

    // Held while the list is walked: items the shrink drops meanwhile stay alive
    // until the outermost walk ends, since one of them may be the item running.
    class Pin {
    public:
        explicit Pin(ReuseList& list) : list_(list) { ++list_.pins_; }
        ~Pin() {
            if (--list_.pins_ == 0) list_.retired_.clear();
        }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

    private:
        ReuseList& list_;
    };

private:
    T* FirstFree() const {
        if (_freeCount == 0) return nullptr;
        for (const auto& item : _list)
            if (item->IsFree()) return item.get();
        return nullptr;
    }

    void RecycleInUse(T& t) {
        t.OnRecycle();
        ++_freeCount;
        checkDecreaseFreeItem();
    }

    void expand() {
        const std::size_t n = _list.empty() ? 4 : _list.size();
        _list.reserve(_list.size() + n);
        for (std::size_t i = 0; i < n; ++i) _list.push_back(std::make_unique<T>());
        _freeCount += static_cast<int>(n);
    }

    void checkDecreaseFreeItem() {
        const int count = Count();
        if (count < 5 || static_cast<double>(count) * 0.75 > static_cast<double>(_freeCount)) return;
        int toRemove = count / 2;
        std::vector<std::unique_ptr<T>> dropped;
        for (auto i = _list.size(); i-- > 0 && toRemove > 0;) {
            if (!_list[i]->IsFree()) continue;
            dropped.push_back(std::move(_list[i]));
            --toRemove;
            --_freeCount;
        }
        std::erase(_list, nullptr);
        if (pins_ > 0)
            std::move(dropped.begin(), dropped.end(), std::back_inserter(retired_));
    }

    std::vector<std::unique_ptr<T>> _list;
    int _freeCount = 0;
    int pins_ = 0;
    std::vector<std::unique_ptr<T>> retired_;
};

}  // namespace folimo
