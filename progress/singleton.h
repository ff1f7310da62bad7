#pragma once

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.h"
#include "platform/world.h"
#include "progress/singleton_registry.h"

namespace calcora {

// Gives the component class T one shared instance per World. T names itself for the log
// through a `static constexpr const char* kClassName`.
template <class T>
class Singleton : public Behaviour {
  public:
    // The shared instance: the registered one, else the one in the scene, else a new one on a
    // kept object. Nothing once the shared instance has been destroyed (the game is closing),
    // so late callers do not bring it back half torn down.
    static T* Instance(World& world) {
        SingletonRegistry::ClassState& state = SingletonRegistry::Of(world).For(typeid(T));
        if (state.applicationIsQuitting) {
            world.log().Warning("[Singleton] Instance '" + ClassName() +
                                "' already destroyed on application quit. Won't create again - "
                                "returning null.");
            return nullptr;
        }
        std::lock_guard guard(state.lock);
        if (!world.instances().Get<T>()) {
            std::vector<T*> found = world.FindObjectsOfType<T>();
            if (found.size() > 1) {
                world.instances().Set<T>(found.front());
                world.log().Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
                return found.front();
            }
            if (found.empty()) {
                GameObject* holder = world.CreateObject(ClassName());
                world.DontDestroyOnLoad(holder);
                T* created = holder->AddComponent<T>();
                // Named after Awake, which may name its object itself.
                holder->SetName("(singleton) " + ClassName());
                world.instances().Set<T>(created);
                world.log().Info("[Singleton] An instance of " + ClassName() +
                                 " is needed in the scene, so '" + holder->name() +
                                 "' was created with DontDestroyOnLoad.");
            } else {
                world.instances().Set<T>(found.front());
                world.log().Info("[Singleton] Using instance already created: " +
                                 found.front()->gameObject().name());
            }
        }
        return world.instances().Get<T>();
    }

    static std::string ClassName() { return T::kClassName; }

  protected:
    // Registers this component as the shared instance, unless another live one already is.
    // False means this one is a copy.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        Instances& instances = world().instances();
        T* current = instances.Get<T>();
        if (current && current != self) return false;
        instances.Set<T>(self);
        return true;
    }

    // Only the shared instance going marks the class as gone: a copy that removes itself must
    // not take the shared instance away from everyone else.
    void OnDestroy() override {
        World& w = world();
        if (w.instances().Get<T>() != static_cast<T*>(this)) return;
        SingletonRegistry::Of(w).For(typeid(T)).applicationIsQuitting = true;
    }
};

}  // namespace calcora
