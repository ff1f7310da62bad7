#pragma once

#include <cstddef>
#include <string>

#include "platform/object.h"

namespace calcora {

class GameObject;
class Transform;

// A piece of state or behaviour attached to a game object.
class Component : public Object {
  public:
    GameObject& gameObject() const {
        assert(owner_ && "Component used before it was attached");
        return *owner_;
    }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    // The key (TypeKey) of the class it was made as; kUnknownType for none.
    size_t typeKey() const { return typeKey_; }
    static constexpr size_t kUnknownType = static_cast<size_t>(-1);
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroyed during this frame: gone at its end, and no longer found.
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  protected:
    // For the engine's own components (colliders, cameras, ...) to join and leave the World's
    // lists; game code uses Behaviour callbacks instead.
    virtual void OnAttached() {}
    virtual void OnDetached() {}
    virtual void OnEnabledChanged() {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    size_t typeKey_ = kUnknownType;
    bool enabled_ = true;
    bool destroyPending_ = false;
};

}  // namespace calcora
