/*
 * Keeps the scene tree consistent: the parent pointer, the parent's child list and the transform's
 * link change together. Changes of tag, activity or parent are then reported to the World, as are
 * newly attached components. The effective active flag is worked out separately, by a walk down
 * the tree that gathers the objects whose state flipped. Components and behaviours pass their
 * requests on to their owner or the World.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace calcora {

GameObject::GameObject(std::string name, GameObject* parent)
    : name_(std::move(name)), transform_(*this) {
    if (parent) {
        parent_ = parent;
        transform_.Reparent(&parent->transform_);
        parent->children_.push_back(this);
        // A child made under an inactive parent starts inactive in the hierarchy, although its own
        // flag is true.
        activeInHierarchy_ = parent->activeInHierarchy_;
    }
}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    world().OnFindableChanged();
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::keptAcrossLoads() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // The flag counts on the root alone; set on an object that has a parent, it has no effect
    // here.
    return o->keepAcrossLoads_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world().OnActiveChanged(*this);
}

// An object is settled before its children, because they read its activeInHierarchy_. A child
// switched off by its own flag stays inactive when the parent comes on, and is not added to
// changed.
void GameObject::UpdateActiveInHierarchy(std::vector<GameObject*>& changed) {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (GameObject* child : children_) child->UpdateActiveInHierarchy(changed);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Climbs from the proposed parent; meeting this object there, or being given it as its own
    // parent, leaves everything as it was.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before the links change, since world values depend on the chain of parents.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.Reparent(parent_ ? &parent_->transform_ : nullptr);
    world().OnParentChanged();
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scaled by 2 needs a local scale of 3. The division is
        // per axis, so the parent's scale must have no zero axis.
        transform_.SetLocalScale(scale / parentScale);
    }
    // The new parent may differ in activity, so the effective state can change although
    // activeSelf_ did not.
    world().OnActiveChanged(*this);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Child order decides which match Find and the searches in children return first, so reordering
// can change their answers.
void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

// Several children may share a name: for "a/b", a first child a without a b does not end the
// search, and the next a is tried.
GameObject* GameObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->destroyPending_ || child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference outlives the move below, as the component itself stays where it is on the
    // heap. Owner and list are set before the World hears of it, so it can already use both.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world().OnComponentAttached(c);
}

Transform& Component::transform() const {
    return gameObject().transform();
}
const std::string& Component::name() const {
    return gameObject().name();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject().CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().OnEnabledChanged(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
    world().StopRoutine(*this, id);
}
void Behaviour::StopAllRoutines() {
    world().StopAllRoutines(*this);
}

World& WorldOf(const Object& object) {
    return object.world();
}
const ObjectRegistry& RegistryOf(const World& world) {
    return world.registry();
}

}  // namespace calcora
