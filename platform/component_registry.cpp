/*
 * Keeps two maps in step, name to entry and class to name, so that a class can be looked up from
 * either side. A lookup by type finds the name first and then the entry under it.
 */
#include "platform/component_registry.h"

#include "platform/world.h"

namespace calcora {

bool ComponentRegistry::Register(std::string name, std::type_index type, ComponentFactory create) {
    if (!create || types_.contains(name) || names_.contains(type)) return false;
    names_.emplace(type, name);
    // The key is copied before name is moved into the entry: a call's arguments are evaluated in
    // no fixed order, so one call doing both could store an empty key.
    std::string key = name;
    types_.emplace(std::move(key), ComponentType{std::move(name), type, std::move(create)});
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindByType(const std::type_info& type) const {
    auto it = names_.find(std::type_index(type));
    return it == names_.end() ? nullptr : Find(it->second);
}

Component* ComponentRegistry::AddComponentByName(GameObject& object, std::string_view name) const {
    const ComponentType* type = Find(name);
    if (!type) {
        object.world().log().Error("No component class named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return type->create(object);
}

}  // namespace calcora
