#pragma once

#include <cstdint>

#include "framework/pool/ReuseList.h"

namespace folimo {

// A pool of scheduler items with the walk that runs them.
template <class T>
class TickItemList : public ReuseList<T> {
public:
    explicit TickItemList(const std::int64_t& tickDoFlag) : tickDoFlag_(tickDoFlag) {}

    // An item handed out during a walk waits for the next one.
    T& GetFreeItem() {
        T& item = ReuseList<T>::GetFreeItem();
        item.SetTickDoFlag(tickDoFlag_);
        return item;
    }

    // Runs every item in use once. What an item runs may add, remove and reorder
    // items; when the item is no longer where it was, the walk starts over and the
    // items that already ran are skipped by their flag.
    template <class... Args>
    void Do(Args&... args) {
        typename ReuseList<T>::Pin pin(*this);
        const std::int64_t flag = tickDoFlag_;
        for (int i = 0; i < this->Count();) {
            T& item = (*this)[i];
            if (!item.IsFree() && item.CheckDo(flag)) {
                item.Do(args...);
                if (this->Count() <= i || &(*this)[i] != &item) {
                    i = 0;
                    continue;
                }
            }
            ++i;
        }
    }

private:
    const std::int64_t& tickDoFlag_;
};

}  // namespace folimo
