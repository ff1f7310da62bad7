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
namespace component_cast_detail {
// 0: not yet known, 1: a T, 2: not a T, by the key of the component's class. A table of plain
// zeros needs no guard; two threads working out the same pair store the same answer.
constexpr size_t kKnownTypes = 512;
template <class T>
inline std::atomic<uint8_t> known[kKnownTypes];

template <class T>
[[gnu::noinline]] T* WorkOut(Component* component) {
    T* answer = dynamic_cast<T*>(component);
    const size_t key = component->typeKey();
    if (key < kKnownTypes) known<T>[key].store(answer ? 1 : 2, std::memory_order_relaxed);
    return answer;
}
}  // namespace component_cast_detail

template <class T>
[[gnu::always_inline]] inline T* ComponentAs(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        using namespace component_cast_detail;
        if (!component) return nullptr;
        const size_t key = component->typeKey();
        if (key < kKnownTypes) {
            const uint8_t answer = known<T>[key].load(std::memory_order_relaxed);
            if (answer == 1) return static_cast<T*>(component);
            if (answer == 2) return nullptr;
        }
        return WorkOut<T>(component);
    }
}

template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace calcora
