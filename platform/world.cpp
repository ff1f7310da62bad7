/*
 * Owns the game's objects and drives their lives frame by frame. Attaching a component queues or
 * runs Awake, RunStarts later calls Start, and from then on CallEach reaches the behaviour while
 * it is active and enabled. Tick fixes the order of a frame: input, starts, fixed steps, updates,
 * routines, drawing, then the queued destroys. Callbacks may create, hide or destroy things at
 * nearly any point, so loops go by index or weak reference, removal leaves empty slots, and
 * compaction waits until the callback loops are over.
 */
#include "platform/world.h"

#include <algorithm>
#include <cmath>

namespace calcora {

World::World(WorldOptions options)
    : random_(options.seed),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      device_(options.device ? std::move(options.device) : std::make_unique<FakeDevice>()),
      browser_(std::move(options.browser)),
      dataDir_(std::move(options.dataDir)),
      resources_(*this),
      physics_(*this),
      scenes_(*this) {
    // The log is set up before the preferences and settings, since both are handed it while they
    // open.
    log_.SetEchoToStderr(options.logToStderr);
    log_.SetCapture(options.captureLog);
    if (!options.logFile.empty()) log_.SetFile(options.logFile);
    if (options.openPrefs) {
        prefs_ = options.openPrefs(log_);
    } else {
        prefs_ = options.prefs ? std::move(options.prefs) : MakeMemoryPrefs();
    }
    resources_.SetAssetsDir(options.assetsDir);
    // Reads dataDir_ and not options.dataDir, which was moved from in the initialiser list.
    settings_.Load(options.assetsDir, dataDir_, log_);
}

World::~World() {
    // Tear down without callbacks: the game is gone, only memory is given back.
    for (RoutineEntry& r : routines_) {
        // Destroying a suspended coroutine runs the destructors of its locals, so this comes while
        // the objects they may refer to still exist.
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    quitting_ = true;
    physics_.Clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) Detach(*c);
    }
    for (auto& o : objects_) registry_.Remove(*o);
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), parent);
    GameObject* raw = object.get();
    registry_.Add(*raw, *this);
    // Appending keeps objects_ in creation order, which decides which object the finding methods
    // return when several match.
    objects_.push_back(std::move(object));
    OnFindableChanged();
    return raw;
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    // Scopes nest: with two open, the end of the inner one leaves the depth at 1 and wakes
    // nothing, and the end of the outer one wakes everything queued.
    if (--world_.buildDepth_ > 0) return;
    // Awake may build more objects; those join the queue and are awoken in the same pass.
    for (size_t i = 0; i < world_.awakePending_.size(); ++i) {
        // A scope opened inside an Awake runs this whole queue itself when it ends and then clears
        // it. TryAwake passes over those already awoken, and the loop here stops because it reads
        // the size afresh.
        if (Behaviour* b = world_.awakePending_[i].get()) world_.TryAwake(*b);
    }
    world_.awakePending_.clear();
}

void World::OnComponentAttached(Component& component) {
    OnHierarchyChanged();
    registry_.Add(component, *this);
    component.OnAttached();
    auto* behaviour = ComponentAs<Behaviour>(&component);
    if (!behaviour) return;
    // The behaviour remembers its slot so that RefreshRunnable and Detach need no search;
    // CompactObjects renumbers it when slots close up. The slot starts as not runnable, because no
    // update may come before Start.
    behaviour->worldIndex_ = behaviours_.size();
    behaviours_.push_back({behaviour, false});
    if (buildDepth_ > 0) {
        awakePending_.emplace_back(behaviour);
    } else {
        TryAwake(*behaviour);
    }
}

// On an inactive object this does nothing, and OnActiveChanged tries again when the object is
// shown. The flag is set before Awake runs, so a call that comes back here from inside Awake
// cannot run it twice. Queueing with a growing awake order keeps startPending_ sorted, which
// UnparkStart's search relies on.
void World::TryAwake(Behaviour& b) {
    if (b.awoken_ || b.destroyed_ || !b.gameObject().activeInHierarchy()) return;
    b.awoken_ = true;
    b.awakeOrder_ = nextAwakeOrder_++;
    startPending_.push_back({Ref<Behaviour>(&b), b.awakeOrder_});
    b.Awake();
    // Everything is looked at again because Awake may have disabled the behaviour, hidden its
    // object, or switched it off and on so that OnEnable has already been called.
    if (b.enabled() && !b.enableCalled_ && !b.destroyed_ && b.gameObject().activeInHierarchy()) {
        b.enableCalled_ = true;
        b.OnEnable();
    }
}

