#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace calcora {

class World;
class ObjectRegistry;

// Everything a World owns and others may point at: game objects and their components.
// Others hold a Ref, which turns empty once the object is gone instead of dangling.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& world() const {
        assert(world_ && "Object used before it joined a World");
        return *world_;
    }

  private:
    friend class ObjectRegistry;
    World* world_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;

    template <class T>
    friend class Ref;
};

// Slot table with generations: a slot is reused only with a new generation, so a stale
// Ref resolves to nothing.
class ObjectRegistry {
  public:
    void Add(Object& object, World& world);
    void Remove(Object& object);
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }

  private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
};

World& WorldOf(const Object& object);
const ObjectRegistry& RegistryOf(const World& world);

// A checked reference to an object of a World.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* object) {  // NOLINT: implicit on purpose, a Ref is made where a pointer is given
        if (object && object->world_) {
            registry_ = &RegistryOf(*object->world_);
            slot_ = object->slot_;
            generation_ = object->generation_;
        }
    }

    // The object, or nullptr once it has been destroyed.
    T* get() const {
        if (!registry_) return nullptr;
        return static_cast<T*>(registry_->Resolve(slot_, generation_));
    }
    T* operator->() const {
        T* object = get();
        assert(object && "Dereferenced a Ref to a destroyed object: check it first");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const {
        return registry_ == other.registry_ && slot_ == other.slot_ &&
               generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return get() == other; }

    void Reset() { *this = Ref(); }

  private:
    const ObjectRegistry* registry_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace calcora
