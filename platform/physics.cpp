#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/world.h"

namespace calcora {

namespace {
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}
}  // namespace

Bounds Collider::bounds() const {
    const Transform& t = gameObject().transform();
    const uint64_t version = t.worldVersion();
    BoundsCache& cache = boundsCache_;
    if (cache.transformVersion == version && SameBits(cache.center, center) &&
        SameBits(cache.size, size)) {
        return cache.box;
    }
    const glm::mat4& m = t.localToWorldMatrix();
    const glm::vec3 half = size * 0.5f;
    Bounds b{glm::vec3(std::numeric_limits<float>::max()),
             glm::vec3(std::numeric_limits<float>::lowest())};
    // Each corner is m * (corner, 1), taken apart into the very products and sums the matrix
    // product makes, in its order ((x + y) + (z + w) by columns), each worked out once: the
    // same box to the last bit, for a third of the work.
    const glm::vec4 byX[2] = {m[0] * (center.x + -half.x), m[0] * (center.x + half.x)};
    const glm::vec4 byY[2] = {m[1] * (center.y + -half.y), m[1] * (center.y + half.y)};
    const glm::vec4 w1 = m[3] * 1.0f;
    const glm::vec4 byZW[2] = {m[2] * (center.z + -half.z) + w1, m[2] * (center.z + half.z) + w1};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 xy = byX[i & 1] + byY[(i >> 1) & 1];
        const glm::vec3 w = glm::vec3(xy + byZW[(i >> 2) & 1]);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    cache = {version, center, size, b};
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t version = world().structureVersion();
    if (bodyCache_.structureVersion != version) {
        bodyCache_ = {version, GetComponentInParent<Rigidbody>()};
    }
    return bodyCache_.body;
}

void Collider::OnAttached() {
    world().physics().Add(this);
}
void Collider::OnDetached() {
    world().physics().Remove(this);
}
void Collider::OnEnabledChanged() {
    if (!isActiveAndEnabled()) world().physics().EndContacts(this);
}
const std::vector<Collider*>& Rigidbody::OwnColliders() const {
    const uint64_t version = world().structureVersion();
    if (ownCollidersVersion_ != version) {
        ownColliders_ = gameObject().GetComponents<Collider>();
        ownCollidersVersion_ = version;
    }
    return ownColliders_;
}

void Rigidbody::OnAttached() {
    world().physics().Add(this);
}
void Rigidbody::OnDetached() {
    world().physics().Remove(this);
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

bool Physics::Live(const Collider* c) const {
    const uint64_t version = world_.livenessVersion();
    if (c->liveCache_.livenessVersion != version)
        c->liveCache_ = {version, c->isActiveAndEnabled()};
    return c->liveCache_.live;
}

void Physics::Add(Collider* c) {
    colliders_.push_back(c);
    ++membership_;
}

void Physics::Remove(Collider* c) {
    EndContacts(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    ++membership_;
}

std::vector<Physics::LiveCollider>& Physics::LiveColliders() const {
    const uint64_t liveness = world_.livenessVersion();
    if (live_.livenessVersion != liveness || live_.membership != membership_) {
        live_.colliders.clear();
        live_.withBody.clear();
        for (Collider* c : colliders_) {
            if (!Live(c)) continue;
            // Every box is made again after a change.
            LiveCollider& entry = live_.colliders.emplace_back();
            entry.collider = c;
            entry.transform = &c->gameObject().transform();
            entry.hasBody = c->attachedRigidbody() != nullptr;
            if (entry.hasBody) live_.withBody.push_back(live_.colliders.size() - 1);
        }
        live_.livenessVersion = liveness;
        live_.membership = membership_;
    }
    return live_.colliders;
}

namespace {
bool SameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof(glm::quat)) == 0;
}
}  // namespace

inline const Bounds& Physics::Box(LiveCollider& live) {
    const Collider& c = *live.collider;
    const Transform& t = *live.transform;
    if (live.boxKnown && !t.parent() && SameBits(live.position, t.localPosition) &&
        SameBits(live.rotation, t.localRotation) && SameBits(live.scale, t.localScale) &&
        SameBits(live.center, c.center) && SameBits(live.size, c.size)) {
        return live.box;
    }
    return RemadeBox(live);
}