void World::RefreshRunnable(Behaviour& b) {
    if (b.worldIndex_ >= behaviours_.size()) return;
    BehaviourSlot& slot = behaviours_[b.worldIndex_];
    // Detach empties a slot before compaction takes it away, so the stored index may lead to a
    // slot that no longer holds this behaviour.
    if (slot.behaviour != &b) return;
    const bool runnable = b.started_ && b.isActiveAndEnabled();
    if (runnable == slot.runnable) return;
    slot.runnable = runnable;
    // A change of state can add slots as well as remove them, so all the lists are out of date,
    // and a CallEach under way stops trusting its own.
    callListsDirty_ = kAllCallLists;
}

// Puts back a behaviour that RunStarts dropped from the list because it was inactive or disabled
// when its turn came. With orders 3, 7 and 9 waiting, one of order 5 goes in before 7.
void World::UnparkStart(Behaviour& b) {
    if (!b.startParked_ || b.started_ || b.destroyed_ || !b.isActiveAndEnabled()) return;
    b.startParked_ = false;
    // By awake order, so that starts come in the order they would with every behaviour listed.
    const auto at = std::upper_bound(
        startPending_.begin(), startPending_.end(), b.awakeOrder_,
        [](uint64_t order, const PendingStart& p) { return order < p.awakeOrder; });
    startPending_.insert(at, {Ref<Behaviour>(&b), b.awakeOrder_});
}

void World::OnActiveChanged(GameObject& object) {
    std::vector<GameObject*> changed;
    object.UpdateActiveInHierarchy(changed);
    // Makes the answers kept by FindWithTag out of date, as they depend on which objects are
    // active.
    ++livenessVersion_;
    // Before any callback, so that whatever they do sees the lists as they now are.
    for (GameObject* o : changed) {
        for (const auto& c : o->components_) {
            if (auto* b = ComponentAs<Behaviour>(c.get())) {
                RefreshRunnable(*b);
                UnparkStart(*b);
            }
        }
    }
    // Weak references, because a callback for one object may do away with another still to come.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        // Read now and not taken from the change that led here, since an earlier callback may have
        // switched the object back. enableCalled_ then keeps OnEnable and OnDisable in pairs.
        const bool active = o->activeInHierarchy();
        // By index with the size read each time, as a callback may add components and make the
        // vector reallocate.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyPending_) continue;
            c.OnEnabledChanged();
            auto* b = ComponentAs<Behaviour>(&c);
            if (!b || b->destroyed_) continue;
            if (active) {
                if (!b->awoken_) {
                    if (buildDepth_ == 0) {
                        TryAwake(*b);
                    } else {
                        // Shown by a builder: woken with the rest of the build.
                        awakePending_.emplace_back(b);
                    }
                } else if (b->enabled() && !b->enableCalled_) {
                    b->enableCalled_ = true;
                    b->OnEnable();
                }
            } else {
                // Hiding the object ends its routines; disabling just the behaviour, in
                // OnEnabledChanged, leaves them running.
                StopAllRoutines(*b);
                if (b->enableCalled_) {
                    b->enableCalled_ = false;
                    b->OnDisable();
                }
            }
            if (!ref) break;
        }
    }
}

void World::OnEnabledChanged(Component& component) {
    ++livenessVersion_;
    auto* b = ComponentAs<Behaviour>(&component);
    if (b) {
        RefreshRunnable(*b);
        UnparkStart(*b);
    }
    component.OnEnabledChanged();
    // A behaviour not yet awoken gets neither callback here; TryAwake looks at enabled() when its
    // time comes.
    if (!b || !b->awoken_ || b->destroyed_ || !b->gameObject().activeInHierarchy()) return;
    if (b->enabled() && !b->enableCalled_) {
        b->enableCalled_ = true;
        b->OnEnable();
    } else if (!b->enabled() && b->enableCalled_) {
        b->enableCalled_ = false;
        b->OnDisable();
    }
}

