/*
 * Converts between local and world placement along the chain of parents. World setters turn their
 * value into the parent's space and store it through the local setters, which mark the cached
 * matrix dirty; it is remade when next read. Points go through the cached matrices, while rotation
 * and scale are combined up the chain without them.
 */
#include "platform/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/world.h"

namespace calcora {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (Y * X * Z): read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(x); rounding may carry it just past 1, where asin would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // -90 becomes 270. A tiny negative angle can round to exactly 360 here, which the next
        // line brings back to 0.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

const glm::mat4& Transform::RemadeWorldMatrix() const {
    const Transform* p = parent();
    // Must come before the parent's version is read, as this call may remake the parent's matrix
    // and raise it.
    const glm::mat4* parentMatrix = p ? &p->WorldMatrix() : nullptr;
    const uint64_t parentVersion = p ? p->cache_.version : 0;
    WorldCache& c = cache_;
    // Nothing written since the last look: the local values are those the matrix was made from.
    const bool written = c.dirty;
    c.dirty = false;
    // A root uses parent version 0, while a parent's matrix, once made, has at least 1. Values
    // written and then restored pass LocalsAsCached(), so the version stays and caches keyed on it
    // hold.
    if (c.valid && c.parentVersion == parentVersion && (!written || LocalsAsCached()))
        return c.matrix;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    c.matrix = parentMatrix ? *parentMatrix * local : local;
    c.position = localPosition_;
    c.rotation = localRotation_;
    c.scale = localScale_;
    c.parentVersion = parentVersion;
    c.valid = true;
    ++c.version;
    return c.matrix;
}

void Transform::TellPhysics() {
    // While this is set, Moved() does not call here again, so a run of writes reports once.
    physicsTold_ = true;
    owner_.world().physics().Moved(owner_);
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const glm::mat4& m = WorldMatrix();
    // WorldMatrix() has run by now, so the version is current and at least 1; the initial
    // inverseVersion of 0 therefore never matches.
    if (cache_.inverseVersion != cache_.version) {
        cache_.inverse = glm::inverse(m);
        cache_.inverseVersion = cache_.version;
    }
    return cache_.inverse;
}

glm::vec3 Transform::position() const {
    if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    if (const Transform* p = parent()) {
        SetLocalPosition(p->InverseTransformPoint(world));
    } else {
        SetLocalPosition(world);
    }
}

glm::quat Transform::rotation() const {
    if (const Transform* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    if (const Transform* p = parent()) {
        // rotation() puts the parent on the left, so its inverse must also be applied from the
        // left.
        SetLocalRotation(glm::normalize(glm::inverse(p->rotation()) * world));
    } else {
        SetLocalRotation(glm::normalize(world));
    }
}

glm::vec3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * localScale_;
    return localScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would be the
    // parent's.
    SetLocalRotation(glm::normalize(localRotation_ * EulerToQuat(degrees)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight along the default up, the cross product below would vanish and normalizing
    // it would give NaN; +Z stands in.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace calcora
