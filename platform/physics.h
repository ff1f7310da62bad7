#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace calcora {

class World;
class Rigidbody;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool Intersects(const Bounds& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y &&
               min.z < o.max.z && max.z > o.min.z;
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
};

// An axis-aligned box in world space around the object's placement (rotations are taken as
// the box that encloses the turned box).
class Collider : public Component {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;

    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;

  protected:
    void OnAttached() override;
    void OnDetached() override;
    // Turned off or deactivated: its contacts end at once, so exits arrive even while paused.
    void OnEnabledChanged() override;

  private:
    // Rays and steps ask for every collider's box and body many times between changes; both
    // are kept with what they were worked out from (0: not yet).
    struct BoundsCache {
        uint64_t transformVersion = 0;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        Bounds box;
    };
    struct BodyCache {
        uint64_t structureVersion = 0;
        Rigidbody* body = nullptr;
    };
    mutable BoundsCache boundsCache_;
    mutable BodyCache bodyCache_;
    // Whether it takes part, as of the World's liveness version (0: not yet): every ray and step
    // asks it of every collider, most of which lie on inactive objects.
    struct LiveCache {
        uint64_t livenessVersion = 0;
        bool live = false;
    };
    mutable LiveCache liveCache_;
    friend class Physics;
};
class BoxCollider final : public Collider {};

// A body that the fixed step moves: gravity, velocity, and pushing out of solid boxes.
class Rigidbody : public Component {
  public:
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;
    bool grounded() const { return grounded_; }

  protected:
    void OnAttached() override;
    void OnDetached() override;

  private:
    friend class Physics;
    // The body's own colliders, as of a structure version: asked for every fixed step.
    const std::vector<Collider*>& OwnColliders() const;

    bool grounded_ = false;
    mutable uint64_t ownCollidersVersion_ = 0;
    mutable std::vector<Collider*> ownColliders_;
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

// Deterministic physics of one World: enough for a character on a board of cubes.
class Physics {
  public:
    explicit Physics(World& world) : world_(world) {}

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest active solid box the ray meets within maxDistance (triggers too on request).
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f,
                                      bool hitTriggers = false) const;
    // As Raycast of solid boxes, but like a physics engine's ray it does not see the boxes its
    // origin lies inside: a ray from the middle of the player or of the cube it stands on finds
    // what lies beyond. The distance is from the ray's origin.
    std::optional<RaycastHit> RaycastFromInside(const Ray& ray, float maxDistance) const;
    std::vector<Collider*> OverlapBox(const Bounds& box, bool hitTriggers = false) const;

    // One fixed step: bodies move, then trigger contacts are compared with the last step's.
    void Step(float dt);

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b) { bodies_.push_back(b); }
    void Remove(Rigidbody* b);
    // Ends the contacts of a collider that was turned off or removed; the exits are delivered now.
    void EndContacts(Collider* c);
    // Forgets every contact without callbacks (the World is being torn down).
    void Clear() { contacts_.clear(); }

  private:
    void MoveBodies(float dt);
    void UpdateTriggers();
    bool Live(const Collider* c) const;
    // The colliders that take part, in the order they were added, as of the World's liveness
    // version and the list's own changes: every ray and step goes through them, while most
    // colliders lie on inactive objects (cubes hidden, placeholders waiting).
    struct LiveCollider {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;  // the collider's own, looked at on every ask
        bool hasBody = false;
        // The box, with what it was made from while the object lay at the root: the cubes of a
        // board stand still, and a look at their values here is all a ray needs of them.
        bool boxKnown = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        Bounds box;
    };
    std::vector<LiveCollider>& LiveColliders() const;
    // The collider's box as bounds() gives it.
    static const Bounds& Box(LiveCollider& live);
    static const Bounds& RemadeBox(LiveCollider& live);
    // The nearest box the ray meets. Each box is made current first unless `asLeft`: a ray from
    // inside casts several times while nothing can move, and the first cast has made them so.
    std::optional<RaycastHit> Nearest(const Ray& ray, float maxDistance, bool hitTriggers,
                                      bool asLeft) const;

    World& world_;
    std::vector<Collider*> colliders_;
    uint64_t membership_ = 0;  // changes with every collider added or removed
    struct LiveList {
        uint64_t livenessVersion = 0;
        uint64_t membership = 0;
        std::vector<LiveCollider> colliders;
        std::vector<size_t> withBody;  // where those with a body stand in the list
    };
    mutable LiveList live_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> moving_;  // the bodies as a step begins; kept for its memory
    // Pairs (trigger, other) in contact at the last step, and those of the step being made.
    std::vector<std::pair<Collider*, Collider*>> contacts_;
    std::vector<std::pair<Collider*, Collider*>> nextContacts_;
};

}  // namespace calcora