// Marks and queues; the object goes in ProcessDestroys. The mark already hides it from the finding
// methods, and a second call finds it set and queues nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    OnFindableChanged();
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    OnHierarchyChanged();
    if (auto* b = ComponentAs<Behaviour>(component)) RefreshRunnable(*b);
    destroyComponents_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because UnloadSceneObjects looks at roots alone, so keeping a
    // child keeps its whole tree.
    if (object) object->root()->keepAcrossLoads_ = true;
}

void World::Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children_) Collect(*child, out);
}

// Takes the tree down in passes over all its objects: OnDisable everywhere, then OnDestroy
// everywhere, then detaching. By the time any OnDestroy runs, the behaviours that were enabled
// when the first pass reached them have had OnDisable. The objects are just marked as removed at
// the end; CompactObjects frees their memory.
void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    Collect(object, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        o->destroyPending_ = true;
        OnFindableChanged();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = ComponentAs<Behaviour>(o->components_[i].get());
            if (!b || b->destroyed_) continue;
            StopAllRoutines(*b);
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                b->OnDisable();
            }
        }
    }
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = ComponentAs<Behaviour>(o->components_[i].get());
            if (!b || b->destroyed_) continue;
            // Set before the callback so that nothing OnDestroy sets off can bring it about a
            // second time. A behaviour that never awoke gets no OnDestroy.
            b->destroyed_ = true;
            if (b->awoken_) b->OnDestroy();
        }
    }
    // Every component of the tree is marked before any leaves: a collider leaving ends its
    // contacts, and no behaviour of the dying tree may hear of that after its OnDestroy.
    for (const Ref<GameObject>& ref : refs) {
        if (GameObject* o = ref.get()) {
            for (auto& c : o->components_) c->destroyPending_ = true;
        }
    }
    OnHierarchyChanged();
    for (const Ref<GameObject>& ref : refs) {
        if (GameObject* o = ref.get()) {
            for (auto& c : o->components_) Detach(*c);
        }
    }
    // The top object alone is unlinked, since its parent lives on; the links inside the tree go
    // with the tree.
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
        object.transform_.Reparent(nullptr);
        OnHierarchyChanged();
    }
    for (const Ref<GameObject>& ref : refs) {
        if (GameObject* o = ref.get()) {
            registry_.Remove(*o);
            o->removed_ = true;
        }
    }
    hasDeadObjects_ = true;
}

void World::Detach(Component& component) {
    component.OnDetached();
    registry_.Remove(component);
    if (auto* b = ComponentAs<Behaviour>(&component)) {
        if (b->worldIndex_ < behaviours_.size() && behaviours_[b->worldIndex_].behaviour == b) {
            // Emptied and not erased, so that the indices held by a running loop, the call lists
            // and other behaviours stay right until CompactObjects.
            behaviours_[b->worldIndex_] = {nullptr, false};
        }
        hasDeadBehaviours_ = true;
    }
}

void World::DestroyComponentNow(Component& component) {
    if (auto* b = ComponentAs<Behaviour>(&component); b && !b->destroyed_) {
        StopAllRoutines(*b);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
    }
    // Has to come before the erase below, which takes the component out of the list that owns it.
    Detach(component);
    OnHierarchyChanged();
    GameObject& owner = component.gameObject();
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& c) { return c.get() == &component; }),
               list.end());
}

void World::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The queue is moved out first, so that a Destroy called from a callback goes into a fresh
        // one and does not disturb the loop; the outer loop then picks it up.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* o = ref.get()) DestroyNow(*o);
        }
    }
    CompactObjects();
}

void World::CompactObjects() {
    if (hasDeadBehaviours_) {
        std::erase_if(behaviours_, [](const BehaviourSlot& s) { return !s.behaviour; });
        // Slots [A, empty, C] become [A, C], so C's index goes from 2 to 1. The call lists hold
        // slot indices too and must be rebuilt, and for the same reason this must not run inside
        // CallEach.
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i].behaviour->worldIndex_ = i;
        callListsDirty_ = kAllCallLists;
        hasDeadBehaviours_ = false;
    }
    if (hasDeadObjects_) {
        // Dead objects left the registry; their memory goes now.
        std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return o->removed_; });
        hasDeadObjects_ = false;
    }
}

