#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/box_grid.h"
#include "platform/component.h"

namespace calcora {

class GameObject;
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
    bool isTrigger = false;

    const glm::vec3& center() const { return center_; }
    const glm::vec3& size() const { return size_; }
    void SetCenter(const glm::vec3& center);
    void SetSize(const glm::vec3& size);

    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;

  protected:
    void OnAttached() override;
    void OnDetached() override;
    // Turned off or deactivated: its contacts end at once, so exits arrive even while paused.
    void OnEnabledChanged() override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    bool attached_ = false;
    // Waiting in the physics' list of moved colliders: its box is to be looked at again.
    bool moved_ = false;
    // Where it stood in the physics' list of live colliders when that was made (checked).
    uint32_t liveIndex_ = 0;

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
    // The placement of an object with colliders, or a collider's own box, changed.
    void Moved(GameObject& object);
    void Moved(Collider& c);

  private:
    void MoveBodies(float dt);
    void UpdateTriggers();
    bool Live(const Collider* c) const;
    // The colliders that take part, in the order they were added, as of the World's liveness
    // version and the list's own changes: every ray and step goes through them, while most
    // colliders lie on inactive objects (cubes hidden, placeholders waiting).
    struct LiveCollider {
        Collider* collider = nullptr;
        bool hasBody = false;
        // Under a parent the box hangs on the parents' placements too: it is asked of bounds()
        // each time, and the collider is looked at by every query.
        bool parented = false;
        // Not in the grid (moved since it was made, or parented): looked at by every query.
        bool loose = false;
        bool stale = true;  // the box is to be made again before it is used
        Bounds box;
    };
    // The live colliders with their boxes current and the grid made over them: what every
    // query begins with.
    std::vector<LiveCollider>& Current() const;
    std::vector<LiveCollider>& LiveColliders() const;
    // Takes in the colliders moved since the last query.
    void TakeMoved() const;
    static void Taken(Collider& c);
    void Loosen(LiveCollider& live) const;
    void MakeGrid() const;
    // The collider's box as bounds() gives it.
    const Bounds& Box(LiveCollider& live) const;
    // The indices of the live colliders that may meet: those the grid found and the loose
    // ones, in the list's order, each once.
    std::vector<uint32_t>& Candidates(std::vector<uint32_t>& found) const;
    // The candidates of a ray, made current first.
    const std::vector<uint32_t>& AlongRay(const Ray& ray, float maxDistance) const;
    // The nearest of those boxes the ray meets.
    std::optional<RaycastHit> Nearest(const std::vector<uint32_t>& among, const Ray& ray,
                                      float maxDistance, bool hitTriggers) const;

    World& world_;
    std::vector<Collider*> colliders_;
    uint64_t membership_ = 0;  // changes with every collider added or removed
    struct LiveList {
        uint64_t livenessVersion = 0;
        uint64_t membership = 0;
        std::vector<LiveCollider> colliders;
        std::vector<size_t> withBody;  // where those with a body stand in the list
        std::vector<uint64_t> loose;   // a bit for each loose one, by its place in the list
        size_t looseCount = 0;
        bool gridMade = false;
    };
    mutable LiveList live_;
    mutable std::vector<Collider*> moved_;
    mutable BoxGrid grid_;
    mutable std::vector<uint32_t> found_;  // kept for its memory, as the next one
    mutable std::vector<uint64_t> wanted_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> moving_;  // the bodies as a step begins; kept for its memory
    // Pairs (trigger, other) in contact at the last step, and those of the step being made.
    std::vector<std::pair<Collider*, Collider*>> contacts_;
    std::vector<std::pair<Collider*, Collider*>> nextContacts_;
};

}  // namespace calcora
