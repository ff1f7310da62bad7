#pragma once

#include <unordered_map>

#include "platform/component.h"
#include "platform/type_key.h"

namespace calcora {

// The shared `instance` slots of one World, one per class. A destroyed instance reads as nullptr.
class Instances {
  public:
    template <class T>
    void Set(T* instance) {
        slots_[TypeKey<T>()] = Ref<Component>(instance);
    }
    template <class T>
    T* Get() const {
        auto it = slots_.find(TypeKey<T>());
        if (it == slots_.end()) return nullptr;
        return static_cast<T*>(it->second.get());
    }
    // Empties the slot if it still holds this instance.
    template <class T>
    void Clear(T* instance) {
        auto it = slots_.find(TypeKey<T>());
        if (it != slots_.end() && it->second.get() == instance) slots_.erase(it);
    }

  private:
    std::unordered_map<size_t, Ref<Component>> slots_;
};

}  // namespace calcora