void World::UnloadSceneObjects() {
    // Gathered before anything is destroyed, because callbacks may create objects and so change
    // objects_ under the loop. Roots already marked are left to the ProcessDestroys below.
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->keepAcrossLoads_ && !o->destroyPending_) roots.emplace_back(o.get());
    }
    for (const Ref<GameObject>& ref : roots) {
        if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    ProcessDestroys();
}

// ---- finding ---------------------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const TagAnswer& answer : tagAnswers_) {
        if (answer.livenessVersion == livenessVersion_ &&
            answer.findableVersion == findableVersion_ && answer.tag == tag) {
            return answer.found;
        }
    }
    GameObject* found = nullptr;
    for (const auto& o : objects_) {
        if (!o->destroyPending_ && o->activeInHierarchy() && o->tag_ == tag) {
            found = o.get();
            break;
        }
    }
    TagAnswer& kept = tagAnswers_[nextTagAnswer_];
    nextTagAnswer_ = (nextTagAnswer_ + 1) % kTagAnswers;
    kept = {livenessVersion_, findableVersion_, std::string(tag), found};
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyPending_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    }
    return out;
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (o->name_ == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->destroyPending_) out.push_back(o.get());
    }
    return out;
}

// ---- routines --------------------------------------------------------------------------------

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        log_.Warning("Routine not started: " + owner.name() + " is inactive");
        return 0;
    }
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const RoutineId id = nextRoutineId_++;
    routines_.push_back({id, &owner, Ref<Behaviour>(&owner), handle, 0, 0, 0.0, false});
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void World::StopRoutine(Behaviour& owner, RoutineId id) {
    for (RoutineEntry& r : routines_) {
        // Marked and not destroyed, because a routine may stop itself, and a coroutine must not be
        // destroyed while it is running.
        if (r.owner == &owner && r.id == id) r.stopped = true;
    }
}

void World::StopAllRoutines(Behaviour& owner) {
    for (RoutineEntry& r : routines_) {
        if (r.owner == &owner) r.stopped = true;
    }
}

bool World::ResumeRoutine(size_t index) {
    Routine::Handle handle = routines_[index].handle;
    Routine::promise_type& root = handle.promise();
    // Cleared so that ArmRoutine sees what this run asks for and not the wait that has just ended.
    root.wait = {};
    root.leaf.resume();
    // The vector may have grown while the routine ran.
    RoutineEntry& entry = routines_[index];
    if (root.error) {
        std::exception_ptr error = root.error;
        // Marked before the throw so that a later compaction frees it. The error goes on to
        // whoever resumed the routine: the caller of StartRoutine, or Tick.
        entry.stopped = true;
        std::rethrow_exception(error);
    }
    if (root.done) {
        entry.stopped = true;
        return false;
    }
    ArmRoutine(entry);
    return true;
}

void World::ArmRoutine(RoutineEntry& entry) {
    const RoutineWait& w = entry.handle.promise().wait;
    entry.armedFrame = time_.frameCount;
    entry.armedPhase = phaseCounter_;
    // At time 2.0 a wait of 0.5 seconds gives a deadline of 2.5. Game seconds stand still while
    // timeScale is 0; real seconds run on.
    if (w.kind == RoutineWait::Kind::GameSeconds) entry.deadline = time_.time + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) entry.deadline = time_.unscaledTime + w.seconds;
}

bool World::RoutineReady(const RoutineEntry& entry, RoutinePhase phase) const {
    using Kind = RoutineWait::Kind;
    const RoutineWait& w = entry.handle.promise().wait;
    // ResumeRoutines raises the counter before it looks. One armed in FixedUpdate at count 11 is
    // therefore ready when the phase after it makes it 12, while one armed during phase 12 has to
    // wait for 13.
    if (entry.armedPhase >= phaseCounter_) return false;  // armed during this very phase
    switch (phase) {
        case RoutinePhase::Fixed:
            return w.kind == Kind::FixedStep;
        case RoutinePhase::EndOfFrame:
            return w.kind == Kind::EndOfFrame;
        case RoutinePhase::AfterUpdate:
            // A routine started in Update of frame 40 is not resumed later in that same frame,
            // even if its wait is for zero seconds; frame 41 is the earliest.
            if (entry.armedFrame >= time_.frameCount) return false;
            switch (w.kind) {
                case Kind::NextFrame:
                case Kind::None:
                    return true;
                case Kind::GameSeconds:
                    return time_.time >= entry.deadline;
                case Kind::RealSeconds:
                    return time_.unscaledTime >= entry.deadline;
                case Kind::Until:
                    return !w.predicate || w.predicate();
                default:
                    return false;
            }
    }
    return false;
}

