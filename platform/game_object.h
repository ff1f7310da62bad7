/*
 * Holds a scene node's state and answers component lookups over the node, its descendants or its
 * ancestors. A node owns its components, while parent and child links are plain pointers that own
 * nothing. The typed lookups all come down to ComponentAs, which remembers its answers by the key
 * that AddComponent stores, and they pass over components awaiting destruction. Component's own
 * lookups forward to the owner.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/component_cast.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace calcora {

// A node of the scene: name, tag, active flag, placement, children and components.
// Made by World::CreateObject or a template; removed by World::Destroy at the end of the frame.
class GameObject final : public Object {
  public:
    GameObject(std::string name, GameObject* parent);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    // Unlike SetTag, this does not tell the World of the change.
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // The live list, not a copy: reparenting or reordering children while iterating over it
    // invalidates the iterators.
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    // Moves the object under another parent (nullptr: the scene root). With worldPositionStays
    // its world placement is kept; otherwise its local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by name, or a path of names separated by "/"; inactive children included.
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Must come before Attach, which shows the component to the World. Without a key,
        // ComponentAs cannot remember its answer and runs dynamic_cast at each lookup.
        component->typeKey_ = TypeKey<T>();
        Attach(std::move(component));
        return raw;
    }

    // Returns the first match in the order of adding; a class derived from T counts too. Disabled
    // components are found as well, since enabled is not looked at.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = ComponentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Stopping here loses nothing: below an object inactive in the hierarchy, no descendant is
        // active in it either.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts with this object, and has no active check, so components on inactive ancestors
        // are found.
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Unlike the typed lookups, this list includes components awaiting destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Kept across scene loads (applies to the whole hierarchy of its root).
    bool keptAcrossLoads() const;
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(std::vector<GameObject*>& changed);
    // Fills one vector through the whole recursion, with an object's own matches ahead of those of
    // its children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Own flag and parent's effective flag combined, stored so that reading needs no climb. It
    // must be refreshed after either changes: with the parent off, activeSelf_ may be true while
    // this is false.
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    // Find skips an object with this set, even while it is still in its parent's list.
    bool destroyPending_ = false;
    bool removed_ = false;
    // Built before parent_ and children_, as members are made in declaration order, so its
    // constructor must not read those through the object it is given.
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Pointers handed out by AddComponent survive growth of the vector, because the components
    // live on the heap.
    std::vector<std::unique_ptr<Component>> components_;
};

// These bodies stand here because component.h knows GameObject only as a forward declaration and
// cannot call its members.
template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

}  // namespace calcora
