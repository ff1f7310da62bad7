#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/component.h"
#include "platform/type_key.h"

namespace calcora {

// A component as a T, or nullptr: what dynamic_cast tells, remembered per pair of types.
// Looking components up is asked thousands of times a frame, and a failed dynamic_cast walks
// the class tree comparing type names (the window's module has copies of the type records,
// so they are compared by name, not by address). Whether a component's own class is a T is
// the same for every component of that class, so it is worked out once.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        if (!component) return nullptr;
        const size_t key = component->typeKey();
        if (key == TypeKey<T>()) return static_cast<T*>(component);
        // 0: not yet known, 1: a T, 2: not a T. A table of plain zeros needs no guard; two
        // threads working out the same pair store the same answer.
        constexpr size_t kKnownTypes = 512;
        static std::atomic<uint8_t> known[kKnownTypes];
        if (key >= kKnownTypes) return dynamic_cast<T*>(component);
        uint8_t answer = known[key].load(std::memory_order_relaxed);
        if (answer == 0) {
            answer = dynamic_cast<T*>(component) ? 1 : 2;
            known[key].store(answer, std::memory_order_relaxed);
        }
        return answer == 1 ? static_cast<T*>(component) : nullptr;
    }
}

template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace calcora