void World::ResumeRoutines(RoutinePhase phase) {
    ++phaseCounter_;
    // Routines started by the ones resumed here lie past this count and are left for a later
    // phase. Nothing is erased until the loop is done, so the indices hold.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = routines_[i];
        if (entry.stopped || !entry.ownerRef) continue;
        if (!RoutineReady(entry, phase)) continue;
        ResumeRoutine(i);
    }
    CompactRoutines();
}

void World::CompactRoutines() {
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.stopped && r.ownerRef) return false;
        // The entry does not destroy its coroutine by itself, so it is done here; erase_if asks
        // about each entry once, so no handle is destroyed twice.
        r.handle.destroy();
        return true;
    });
}

// ---- the frame -------------------------------------------------------------------------------

void World::RunStarts() {
    // Start may make objects whose behaviours then start in the same pass.
    // A behaviour put back on the list during a Start lands before or after the one running by
    // its awake order, and is reached in this pass only if after, as if it had never left.
    for (size_t i = 0; i < startPending_.size(); ++i) {
        Behaviour* b = startPending_[i].behaviour.get();
        // An entry put in before the running one shifts that one a place on, so it is met again
        // here and passed over as started.
        if (!b || b->started_ || b->destroyed_) continue;
        if (!b->isActiveAndEnabled()) {
            b->startParked_ = true;
            // Leaves an empty entry that is erased below; UnparkStart makes a new one when the
            // behaviour becomes active and enabled.
            startPending_[i].behaviour.Reset();
            continue;
        }
        b->started_ = true;
        RefreshRunnable(*b);
        b->Start();
    }
    std::erase_if(startPending_, [](const PendingStart& p) {
        Behaviour* b = p.behaviour.get();
        return !b || b->started_ || b->destroyed_;
    });
}

void World::CallEach(void (Behaviour::*callback)(), uint8_t defaultBit) {
    // Behaviours made by a callback wait for the next loop.
    const size_t count = behaviours_.size();
    // One list per callback, of the slots that override it: most behaviours have one or two.
    const size_t which = defaultBit == Behaviour::kFixedUpdateDefault ? 0
                         : defaultBit == Behaviour::kUpdateDefault    ? 1
                                                                      : 2;
    std::vector<size_t>& list = callLists_[which];
    // Dirty means slots may be missing from the list; stale means it just holds some that need no
    // call. Either one leads to a rebuild here, but only dirty makes a loop under way abandon its
    // list.
    if ((callListsDirty_ | callListsStale_) & defaultBit) {
        list.clear();
        for (size_t i = 0; i < count; ++i) {
            const BehaviourSlot& slot = behaviours_[i];
            if (slot.runnable && !(slot.defaultsRun & defaultBit)) list.push_back(i);
        }
        callListsDirty_ &= static_cast<uint8_t>(~defaultBit);
        callListsStale_ &= static_cast<uint8_t>(~defaultBit);
    }
    auto call = [&](size_t i) {
        if (!Runnable(i) || (behaviours_[i].defaultsRun & defaultBit)) return;
        Behaviour* b = behaviours_[i].behaviour;
        (b->*callback)();
        // Whether a behaviour overrides the callback is learnt by calling it once and looking at
        // its bit. The slot is indexed afresh because the callback may have grown the vector, and
        // compared with b before b is used.
        if (behaviours_[i].behaviour == b && (b->defaultsRun_ & defaultBit)) {
            behaviours_[i].defaultsRun |= defaultBit;
            callListsStale_ |= defaultBit;  // left out from the next loop on
        }
    };
    // The list holds every slot that can be called until a callback turns a behaviour on or
    // off; from there on each later slot is looked at as it is reached, as if no list were kept.
    size_t next = 0;
    // With slots 0 to 5 and a list of {1, 4}, if slot 1 enables slot 3, this loop stops with next
    // at 2 and the one below goes through 2 to 5, reaching 3 before 4. Had it enabled slot 0, that
    // would wait for the next loop.
    for (size_t k = 0; k < list.size() && !(callListsDirty_ & defaultBit); ++k) {
        next = list[k] + 1;
        call(list[k]);
    }
    if (!(callListsDirty_ & defaultBit)) return;
    for (size_t i = next; i < count; ++i) call(i);
}

