#pragma once

#include <map>
#include <mutex>
#include <typeindex>

#include "progress/world_state.h"

namespace calcora {

// What Singleton<T> keeps per class for one World: the class lock and whether the shared
// instance has gone. It is World state, so two Worlds in one process never share it.
struct SingletonRegistry {
    static constexpr const char* kStateName = "Singletons";

    struct ClassState {
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
    };

    static SingletonRegistry& Of(World& world) { return WorldState<SingletonRegistry>::Of(world); }
    ClassState& For(std::type_index type) { return states[type]; }

    std::map<std::type_index, ClassState> states;
};

}  // namespace calcora
