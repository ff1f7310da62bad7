#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/instances.h"
#include "platform/log.h"
#include "platform/net/network_manager.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/type_key.h"

namespace calcora {

class World;

// What draws a World: the desktop backend, or nothing when headless.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Draw(World& world) = 0;
};

struct WorldOptions {
    uint64_t seed = 0;
    std::unique_ptr<Prefs> prefs;  // default: an in-memory store
    // Opens the store with the World's own log, which outlives it: a store given a log that
    // dies before it would write through freed memory when a later save fails.
    std::function<std::unique_ptr<Prefs>(Log&)> openPrefs;
    // The log file, opened before the store so that a store set aside at opening is on record.
    std::filesystem::path logFile;
    std::unique_ptr<Clock> clock;    // default: the system clock
    std::unique_ptr<Device> device;  // default: no battery
    std::filesystem::path dataDir;   // empty: nothing is written to disk
    // Default: none, and an address to open is only logged.
    std::unique_ptr<Browser> browser;
    std::filesystem::path assetsDir;
    bool logToStderr = true;
    bool captureLog = false;
};

// A World for tests and tools: a fixed seed, nothing on stderr, every log line captured.
inline WorldOptions QuietWorldOptions(uint64_t seed = 1) {
    WorldOptions options;
    options.seed = seed;
    options.logToStderr = false;
    options.captureLog = true;
    return options;
}

