/*
 * Keeps one instance per C++ type behind a mutex, stored as void* with a function pointer that
 * remembers how to delete it. A map finds the instance by type, and a parallel vector records
 * creation order so that Clear can unwind from newest to oldest. A slot with a deleter is owned
 * and one with a null deleter is merely attached. Factories and deleters run outside the lock, so
 * constructors and destructors may call back into the storage.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/TypeKey.h"

namespace folimo {

// Per-Runtime instances keyed by type, destroyed in reverse order of creation.
class RuntimeStorage {
public:
    RuntimeStorage() = default;
    RuntimeStorage(const RuntimeStorage&) = delete;
    RuntimeStorage& operator=(const RuntimeStorage&) = delete;
    ~RuntimeStorage() { Clear(); }

    template <class T, class Make>
    T& GetOrCreate(Make&& make) {
        const TypeKey key = KeyOf<T>();
        {
            std::lock_guard lock(mutex_);
            if (auto it = slots_.find(key); it != slots_.end()) return *static_cast<T*>(it->second.ptr);
        }
        // Created outside the lock: a constructor may itself reach other per-Runtime state.
        std::unique_ptr<T> made = make();
        // Another thread, or make itself, may have filled the slot meanwhile. The first instance
        // stored wins; made, declared before this lock, is then deleted after the lock is
        // released.
        std::lock_guard lock(mutex_);
        if (auto it = slots_.find(key); it != slots_.end()) return *static_cast<T*>(it->second.ptr);
        T* raw = made.release();
        slots_[key] = Slot{raw, [](void* p) { delete static_cast<T*>(p); }};
        order_.push_back(key);
        return *raw;
    }

    // Puts made in the place of an owned instance, which is deleted.
    template <class T>
    void Replace(std::unique_ptr<T> made) {
        Slot old;
        {
            std::lock_guard lock(mutex_);
            auto it = slots_.find(KeyOf<T>());
            // With nothing to replace, made is deleted on return and nothing is stored.
            if (it == slots_.end()) return;
            old = it->second;
            // order_ is not touched, so the new instance is torn down at the old one's place.
            it->second = Slot{made.release(), [](void* p) { delete static_cast<T*>(p); }};
        }
        if (old.deleter) old.deleter(old.ptr);
    }

    template <class T>
    T& Get() {
        return GetOrCreate<T>([] { return std::make_unique<T>(); });
    }

    template <class T>
    T* Find() {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(KeyOf<T>());
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second.ptr);
    }

    // An instance owned elsewhere (a directly constructed singleton); Clear leaves it alone.
    template <class T>
    bool Attach(T* instance) {
        std::lock_guard lock(mutex_);
        const TypeKey key = KeyOf<T>();
        if (slots_.contains(key)) return false;
        slots_[key] = Slot{instance, nullptr};
        order_.push_back(key);
        return true;
    }

    // Takes ownership of an attached instance: Clear deletes it from then on.
    template <class T>
    void Own(T* instance) {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(KeyOf<T>());
        // The pointer must match the slot: a second T that failed to attach does not become owned.
        if (it != slots_.end() && it->second.ptr == instance) it->second.deleter = [](void* p) { delete static_cast<T*>(p); };
    }

    template <class T>
    void Detach(T* instance) {
        std::lock_guard lock(mutex_);
        const TypeKey key = KeyOf<T>();
        auto it = slots_.find(key);
        // An instance that never got the slot must not remove the entry of the one that did.
        if (it == slots_.end() || it->second.ptr != instance) return;
        slots_.erase(it);
        std::erase(order_, key);
    }

    void Clear() {
        // One entry per turn, unlocked before its deleter runs: with A, B, C created in that
        // order, C's destructor can still find A and B. Whatever a destructor creates joins order_
        // and goes in a later turn.
        for (;;) {
            Slot slot;
            {
                std::lock_guard lock(mutex_);
                if (order_.empty()) return;
                const auto key = order_.back();
                order_.pop_back();
                auto it = slots_.find(key);
                if (it == slots_.end()) continue;
                slot = it->second;
                slots_.erase(it);
            }
            if (slot.deleter) slot.deleter(slot.ptr);
        }
    }

private:
    struct Slot {
        void* ptr = nullptr;
        void (*deleter)(void*) = nullptr;
    };
    std::mutex mutex_;
    std::unordered_map<TypeKey, Slot> slots_;
    std::vector<TypeKey> order_;
};

}  // namespace folimo
