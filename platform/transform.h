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

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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

    // The local values are public fields written freely by game code, so the world matrix is
    // kept with the values it was made from and remade when any of them, or a parent's, differs.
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
    };

    // Asked for every collider on every ray and step: an object at the root whose local values
    // are those of its matrix is answered here.
    const glm::mat4& WorldMatrix() const {
        if (!parent_ && cache_.valid && cache_.parentVersion == 0 && LocalsAsCached())
            return cache_.matrix;
        return RemadeWorldMatrix();
    }
    const glm::mat4& RemadeWorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;
    bool LocalsAsCached() const;
    // The parent changed: the cached matrix was made under another one.
    void Reparent(Transform* parent) {
        parent_ = parent;
        cache_.valid = false;
    }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    mutable WorldCache cache_;
};

// Bitwise, so that a change of sign of zero or a NaN also remakes the matrix.
inline bool Transform::LocalsAsCached() const {
    return std::memcmp(&cache_.position, &localPosition, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&cache_.rotation, &localRotation, sizeof(glm::quat)) == 0 &&
           std::memcmp(&cache_.scale, &localScale, sizeof(glm::vec3)) == 0;
}

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace calcora