// One running game on one device. Owns every object and service of that game; two Worlds in
// one process share nothing.
class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame of dt real seconds (see Behaviour for the order of callbacks).
    void Tick(float dt);
    // A normal exit: OnApplicationQuit everywhere, then the progress is committed.
    void Quit();

    // Commits the player's progress: at the end of the frame when called during one (all that
    // a frame changed then lands as one step), at once otherwise. Also done every
    // kCommitInterval seconds, at every scene change and at quit. False when a commit made at
    // once failed.
    bool SaveProgress();
    // What a commit does: by default the store's Save; the save files put their own commit in
    // its place, which commits the store with them.
    void SetCommit(std::function<bool()> commit) { commit_ = std::move(commit); }
    static constexpr double kCommitInterval = 30.0;
    // True once a commit has failed.
    bool progressSaveFailed() const { return saveFailed_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Takes effect at the end of the frame; destroying twice is harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Objects made inside a build scope are awoken together when the outermost scope ends, so
    // a builder can wire fields before any Awake runs.
    class BuildScope {
      public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

    // Active objects only, first made first.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeIndexItem& item : TypeIndex<T>()) {
            if (Findable(*item.object, includeInactive)) return static_cast<T*>(item.component);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypeIndexItem& item : TypeIndex<T>()) {
            if (Findable(*item.object, includeInactive))
                out.push_back(static_cast<T*>(item.component));
        }
        return out;
    }
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    Physics& physics() { return physics_; }
    Audio& audio() { return audio_; }
    Prefs& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    Log& log() { return log_; }
    Device& device() { return *device_; }
    // Null when this World opens no addresses (headless, tests).
    Browser* browser() { return browser_.get(); }
    Screen& screen() { return screen_; }
    Instances& instances() { return instances_; }
    Settings& settings() { return settings_; }
    NetworkManager& network() { return network_; }
    const NetworkManager& network() const { return network_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    bool quitRequested() const { return quitRequested_; }
    // Asks the host loop to stop after this frame (the game's quit button).
    void RequestQuit() { quitRequested_ = true; }

    // Engine internals used by GameObject, Behaviour and SceneManager.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    // A parent or a component list changed somewhere.
    void OnHierarchyChanged() {
        ++structureVersion_;
        ++livenessVersion_;
        ++componentsVersion_;
    }
    // Only a parent changed: which objects hold which components, and the order of the objects,
    // stay as they were (what finding by type is keyed on).
    void OnParentChanged() {
        ++structureVersion_;
        ++livenessVersion_;
    }
    // An object was made, tagged or marked for destroying: what finding by tag is keyed on,
    // with the liveness version.
    void OnFindableChanged() { ++findableVersion_; }
    // Changes with every component added or destroyed and every parent change: what a cache of
    // a component found through the hierarchy is keyed on.
    uint64_t structureVersion() const { return structureVersion_; }
    // Changes with every change that may turn a component's isActiveAndEnabled: the structure,
    // an object's activity, a component's enabled flag.
    uint64_t livenessVersion() const { return livenessVersion_; }
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopAllRoutines(Behaviour& owner);
    // Destroys every object not kept across loads, at once (scene activation).
    void UnloadSceneObjects();
    const ObjectRegistry& registry() const { return registry_; }

  private:
    // Every component of one type, in the order of their objects' making, as of one components
    // version: finding by type is asked for every frame, the set changes far more rarely.
    struct TypeIndexItem {
        GameObject* object;
        void* component;  // a T*
    };
    struct TypeIndexEntry {
        uint64_t componentsVersion = 0;
        std::vector<TypeIndexItem> items;
    };
    template <class T>
    const std::vector<TypeIndexItem>& TypeIndex() const {
        const size_t key = TypeKey<T>();
        // A deque keeps the other entries (and lists handed out) where they are as it grows.
        if (key >= typeIndex_.size()) typeIndex_.resize(key + 1);
        TypeIndexEntry& entry = typeIndex_[key];
        if (entry.componentsVersion != componentsVersion_) {
            entry.items.clear();
            // As GetComponents would list them, without a list per object.
            for (const auto& o : objects_) {
                for (const auto& c : o->components()) {
                    if (c->destroyPending()) continue;
                    if (T* t = ComponentAs<T>(c.get())) entry.items.push_back({o.get(), t});
                }
            }
            entry.componentsVersion = componentsVersion_;
        }
        return entry.items;
    }
    static bool Findable(const GameObject& o, bool includeInactive) {
        return !o.destroyPending_ && (includeInactive || o.activeInHierarchy());
    }

    struct BehaviourSlot {
        Behaviour* behaviour;  // nullptr once detached, until the list is compacted
        // Started, enabled, not being destroyed and on an active object: what the per-frame
        // loops test, kept here so they need not visit every behaviour and its object.
        bool runnable;
        // The per-frame callbacks found not overridden (Behaviour's k...Default bits).
        uint8_t defaultsRun = 0;
    };
    struct PendingStart {
        Ref<Behaviour> behaviour;
        uint64_t awakeOrder;
    };

    struct RoutineEntry {
        RoutineId id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        Routine::Handle handle;
        long armedFrame;
        uint64_t armedPhase;
        double deadline;
        bool stopped;
    };
    enum class RoutinePhase { Fixed, AfterUpdate, EndOfFrame };

    void TryAwake(Behaviour& behaviour);
    void RefreshRunnable(Behaviour& behaviour);
    // A parked behaviour that may now start goes back on the start list in awake order.
    void UnparkStart(Behaviour& behaviour);
    void RunStarts();
    bool Runnable(size_t index) const {
        const BehaviourSlot& slot = behaviours_[index];
        assert(slot.runnable == (slot.behaviour && slot.behaviour->started() &&
                                 slot.behaviour->isActiveAndEnabled()) &&
               "a behaviour's runnable flag missed a change");
        return slot.runnable;
    }
    void RunFixedStep();
    // One per-frame callback on every runnable behaviour that overrides it.
    void CallEach(void (Behaviour::*callback)(), uint8_t defaultBit);
    void ResumeRoutines(RoutinePhase phase);
    bool RoutineReady(const RoutineEntry& entry, RoutinePhase phase) const;
    // Runs a routine until its next wait; false once it has ended.
    bool ResumeRoutine(size_t index);
    void ArmRoutine(RoutineEntry& entry);
    void CompactRoutines();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Detach(Component& component);
    void Collect(GameObject& object, std::vector<GameObject*>& out);
    void CompactObjects();

    ObjectRegistry registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<BehaviourSlot> behaviours_;
    // The slots of runnable behaviours with a per-frame callback of their own, in slot order;
    // remade when a behaviour becomes runnable or stops being so, or the slots move.
    std::vector<size_t> callLists_[3];  // by the callback's bit: FixedUpdate, Update, LateUpdate
    static constexpr uint8_t kAllCallLists = 7;
    uint8_t callListsDirty_ = kAllCallLists;  // by the callback's bit
    // A behaviour's default ran: still listed, skipped when reached, left out at the next remake.
    uint8_t callListsStale_ = 0;
    std::vector<PendingStart> startPending_;
    uint64_t nextAwakeOrder_ = 1;
    std::vector<Ref<Behaviour>> awakePending_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool hasDeadObjects_ = false;
    bool hasDeadBehaviours_ = false;
    uint64_t structureVersion_ = 1;
    uint64_t livenessVersion_ = 1;
    uint64_t componentsVersion_ = 1;
    mutable std::deque<TypeIndexEntry> typeIndex_;  // by TypeKey
    // The last answers of FindWithTag, asked every frame for the same few tags by name, as of
    // the two versions that can change them.
    struct TagAnswer {
        uint64_t livenessVersion = 0;
        uint64_t findableVersion = 0;
        std::string tag;
        GameObject* found = nullptr;
    };
    static constexpr size_t kTagAnswers = 8;
    mutable TagAnswer tagAnswers_[kTagAnswers];
    mutable size_t nextTagAnswer_ = 0;
    uint64_t findableVersion_ = 1;

    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    uint64_t phaseCounter_ = 0;
    double fixedAccumulator_ = 0.0;

    bool Commit();

    std::function<bool()> commit_;
    bool inFrame_ = false;
    bool commitRequested_ = false;
    bool saveFailed_ = false;
    double lastCommit_ = 0.0;

    Time time_;
    Log log_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Browser> browser_;
    std::filesystem::path dataDir_;
    Screen screen_;
    Settings settings_;
    Instances instances_;
    Resources resources_;
    Physics physics_;
    Input input_;
    Audio audio_;
    SceneManager scenes_;
    Renderer* renderer_ = nullptr;
    bool quitRequested_ = false;
    bool quitting_ = false;
    // Last, so that it goes first: its link closes while every object still stands.
    NetworkManager network_{*this};
};

}  // namespace calcora
