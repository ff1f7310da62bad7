#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/game_object.h"

namespace calcora {

class Component;

// Makes a new component on the object and returns it.
using ComponentFactory = std::function<Component*(GameObject&)>;

// A component class known by name at run time.
struct ComponentType {
    std::string name;
    std::type_index type;
    ComponentFactory create;
};

// Component classes by name, for code that learns which class it needs only at run time (a
// power-up's button class is its own class name followed by "UI"). Whoever owns a registry
// decides what is in it; fill it once and share it read-only.
class ComponentRegistry {
  public:
    // False (and the first registration kept) when the name or the class is already taken.
    bool Register(std::string name, std::type_index type, ComponentFactory create);
    template <class T>
    bool Register(std::string name) {
        return Register(std::move(name), std::type_index(typeid(T)),
                        [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
    }

    // nullptr when nothing is registered under the name.
    const ComponentType* Find(std::string_view name) const;
    // The entry of a class, found by its run-time type; nullptr when it is not registered.
    const ComponentType* FindByType(const std::type_info& type) const;
    size_t size() const { return types_.size(); }

    // Adds a new component of the named class to the object; nullptr (logged in the object's
    // World) for a name nobody registered.
    Component* AddComponentByName(GameObject& object, std::string_view name) const;

  private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace calcora
