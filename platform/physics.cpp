/*
 * Box physics for one World: ray and overlap queries, bodies pushed out of solid boxes, and
 * trigger enter and exit callbacks. A query starts at Current(), which renews the live list, takes
 * in moved colliders and remakes the grid if needed; the grid and the loose entries then give
 * candidate indices, and Box() the up-to-date box for the exact test. Step() moves bodies before
 * comparing trigger contacts, so contacts reflect where the bodies ended up. Const queries write
 * shared scratch such as found_, so one query's candidates do not outlive the next.
 */
#include "platform/physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/world.h"

namespace calcora {

namespace {
// Compares bit patterns, not values: 0.0f and -0.0f differ, which costs only a needless recompute,
// while a NaN matches itself, so a cache keyed on one still hits.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}
}  // namespace

Bounds Collider::bounds() const {
    const Transform& t = gameObject().transform();
    const glm::vec3& center = center_;
    const glm::vec3& size = size_;
    const uint64_t version = t.worldVersion();
    BoundsCache& cache = boundsCache_;
    // Centre and size are part of the key, so the setters need not clear this cache.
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
    // Bits 0, 1 and 2 of i pick the low or high side on x, y and z: i = 5 is binary 101, so high
    // x, low y, high z.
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
    // A null body is cached as well, so a collider without one does not search again until the
    // structure version changes.
    if (bodyCache_.structureVersion != version) {
        bodyCache_ = {version, GetComponentInParent<Rigidbody>()};
    }
    return bodyCache_.body;
}

void Collider::SetCenter(const glm::vec3& center) {
    if (SameBits(center_, center)) return;
    center_ = center;
    // Before attachment there is nothing to tell: Add() raises membership_, and the list made
    // after that starts with its boxes stale.
    if (attached_) world().physics().Moved(*this);
}
void Collider::SetSize(const glm::vec3& size) {
    if (SameBits(size_, size)) return;
    size_ = size;
    if (attached_) world().physics().Moved(*this);
}

void Collider::OnAttached() {
    attached_ = true;
    world().physics().Add(this);
}
void Collider::OnDetached() {
    world().physics().Remove(this);
    attached_ = false;
}
void Collider::OnEnabledChanged() {
    // Only turning off acts here; new contacts are left for UpdateTriggers() to find.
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

// The count on the transform tells Moved(GameObject&) when it has met the object's last collider,
// so Remove() must lower it in step. Raising membership_ makes the next query build the live list
// anew.
void Physics::Add(Collider* c) {
    colliders_.push_back(c);
    ++c->transform().colliders_;
    ++membership_;
}

void Physics::Remove(Collider* c) {
    EndContacts(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    --c->transform().colliders_;
    // Checked after EndContacts(), whose callbacks may move this collider and so list it. Left in
    // moved_, the pointer would outlive the collider.
    if (c->moved_) {
        moved_.erase(std::remove(moved_.begin(), moved_.end(), c), moved_.end());
        Taken(*c);
    }
    // Raised last, so that a list made by a query inside an exit callback, still holding this
    // collider, is thrown away.
    ++membership_;
}

void Physics::Remove(Rigidbody* b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

// Stops as soon as the counted colliders are found: with one collider in second place among five
// components, the loop returns at the third.
void Physics::Moved(GameObject& object) {
    uint32_t left = object.transform().colliders_;
    for (const auto& component : object.components()) {
        if (left == 0) return;
        if (auto* c = ComponentAs<Collider>(component.get())) {
            Moved(*c);
            --left;
        }
    }
}

void Physics::Moved(Collider& c) {
    // The mark keeps a collider in moved_ once, however many times it moves between two queries.
    if (c.moved_) return;
    c.moved_ = true;
    moved_.push_back(&c);
}

std::vector<Physics::LiveCollider>& Physics::LiveColliders() const {
    const uint64_t liveness = world_.livenessVersion();
    // Rebuilding gives the colliders new indices, so references and indices taken from the old
    // list end here. hasBody and parented are set in this loop alone, which relies on the liveness
    // version changing when they do.
    if (live_.livenessVersion != liveness || live_.membership != membership_) {
        live_.colliders.clear();
        live_.withBody.clear();
        for (Collider* c : colliders_) {
            if (!Live(c)) continue;
            // Every box is made again after a change.
            c->liveIndex_ = static_cast<uint32_t>(live_.colliders.size());
            LiveCollider& entry = live_.colliders.emplace_back();
            entry.collider = c;
            entry.hasBody = c->attachedRigidbody() != nullptr;
            entry.parented = c->transform().parent() != nullptr;
            if (entry.hasBody) live_.withBody.push_back(live_.colliders.size() - 1);
        }
        live_.livenessVersion = liveness;
        live_.membership = membership_;
        // Rounded up to whole 64-bit words: 64 colliders take one, 65 take two.
        live_.loose.assign((live_.colliders.size() + 63) / 64, 0);
        live_.looseCount = 0;
        // The grid stores indices into the list, and those have just changed meaning.
        live_.gridMade = false;
    }
    return live_.colliders;
}

// The index comes from the entry's address, so it must be an element of live_.colliders. Index 70
// sets bit 6 of word 1. The early return keeps looseCount from counting an entry twice.
void Physics::Loosen(LiveCollider& live) const {
    if (live.loose) return;
    live.loose = true;
    const size_t index = static_cast<size_t>(&live - live_.colliders.data());
    live_.loose[index / 64] |= uint64_t{1} << (index % 64);
    ++live_.looseCount;
}

void Physics::Taken(Collider& c) {
    // Until this mark is cleared Moved() ignores the collider, so a later move would go unnoticed.
    c.moved_ = false;
    c.transform().physicsTold_ = false;
}

void Physics::TakeMoved() const {
    std::vector<LiveCollider>& live = live_.colliders;
    for (Collider* c : moved_) {
        // Box() may have taken this one in during a step, which clears the mark but leaves the
        // pointer in moved_.
        if (!c->moved_) continue;
        Taken(*c);
        // liveIndex_ may come from an older list if the collider is not live now, so the range and
        // the pointer are both checked. One that is not in the list needs nothing: it gets a stale
        // box when it joins.
        if (c->liveIndex_ >= live.size() || live[c->liveIndex_].collider != c) continue;
        LiveCollider& entry = live[c->liveIndex_];
        entry.stale = true;
        Loosen(entry);
    }
    moved_.clear();
}

namespace {
// Moved boxes are looked at by every query until there are this many; then the grid is made
// again with all of them in place.
constexpr size_t kMaxLoose = 8;
}  // namespace

void Physics::MakeGrid() const {
    grid_.Clear();
    std::fill(live_.loose.begin(), live_.loose.end(), 0);
    live_.looseCount = 0;
    for (LiveCollider& entry : live_.colliders) {
        // Cleared before Loosen(), which returns early on a set flag and would leave the bit
        // zeroed above unset.
        entry.loose = false;
        if (entry.parented) {
            Loosen(entry);
        } else {
            // TakeMoved() has already run, so Box() finds no mark and does not loosen the entry
            // just as it enters the grid.
            grid_.Add(static_cast<uint32_t>(&entry - live_.colliders.data()), Box(entry));
        }
    }
    grid_.Finish();
    live_.gridMade = true;
}

std::vector<Physics::LiveCollider>& Physics::Current() const {
    // The order matters: the list must be current before TakeMoved() checks liveIndex_ against it,
    // and the moved ones must be loosened before their number can decide whether the grid is
    // remade.
    std::vector<LiveCollider>& live = LiveColliders();
    TakeMoved();
    if (!live_.gridMade || live_.looseCount > kMaxLoose) MakeGrid();
    return live;
}

const Bounds& Physics::Box(LiveCollider& live) const {
    Collider& c = *live.collider;
    if (live.parented) return live.box = c.bounds();
    if (c.moved_) {
        // Moved since this query began (a body pushed in this step): taken in at once.
        Taken(c);
        live.stale = true;
        // The grid still has the old place; being loose keeps the entry among the candidates
        // wherever it went.
        Loosen(live);
    }
    if (live.stale) {
        live.box = c.bounds();
        live.stale = false;
    }
    return live.box;
}

std::vector<uint32_t>& Physics::Candidates(std::vector<uint32_t>& found) const {
    // A bit set merges the two sources, drops duplicates and sorts in one pass: found {70, 3, 70}
    // with entry 5 loose gives {3, 5, 70}.
    wanted_ = live_.loose;
    for (uint32_t index : found) wanted_[index / 64] |= uint64_t{1} << (index % 64);
    found.clear();
    for (size_t word = 0; word < wanted_.size(); ++word) {
        // bits & (bits - 1) drops the lowest set bit: 1010 gives index 1, becomes 1000, gives
        // index 3, then ends.
        for (uint64_t bits = wanted_[word]; bits != 0; bits &= bits - 1) {
            found.push_back(static_cast<uint32_t>(word * 64 + std::countr_zero(bits)));
        }
    }
    return found;
}

namespace {
void SendTrigger(Collider& self, Collider& other, bool enter) {
    GameObject& o = self.gameObject();
    Ref<Collider> otherRef(&other);
    // A callback may change the component list, so it is walked by index and its size read afresh,
    // where an iterator could be left invalid. otherRef is tested before each component, so
    // delivery stops once it no longer holds.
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
    // The pairs leave contacts_ before any callback runs. A callback that ends the same contacts
    // again finds none, so no exit is sent twice, and the loop below walks a local copy that
    // callbacks cannot disturb.
    std::erase_if(contacts_, [&](const auto& pair) { return pair.first == c || pair.second == c; });
    for (const auto& pair : ended) {
        SendTrigger(*pair.first, *pair.second, false);
        SendTrigger(*pair.second, *pair.first, false);
    }
}

// The direction may have any length but zero; it is normalised, so maxDistance is in world units.
// The result is found_ itself, overwritten by the next query.
const std::vector<uint32_t>& Physics::AlongRay(const Ray& ray, float maxDistance) const {
    Current();
    found_.clear();
    grid_.AlongRay(ray.origin, glm::normalize(ray.direction), maxDistance, found_);
    return Candidates(found_);
}

std::optional<RaycastHit> Physics::Nearest(const std::vector<uint32_t>& among, const Ray& ray,
                                           float maxDistance, bool hitTriggers) const {
    std::optional<RaycastHit> best;
    const glm::vec3 dir = glm::normalize(ray.direction);
    std::vector<LiveCollider>& all = live_.colliders;
    // In the list's order, so that of two boxes met at the same distance the first one added wins.
    for (uint32_t index : among) {
        LiveCollider& live = all[index];
        Collider* c = live.collider;
        if (c->isTrigger && !hitTriggers) continue;
        const Bounds& b = Box(live);
        // Slab test.
        float tNear = 0.0f, tFar = maxDistance;
        // Stays -1 when the origin is inside the box: tNear then remains 0, and the hit has
        // distance 0 and a zero normal.
        int axisNear = -1;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            // Nearly parallel to these two faces: dividing would give huge or undefined distances,
            // so the ray misses unless its origin lies between them.
            if (std::abs(dir[a]) < 1e-9f) {
                if (ray.origin[a] < b.min[a] || ray.origin[a] > b.max[a]) miss = true;
                continue;
            }
            float t1 = (b.min[a] - ray.origin[a]) / dir[a];
            float t2 = (b.max[a] - ray.origin[a]) / dir[a];
            // A ray heading the negative way meets the max face first. From x = 5 along -x, a box
            // from 2 to 3 gives t1 = 3 and t2 = 2, swapped to enter at 2 and leave at 3.
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tNear) {
                tNear = t1;
                axisNear = a;
            }
            tFar = std::min(tFar, t2);
            // The ray is inside the box only while it is between the faces on all axes, so
            // entering one pair after leaving another is a miss. As tFar starts at maxDistance,
            // boxes beyond reach fail here too.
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
    return Nearest(AlongRay(ray, maxDistance), ray, maxDistance, hitTriggers);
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
        // The nearest of the faces ahead is where the ray gets out. From the middle of a unit cube
        // along (0.6, 0.8, 0), x is reached at 0.83 and y at 0.625, so it leaves at 0.625.
        if (first || t < exit) exit = t;
        first = false;
    }
    return exit;
}

}  // namespace

std::optional<RaycastHit> Physics::RaycastFromInside(const Ray& ray, float maxDistance) const {
    Ray current{ray.origin, glm::normalize(ray.direction)};
    // Each cast goes on along the same ray: the boxes of the whole of it are gathered once.
    const std::vector<uint32_t>& among = AlongRay(current, maxDistance);
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSkips && travelled <= maxDistance; ++i) {
        // Nearest() leaves found_ alone, so the gathered indices stay good through the loop. The
        // reach shrinks by what was travelled, keeping the total within maxDistance.
        auto hit = Nearest(among, current, maxDistance - travelled, false);
        if (!hit) return std::nullopt;
        const Bounds box = hit->collider->bounds();
        // Tested against the original origin, so only boxes around the start are skipped. From x =
        // 0.5 in a cube from 0 to 1, the skip is 0.5001; a box at 3 is then met at 2.4999, and the
        // sum gives 2.5.
        if (!box.Contains(ray.origin)) {
            hit->distance += travelled;
            return hit;
        }
        const float skip = ExitDistance(box, current) + kPastFace;
        current.origin = current.GetPoint(skip);
        travelled += skip;
    }
    // Also reached when kMaxSkips boxes were skipped or leaving them used up maxDistance.
    return std::nullopt;
}

std::vector<Collider*> Physics::OverlapBox(const Bounds& box, bool hitTriggers) const {
    std::vector<Collider*> out;
    std::vector<LiveCollider>& all = Current();
    found_.clear();
    grid_.Overlapping(box, found_);
    for (uint32_t index : Candidates(found_)) {
        LiveCollider& live = all[index];
        Collider* c = live.collider;
        if (c->isTrigger && !hitTriggers) continue;
        // Intersects() is strict, so a box that merely shares a face with the query box is not
        // reported.
        if (Box(live).Intersects(box)) out.push_back(c);
    }
    return out;
}

void Physics::Step(float dt) {
    MoveBodies(dt);
    UpdateTriggers();
}

namespace {
// Height is left out: MoveBodies() uses this to tell whether a pushed box is still within the x
// and z range its neighbours were gathered for.
bool WithinPlan(const Bounds& inner, const Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.z >= outer.min.z &&
           inner.max.z <= outer.max.z;
}
}  // namespace

void Physics::MoveBodies(float dt) {
    moving_ = bodies_;
    for (Rigidbody* body : moving_) {
        if (!body->isActiveAndEnabled()) continue;
        // Cleared before the kinematic check, so a kinematic body does not keep an old grounded
        // state; an inactive one, skipped above, does.
        body->grounded_ = false;
        if (body->isKinematic) continue;
        // Velocity changes before position uses it: from rest with dt = 0.02, default gravity
        // gives -0.1962 and the body drops 0.0039 in this same step.
        if (body->useGravity) body->velocity += gravity * dt;
        Transform& t = body->transform();
        t.SetPosition(t.position() + body->velocity * dt);
        // Push the body's solid boxes out of other solid boxes along the shallowest axis.
        for (Collider* own : body->OwnColliders()) {
            if (own->isTrigger || !Live(own)) continue;
            // The body's own box changes only when a push moves it.
            Bounds a = own->bounds();
            std::vector<LiveCollider>& all = Current();
            // A push moves the box by less than its own size: the boxes of its plan widened by
            // that are all it can meet, unless pushes add up to more, when all that follow are
            // looked at.
            const glm::vec3 reach = a.size();
            const Bounds near{a.min - reach, a.max + reach};
            found_.clear();
            grid_.Overlapping(near, found_);
            std::vector<uint32_t>& others = Candidates(found_);
            bool everyOther = false;
            for (size_t k = 0; k < others.size(); ++k) {
                LiveCollider& live = all[others[k]];
                Collider* other = live.collider;
                if (other == own || other->isTrigger) continue;
                const Bounds& b = Box(live);
                if (!a.Intersects(b)) continue;
                // Colliders of one body move together, so a push could not part them.
                if (other->attachedRigidbody() == body) continue;
                float best = std::numeric_limits<float>::max();
                glm::vec3 push(0.0f);
                for (int axis = 0; axis < 3; ++axis) {
                    // How far the box must go up or down this axis to get clear. Feet at y = 0.95
                    // in a cube whose top is at 1 give up = 0.05. On a tie the earlier axis wins,
                    // and up before down.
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
                // Read again so that the remaining boxes are tested against the pushed place, not
                // the first one.
                a = own->bounds();
                if (!everyOther && !WithinPlan(a, near)) {
                    everyOther = true;
                    // Boxes already handled are kept and every later index follows, so none is
                    // visited twice: {2, 5, 7} at k = 1 with nine live colliders becomes {2, 5, 6,
                    // 7, 8}.
                    others.resize(k + 1);
                    for (uint32_t j = others[k] + 1; j < all.size(); ++j) others.push_back(j);
                }
                for (int axis = 0; axis < 3; ++axis) {
                    // Only speed against the push is stopped: a falling body lands, while one
                    // already moving the way it is pushed keeps its speed.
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
    std::vector<LiveCollider>& live = Current();
    const std::vector<size_t>& withBody = live_.withBody;
    // Contacts are kept in discovery order, so callbacks come in the same order on every run.
    std::vector<std::pair<Collider*, Collider*>>& now = nextContacts_;
    now.clear();
    // Triggers 2 and 5 are recorded as (2, 5) when i is 2 and skipped when i is 5. This also works
    // if just one has a body: a bodiless 2 reaches 5 through withBody.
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
    // Pairs match by pointer and order. The live list keeps the order of adding, so two triggers
    // that stay in contact do not swap places and look like an exit and an enter.
    std::vector<std::pair<Collider*, Collider*>> exits, enters;
    for (const auto& pair : contacts_) {
        if (!contains(now, pair)) exits.push_back(pair);
    }
    for (const auto& pair : now) {
        if (!contains(contacts_, pair)) enters.push_back(pair);
    }
    // Swapped before the callbacks, so a collider turned off in one ends its contacts from this
    // step's list. Exits and enters are separate lists, which that does not alter.
    contacts_.swap(now);
    for (const auto& [a, b] : exits) {
        Ref<Collider> ra(a), rb(b);
        // Both are tested again before the second call, as the first may have destroyed either.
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
