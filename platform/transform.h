#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace calcora {

class GameObject;

// Placement of a game object relative to its parent. +X is right, +Y up, +Z forward; euler
// angles are in degrees and apply Z, then X, then Y.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // A write of the very values already held (to the bit) changes nothing: caches of the world
    // placement, and of the boxes of the object's colliders, are kept.
    void SetLocalPosition(const glm::vec3& v) {
        if (!SameBits(localPosition_, v)) {
            localPosition_ = v;
            Moved();
        }
    }
    void SetLocalRotation(const glm::quat& q) {
        if (!SameBits(localRotation_, q)) {
            localRotation_ = q;
            Moved();
        }
    }
    void SetLocalScale(const glm::vec3& v) {
        if (!SameBits(localScale_, v)) {
            localScale_ = v;
            Moved();
        }
    }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    // Changes whenever the world placement may have changed (this object's or a parent's local
    // values, or its parent): what a cache of anything placed by this transform is keyed on.
    uint64_t worldVersion() const {
        WorldMatrix();
        return cache_.version;
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about the object's own axes by euler angles in degrees.
    void Rotate(const glm::vec3& degrees);
    // Turns the forward axis toward a world point, keeping the world up as up.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  private:
    friend class GameObject;
    friend class World;
    friend class Physics;

    // Bitwise, so that a change of sign of zero or a NaN also counts as a change.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // The world matrix is made again when next asked for; the physics of the object's world
    // hears of it when the object carries colliders, so that it looks again only at moved boxes.
    void Moved() {
        cache_.dirty = true;
        if (colliders_ != 0 && !physicsTold_) TellPhysics();
    }
    void TellPhysics();

    // The world matrix, with the local values and the parent's version it was made from: values
    // written and written back before the matrix is asked for again keep it (and its version).
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        uint64_t parentVersion = 0;
        uint64_t version = 0;
        uint64_t inverseVersion = 0;
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        bool valid = false;
        bool dirty = true;  // a local value was written since the matrix was last looked at
    };

    // Asked for every collider on every ray and step: an object at the root whose local values
    // are unchanged since its matrix was made is answered here.
    const glm::mat4& WorldMatrix() const {
        if (!parent_ && !cache_.dirty && cache_.valid && cache_.parentVersion == 0)
            return cache_.matrix;
        return RemadeWorldMatrix();
    }
    const glm::mat4& RemadeWorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;
    // The parent changed: the cached matrix was made under another one.
    void Reparent(Transform* parent) {
        parent_ = parent;
        cache_.valid = false;
        Moved();
    }
    bool LocalsAsCached() const {
        return SameBits(cache_.position, localPosition_) &&
               SameBits(cache_.rotation, localRotation_) && SameBits(cache_.scale, localScale_);
    }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint32_t colliders_ = 0;    // colliders attached to the object, counted by its world's physics
    bool physicsTold_ = false;  // of a move it has not taken in yet
    mutable WorldCache cache_;
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace calcora
