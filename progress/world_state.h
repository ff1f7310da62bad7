#pragma once

#include <string>

#include "platform/component.h"
#include "platform/world.h"

namespace calcora {

// State that belongs to one World and outlives its scenes: one T per World, on an object kept
// across scene loads, made the first time it is asked for. T names the object through
// `static constexpr const char* kStateName`.
template <class T>
class WorldState : public Component {
  public:
    T value;

    static T& Of(World& world) {
        if (auto* state = world.instances().Get<WorldState<T>>()) return state->value;
        GameObject* holder = world.CreateObject(std::string("(") + T::kStateName + ")");
        world.DontDestroyOnLoad(holder);
        auto* state = holder->AddComponent<WorldState<T>>();
        world.instances().Set(state);
        return state->value;
    }
};

}  // namespace calcora