void World::RunFixedStep() {
    time_.inFixedStep = true;
    const float frameDelta = time_.deltaTime;
    // FixedUpdate and routines resumed in the step read the fixed step as deltaTime; the frame's
    // own value is put back afterwards. fixedTime moves on last, so during the step it still holds
    // the time at which the step began.
    time_.deltaTime = time_.fixedDeltaTime;
    CallEach(&Behaviour::FixedUpdate, Behaviour::kFixedUpdateDefault);
    physics_.Step(time_.fixedDeltaTime);
    ResumeRoutines(RoutinePhase::Fixed);
    time_.fixedTime += time_.fixedDeltaTime;
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

void World::Tick(float dt) {
    assert(dt >= 0.0f && "Tick needs a non-negative frame time");
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // A dt of 0.5 with a maximum of 0.1 and a timeScale of 0.5 gives 0.05. A negative timeScale
    // counts as 0, so game time does not run backwards.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.time += time_.deltaTime;

    inFrame_ = true;
    // What the other device sent arrives between frames, before any of this frame's work.
    network_.Receive();
    input_.BeginFrame(*this);
    RunStarts();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a total of 0.05 runs two steps and carries about 0.01 into the
    // next frame.
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < time_.maximumFixedSteps) {
        RunFixedStep();
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == time_.maximumFixedSteps) {
        // At the step limit the whole steps still owed are dropped, so a slow frame does not load
        // the following ones: 0.13 left over at a step of 0.02 becomes about 0.01.
        fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(time_.fixedDeltaTime));
    }

    // A second pass, so that behaviours made during the fixed steps get Start before their first
    // Update.
    RunStarts();
    CallEach(&Behaviour::Update, Behaviour::kUpdateDefault);
    ResumeRoutines(RoutinePhase::AfterUpdate);
    CallEach(&Behaviour::LateUpdate, Behaviour::kLateUpdateDefault);
    if (renderer_) renderer_->Draw(*this);
    ResumeRoutines(RoutinePhase::EndOfFrame);
    ProcessDestroys();
    scenes_.EndOfFrame();
    network_.SendUpdates();
    inFrame_ = false;
    // Real time, so a paused game still saves. It comes after inFrame_ is cleared, once the
    // frame's work is complete.
    if (commitRequested_ || time_.unscaledTime - lastCommit_ >= kCommitInterval) Commit();
}

// During a frame this just notes the request, so true means accepted and not yet written, and
// several calls in one frame lead to one commit. Between frames it saves at once and returns the
// real result.
bool World::SaveProgress() {
    if (inFrame_) {
        commitRequested_ = true;
        return true;
    }
    return Commit();
}

bool World::Commit() {
    commitRequested_ = false;
    // Set before the attempt, so that after a failure the timed save waits a full interval and
    // does not try again every frame.
    lastCommit_ = time_.unscaledTime;
    // A store opened read-only has said so once when it opened; the files wait with it, so
    // that they never run ahead of the keys.
    if (!prefs_->CanSave()) {
        saveFailed_ = true;
        return false;
    }
    // A commit_ function, when there is one, takes the place of the plain preferences save.
    const bool saved = commit_ ? commit_() : prefs_->Save();
    if (!saved) {
        saveFailed_ = true;
        log_.Error("Preferences could not be saved");
    }
    return saved;
}

void World::Quit() {
    if (quitting_) return;
    quitting_ = true;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* b = behaviours_[i].behaviour; b && b->awoken_ && !b->destroyed_)
            b->OnApplicationQuit();
    }
    // Goes straight to Commit, even in the middle of a frame, and after the callbacks so that what
    // they store is included.
    Commit();
}

}  // namespace calcora
