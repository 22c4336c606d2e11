#pragma once

namespace folimo {

// An interface that a lower layer calls and a layer above it implements, so the lower
// layer never includes the upper one. The implementing layer names its accessor once
// with FOLIMO_PROVIDE; Find() is null when no such layer is linked in (a test of the
// lower layer alone) or when its accessor has no object to give.
template <class Interface>
class Provider {
public:
    using Accessor = Interface* (*)();

    static Interface* Find() {
        const Accessor get = Slot();
        return get ? get() : nullptr;
    }

    static bool Register(Accessor get) {
        Slot() = get;
        return true;
    }

private:
    static Accessor& Slot() {
        // Filled by a static registrar before main and read-only afterwards.
        static Accessor get = nullptr;
        return get;
    }
};

#define FOLIMO_PROVIDE(Interface, accessor) \
    [[maybe_unused]] static const bool folimo_provided_##Interface = ::folimo::Provider<Interface>::Register(accessor)

}  // namespace folimo
