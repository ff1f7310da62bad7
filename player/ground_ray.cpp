#include "player/ground_ray.h"

#include <glm/glm.hpp>

#include "platform/game_object.h"

namespace calcora {

namespace {

// Far enough past a box's face to be outside it, short of any neighbour's.
constexpr float kPastFace = 1e-4f;
// A ray leaves at most a handful of boxes around its origin.
constexpr int kMaxSkips = 8;

// Distance along the ray at which it leaves the box it starts in.
float ExitDistance(const Bounds& box, const Ray& ray) {
    float exit = 0.0f;
    bool first = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        if (d == 0.0f) continue;
        const float face = d > 0.0f ? box.max[axis] : box.min[axis];
        const float t = (face - ray.origin[axis]) / d;
        if (first || t < exit) exit = t;
        first = false;
    }
    return exit;
}

}  // namespace

std::optional<RaycastHit> CastFromInside(const Physics& physics, const Ray& ray,
                                         float maxDistance) {
    Ray current{ray.origin, glm::normalize(ray.direction)};
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSkips && travelled <= maxDistance; ++i) {
        auto hit = physics.Raycast(current, maxDistance - travelled);
        if (!hit) return std::nullopt;
        const Bounds box = hit->collider->bounds();
        if (!box.Contains(ray.origin)) {
            hit->distance += travelled;
            return hit;
        }
        const float skip = ExitDistance(box, current) + kPastFace;
        current.origin = current.GetPoint(skip);
        travelled += skip;
    }
    return std::nullopt;
}

bool IsGround(const GameObject& object) {
    return object.CompareTag("Ground") || IsMovingGround(object);
}

bool IsMovingGround(const GameObject& object) {
    return object.CompareTag("GroundMoving");
}

}  // namespace calcora