const Bounds& Physics::RemadeBox(LiveCollider& live) {
    const Collider& c = *live.collider;
    const Transform& t = c.gameObject().transform();
    live.box = c.bounds();
    // Under a parent the box hangs on the parent's placement too: left to bounds() each time.
    live.boxKnown = !t.parent();
    live.position = t.localPosition;
    live.rotation = t.localRotation;
    live.scale = t.localScale;
    live.center = c.center;
    live.size = c.size;
    return live.box;
}

void Physics::Remove(Rigidbody* b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

namespace {
void SendTrigger(Collider& self, Collider& other, bool enter) {
    GameObject& o = self.gameObject();
    Ref<Collider> otherRef(&other);
    for (size_t i = 0; i < o.components().size() && otherRef; ++i) {
        auto* b = ComponentAs<Behaviour>(o.components()[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (enter) {
            b->OnTriggerEnter(other);
        } else {
            b->OnTriggerExit(other);
        }
    }
}
}  // namespace

void Physics::EndContacts(Collider* c) {
    std::vector<std::pair<Collider*, Collider*>> ended;
    for (const auto& pair : contacts_) {
        if (pair.first == c || pair.second == c) ended.push_back(pair);
    }
    std::erase_if(contacts_, [&](const auto& pair) { return pair.first == c || pair.second == c; });
    for (const auto& pair : ended) {
        SendTrigger(*pair.first, *pair.second, false);
        SendTrigger(*pair.second, *pair.first, false);
    }
}

std::optional<RaycastHit> Physics::Nearest(const Ray& ray, float maxDistance, bool hitTriggers,
                                           bool asLeft) const {
    std::optional<RaycastHit> best;
    const glm::vec3 dir = glm::normalize(ray.direction);
    for (LiveCollider& live : LiveColliders()) {
        Collider* c = live.collider;
        if (c->isTrigger && !hitTriggers) continue;
        const Bounds& b = asLeft ? live.box : Box(live);
        // Slab test.
        float tNear = 0.0f, tFar = maxDistance;
        int axisNear = -1;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            if (std::abs(dir[a]) < 1e-9f) {
                if (ray.origin[a] < b.min[a] || ray.origin[a] > b.max[a]) miss = true;
                continue;
            }
            float t1 = (b.min[a] - ray.origin[a]) / dir[a];
            float t2 = (b.max[a] - ray.origin[a]) / dir[a];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tNear) {
                tNear = t1;
                axisNear = a;
            }
            tFar = std::min(tFar, t2);
            if (tNear > tFar) miss = true;
        }
        if (miss || (best && tNear >= best->distance)) continue;
        RaycastHit hit;
        hit.collider = c;
        hit.distance = tNear;
        hit.point = ray.origin + dir * tNear;
        if (axisNear >= 0) hit.normal[axisNear] = dir[axisNear] > 0 ? -1.0f : 1.0f;
        best = hit;
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           bool hitTriggers) const {
    return Nearest(ray, maxDistance, hitTriggers, false);
}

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

std::optional<RaycastHit> Physics::RaycastFromInside(const Ray& ray, float maxDistance) const {
    Ray current{ray.origin, glm::normalize(ray.direction)};
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSkips && travelled <= maxDistance; ++i) {
        // Nothing runs between the casts: the first makes the boxes current for all of them.
        auto hit = Nearest(current, maxDistance - travelled, false, i > 0);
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

std::vector<Collider*> Physics::OverlapBox(const Bounds& box, bool hitTriggers) const {
    std::vector<Collider*> out;
    for (LiveCollider& live : LiveColliders()) {
        Collider* c = live.collider;
        if (c->isTrigger && !hitTriggers) continue;
        if (Box(live).Intersects(box)) out.push_back(c);
    }
    return out;
}

void Physics::Step(float dt) {
    MoveBodies(dt);
    UpdateTriggers();
}

void Physics::MoveBodies(float dt) {
    moving_ = bodies_;
    for (Rigidbody* body : moving_) {
        if (!body->isActiveAndEnabled()) continue;
        body->grounded_ = false;
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += gravity * dt;
        Transform& t = body->transform();
        t.SetPosition(t.position() + body->velocity * dt);
        // Push the body's solid boxes out of other solid boxes along the shallowest axis.
        for (Collider* own : body->OwnColliders()) {
            if (own->isTrigger || !Live(own)) continue;
            // The body's own box changes only when a push moves it.
            Bounds a = own->bounds();
            for (LiveCollider& live : LiveColliders()) {
                Collider* other = live.collider;
                if (other == own || other->isTrigger) continue;
                const Bounds& b = Box(live);
                if (!a.Intersects(b)) continue;
                if (other->attachedRigidbody() == body) continue;
                float best = std::numeric_limits<float>::max();
                glm::vec3 push(0.0f);
                for (int axis = 0; axis < 3; ++axis) {
                    const float up = b.max[axis] - a.min[axis];
                    const float down = a.max[axis] - b.min[axis];
                    if (up < best) {
                        best = up;
                        push = glm::vec3(0.0f);
                        push[axis] = up;
                    }
                    if (down < best) {
                        best = down;
                        push = glm::vec3(0.0f);
                        push[axis] = -down;
                    }
                }
                t.SetPosition(t.position() + push);
                a = own->bounds();
                for (int axis = 0; axis < 3; ++axis) {
                    if (push[axis] != 0.0f && push[axis] * body->velocity[axis] < 0.0f) {
                        body->velocity[axis] = 0.0f;
                    }
                }
                if (push.y > 0.0f) body->grounded_ = true;
            }
        }
    }
}

void Physics::UpdateTriggers() {
    // No callback runs before the pairs are all found, so the list and the boxes hold still.
    std::vector<LiveCollider>& live = LiveColliders();
    const std::vector<size_t>& withBody = live_.withBody;
    // Contacts are kept in discovery order, so callbacks come in the same order on every run.
    std::vector<std::pair<Collider*, Collider*>>& now = nextContacts_;
    now.clear();
    auto meet = [&](size_t i, size_t j) {
        LiveCollider& trigger = live[i];
        LiveCollider& other = live[j];
        if (j == i) return;
        // Two triggers meet once, not twice.
        if (other.collider->isTrigger && j < i) return;
        if (&other.collider->gameObject() == &trigger.collider->gameObject()) return;
        if (Box(trigger).Intersects(Box(other))) now.emplace_back(trigger.collider, other.collider);
    };
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i].collider->isTrigger) continue;
        // As in most engines, a contact needs a body on one side: a trigger without one meets
        // only the few colliders with one (in the list's order), not the cubes of the board.
        if (live[i].hasBody) {
            for (size_t j = 0; j < live.size(); ++j) meet(i, j);
        } else {
            for (size_t j : withBody) meet(i, j);
        }
    }
    auto contains = [](const auto& list, const auto& pair) {
        return std::find(list.begin(), list.end(), pair) != list.end();
    };
    std::vector<std::pair<Collider*, Collider*>> exits, enters;
    for (const auto& pair : contacts_) {
        if (!contains(now, pair)) exits.push_back(pair);
    }
    for (const auto& pair : now) {
        if (!contains(contacts_, pair)) enters.push_back(pair);
    }
    contacts_.swap(now);
    for (const auto& [a, b] : exits) {
        Ref<Collider> ra(a), rb(b);
        if (ra && rb) SendTrigger(*a, *b, false);
        if (ra && rb) SendTrigger(*b, *a, false);
    }
    for (const auto& [a, b] : enters) {
        Ref<Collider> ra(a), rb(b);
        if (ra && rb) SendTrigger(*a, *b, true);
        if (ra && rb) SendTrigger(*b, *a, true);
    }
}

}  // namespace calcora
