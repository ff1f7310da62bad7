/*
 * Pins down when a world calls Awake, OnEnable, Start, the update callbacks, OnDisable and
 * OnDestroy, and when a Ref to something destroyed becomes empty. Recorders write their callbacks
 * to a shared Journal, and the tests compare its lines in order, often clearing it first to leave
 * out the setup. Frames advance only through Tick, so what happens at once can be told apart from
 * what waits for a later point in the frame. The frame length passed to Tick decides whether
 * FixedUpdate lines appear among the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

using Lines = std::vector<std::string>;

// Four of these add up to 0.016, still under the 0.02 of one fixed step. Tests that compare exact
// lines rely on this to keep FixedUpdate out, so a longer run would need a shorter frame.
constexpr float kShortFrame = 0.004f;  // four frames of it run no fixed step
constexpr float kStep = 0.02f;         // one fixed step per frame

// Records in Awake whether the builder had already set its field: a builder wires objects
// after AddComponent and relies on Awake coming later.
class Wired : public Recorder {
  public:
    using Recorder::Recorder;
    // Awake puts this value into its journal line, so the line shows whether Awake ran before or
    // after the assignment that follows AddComponent.
    bool wired = false;
    void Awake() override { Note(wired ? "Awake(wired)" : "Awake(unwired)"); }
};

// Sets each field right after AddComponent returns. Outside a build scope, a template or a scene,
// Awake would already have run by then and the lines would read "unwired". Returning the root lets
// the function serve as a template's maker.
GameObject* BuildPair(World& world, Journal& journal, GameObject* parent = nullptr) {
    GameObject* first = world.CreateObject("first", parent);
    first->AddComponent<Wired>(journal, "first")->wired = true;
    GameObject* second = world.CreateObject("second", first);
    second->AddComponent<Wired>(journal, "second")->wired = true;
    return first;
}

// The three ways of building that hold Awake back until the whole group is made.
enum class MadeBy { BuildScope, Template, Scene };

class MadeTogetherTest : public ::testing::TestWithParam<MadeBy> {};

TEST_P(MadeTogetherTest, EveryAwakeRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    World world(QuietWorldOptions());
    Journal journal;
    switch (GetParam()) {
        // The braces matter: the scope ends at the break, and the Awakes it held back run there,
        // before the frame below.
        case MadeBy::BuildScope: {
            World::BuildScope scope(world);
            BuildPair(world, journal);
            break;
        }
        case MadeBy::Template:
            world.resources().RegisterTemplate("Prefab/Pair", [&](World& w, GameObject* parent) {
                return BuildPair(w, journal, parent);
            });
            ASSERT_NE(world.resources().Instantiate("Prefab/Pair"), nullptr);
            break;
        case MadeBy::Scene:
            world.scenes().Register("Pair", 0, [&](World& w) { BuildPair(w, journal); });
            ASSERT_TRUE(world.scenes().LoadScene("Pair"));
            // LoadScene only asks for the scene. This extra frame builds it, and the Tick after
            // the switch is then the first frame its objects take part in.
            world.Tick(kShortFrame);  // the scene is built at the end of this frame
            break;
    }
    world.Tick(kShortFrame);

    // The length is capped so that a journal with too few lines fails the comparison instead of
    // being read past its end.
    const Lines firstSix(journal.lines.begin(),
                         journal.lines.begin() + std::min<size_t>(6, journal.lines.size()));
    EXPECT_EQ(firstSix, (Lines{"first.Awake(wired)", "first.OnEnable", "second.Awake(wired)",
                               "second.OnEnable", "first.Start", "second.Start"}));
    // Indexes count from zero, so 6 is the line directly after the six above. This holds because
    // the frame is too short for a fixed step, which would put FixedUpdate between Start and
    // Update.
    EXPECT_EQ(journal.IndexOf("first.Update"), 6);
    EXPECT_EQ(journal.IndexOf("second.Update"), 7);
}

INSTANTIATE_TEST_SUITE_P(Makers, MadeTogetherTest,
                         ::testing::Values(MadeBy::BuildScope, MadeBy::Template, MadeBy::Scene),
                         [](const auto& info) {
                             switch (info.param) {
                                 case MadeBy::BuildScope:
                                     return "BuildScope";
                                 case MadeBy::Template:
                                     return "Template";
                                 case MadeBy::Scene:
                                     return "Scene";
                             }
                             return "Unknown";
                         });

// Runs a spawn function once, from its first Update.
class Spawner : public Behaviour {
  public:
    explicit Spawner(std::function<void(World&)> spawn) : spawn_(std::move(spawn)) {}
    void Update() override {
        // The exchange empties the member before the function is called, so later Updates find
        // nothing to run and the spawn happens once.
        if (spawn_) std::exchange(spawn_, {})(world());
    }

  private:
    std::function<void(World&)> spawn_;
};

struct SpawnCase {
    const char* name;
    bool fromTemplate;
};

class MadeDuringUpdateTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(MadeDuringUpdateTest, StartsOnTheNextFrame) {
    World world(QuietWorldOptions());
    Journal journal;
    world.resources().RegisterTemplate("Prefab/Child", [&](World& w, GameObject* parent) {
        GameObject* o = w.CreateObject("child", parent);
        // The last argument makes the recorder add the frame number to its lines, as in
        // "child.Awake@1".
        o->AddComponent<Recorder>(journal, "child", true);
        return o;
    });
    const bool fromTemplate = GetParam().fromTemplate;
    // The behaviour is added outside a build scope and the spawn runs from its first Update, in
    // frame 1.
    world.CreateObject("spawner")->AddComponent<Spawner>([&](World& w) {
        if (fromTemplate) {
            w.resources().Instantiate("Prefab/Child");
        } else {
            w.CreateObject("child")->AddComponent<Recorder>(journal, "child", true);
        }
    });

    TickFrames(world, 2, kShortFrame);

    // Awake and OnEnable run in the frame that made the child, but Start waits for frame 2. The
    // child gets no LateUpdate in frame 1 either, although that phase was still to come when it
    // was made.
    EXPECT_EQ(journal.lines, (Lines{"child.Awake@1", "child.OnEnable@1", "child.Start@2",
                                    "child.Update@2", "child.LateUpdate@2"}));
}

INSTANTIATE_TEST_SUITE_P(Spawns, MadeDuringUpdateTest,
                         ::testing::Values(SpawnCase{"CreateObject", false},
                                           SpawnCase{"Template", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives each test its own world and an empty journal.
class LifecycleTest : public ::testing::Test {
  protected:
    World world{QuietWorldOptions()};
    Journal journal;
};

// The two flags are independent, which gives four cases: the object or its parent is hidden, and
// it is shown directly or inside a build scope.
struct HiddenCase {
    const char* name;
    bool hideParent;        // else the object itself is inactive
    bool showInBuildScope;  // activated by a builder, inside a build scope
};

class InactiveObjectTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(InactiveObjectTest, GetsNoCallbacksUntilItIsFirstActivated) {
    const HiddenCase& c = GetParam();
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* parent = world.CreateObject("parent");
    GameObject* object = world.CreateObject("object", parent);
    GameObject* hidden = c.hideParent ? parent : object;
    // This has to come before AddComponent, because a component added to an active object wakes at
    // once.
    hidden->SetActive(false);
    object->AddComponent<Recorder>(journal, "object");

    // Together with the frame further down this makes four short frames, the limit before a fixed
    // step would add a line.
    TickFrames(world, 3, kShortFrame);
    EXPECT_TRUE(journal.lines.empty());

    if (c.showInBuildScope) {
        World::BuildScope scope(world);
        hidden->SetActive(true);
        EXPECT_TRUE(journal.lines.empty()) << "Awake waits for the end of the build";
    } else {
        hidden->SetActive(true);
    }
    // Checked with no frame in between: activation itself, or the end of the build scope, runs
    // Awake and OnEnable, while Start is left to the next Tick.
    EXPECT_EQ(journal.lines, (Lines{"object.Awake", "object.OnEnable"}));

    world.Tick(kShortFrame);
    EXPECT_EQ(journal.lines, (Lines{"object.Awake", "object.OnEnable", "object.Start",
                                    "object.Update", "object.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(Hidden, InactiveObjectTest,
                         ::testing::Values(HiddenCase{"SelfInactive", false, false},
                                           HiddenCase{"ParentInactive", true, false},
                                           HiddenCase{"SelfInactiveShownByBuilder", false, true},
                                           HiddenCase{"ParentInactiveShownByBuilder", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One change or series of changes to a behaviour that is already running, with the callbacks it
// must cause.
struct ToggleCase {
    const char* name;
    // Acts on the fixture's objects; a "|" in the journal marks a step.
    std::function<void(GameObject& parent, GameObject& object, Behaviour& behaviour, World&,
                       Journal&)>
        act;
    Lines expected;
};

class EnableDisableTest : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(EnableDisableTest, CallbacksFollowActiveAndEnabled) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* parent = world.CreateObject("parent");
    GameObject* object = world.CreateObject("obj", parent);
    Behaviour* behaviour = object->AddComponent<Recorder>(journal, "obj");
    // Gets Awake, OnEnable and Start over with. Clearing the journal afterwards leaves only what
    // the case itself causes.
    world.Tick(kShortFrame);
    journal.Clear();

    GetParam().act(*parent, *object, *behaviour, world, journal);

    // No frame runs after the action, so OnEnable and OnDisable must come from within the calls
    // themselves.
    EXPECT_EQ(journal.lines, GetParam().expected);
}

// A behaviour is on when it is enabled and its object and parents are active. Only a change of
// that combined state calls back, so a second deactivation or enabling what is already enabled
// adds no line.
INSTANTIATE_TEST_SUITE_P(
    Toggles, EnableDisableTest,
    ::testing::Values(ToggleCase{"Deactivate",
                                 [](GameObject&, GameObject& o, Behaviour&, World&, Journal&) {
                                     o.SetActive(false);
                                 },
                                 {"obj.OnDisable"}},
                      ToggleCase{"DeactivateTwice",
                                 [](GameObject&, GameObject& o, Behaviour&, World&, Journal&) {
                                     o.SetActive(false);
                                     o.SetActive(false);
                                 },
                                 {"obj.OnDisable"}},
                      ToggleCase{"DeactivateThenActivate",
                                 [](GameObject&, GameObject& o, Behaviour&, World&, Journal&) {
                                     o.SetActive(false);
                                     o.SetActive(true);
                                 },
                                 {"obj.OnDisable", "obj.OnEnable"}},
                      ToggleCase{"DeactivateParent",
                                 [](GameObject& p, GameObject&, Behaviour&, World&, Journal&) {
                                     p.SetActive(false);
                                 },
                                 {"obj.OnDisable"}},
                      ToggleCase{"Disable",
                                 [](GameObject&, GameObject&, Behaviour& b, World&, Journal&) {
                                     b.SetEnabled(false);
                                 },
                                 {"obj.OnDisable"}},
                      ToggleCase{"DisableThenEnable",
                                 [](GameObject&, GameObject&, Behaviour& b, World&, Journal&) {
                                     b.SetEnabled(false);
                                     b.SetEnabled(true);
                                 },
                                 {"obj.OnDisable", "obj.OnEnable"}},
                      ToggleCase{"EnableWhenEnabled",
                                 [](GameObject&, GameObject&, Behaviour& b, World&, Journal&) {
                                     b.SetEnabled(true);
                                 },
                                 {}},
                      ToggleCase{"DisabledWhileInactiveStaysQuietOnActivation",
                                 [](GameObject&, GameObject& o, Behaviour& b, World&, Journal& j) {
                                     // Hiding the object gives the OnDisable. Disabling the
                                     // behaviour now changes nothing, as it is already off, and
                                     // showing the object leaves it off because it is still
                                     // disabled. The marker proves that OnEnable comes only from
                                     // the last call.
                                     o.SetActive(false);
                                     b.SetEnabled(false);
                                     o.SetActive(true);
                                     j.Add("|");
                                     b.SetEnabled(true);
                                 },
                                 {"obj.OnDisable", "|", "obj.OnEnable"}},
                      ToggleCase{"MovedUnderAnInactiveParent",
                                 [](GameObject&, GameObject& o, Behaviour&, World& w, Journal&) {
                                     GameObject* closed = w.CreateObject("closed");
                                     closed->SetActive(false);
                                     // Nothing is switched off on the object itself; being under
                                     // an inactive parent is enough to turn its behaviour off.
                                     o.SetParent(closed);
                                 },
                                 {"obj.OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Awake depends on the object being active, while OnEnable and Start also need the behaviour to be
// enabled.
TEST_F(LifecycleTest, BehaviourDisabledAtBuildWakesButStartsOnlyOnceEnabled) {
    Behaviour* behaviour = nullptr;
    {
        // Within the scope Awake has not run yet, so the behaviour can be disabled before any
        // OnEnable. Without the scope, AddComponent would have woken and enabled it first.
        World::BuildScope scope(world);
        behaviour = world.CreateObject("obj")->AddComponent<Recorder>(journal, "obj");
        behaviour->SetEnabled(false);
    }
    TickFrames(world, 2, kShortFrame);
    EXPECT_EQ(journal.lines, (Lines{"obj.Awake"}));

    behaviour->SetEnabled(true);
    world.Tick(kShortFrame);
    EXPECT_EQ(journal.lines,
              (Lines{"obj.Awake", "obj.OnEnable", "obj.Start", "obj.Update", "obj.LateUpdate"}));
}

// Destroys its target from Update of a given frame and notes whether the target was still
// there right after.
class Killer : public Behaviour {
  public:
    // The frame is given as the world counts it, with the first Tick as frame 1.
    Killer(Journal& journal, GameObject* target, long frame)
        : journal_(journal), target_(target), frame_(frame) {}
    void Update() override {
        // Acts in one frame only, so a later Update adds no second line.
        if (world().time().frameCount != frame_) return;
        if (GameObject* t = target_.get()) {
            world().Destroy(t);
            // The Ref is tested again after Destroy, which shows whether it empties at the call or
            // at the end of the frame.
            journal_.Add(target_ ? "still there after Destroy" : "gone at once");
        }
    }

  private:
    Journal& journal_;
    Ref<GameObject> target_;
    long frame_;
};

// Destroying an object lets its behaviours finish the frame: the victim still gets Update and
// LateUpdate, then OnDisable and OnDestroy, all in frame 2.
TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = world.CreateObject("victim");
    // The killer's Update runs first, so the victim's Update of that frame comes after it.
    world.CreateObject("killer")->AddComponent<Killer>(journal, victim, 2);
    victim->AddComponent<Recorder>(journal, "victim", true);
    // This is frame 1, in which the killer does nothing. Of the two frames that follow, frame 2
    // does the destroying and frame 3 shows that nothing more is called.
    world.Tick(kShortFrame);  // Start
    journal.Clear();

    TickFrames(world, 2, kShortFrame);

    EXPECT_EQ(journal.lines,
              (Lines{"still there after Destroy", "victim.Update@2", "victim.LateUpdate@2",
                     "victim.OnDisable@2", "victim.OnDestroy@2"}));
    EXPECT_EQ(world.Find("victim"), nullptr);
}

// Each case asks for destruction in a different order or more than once, yet all must end with
// both objects gone.
struct DestroyCase {
    const char* name;
    std::function<void(World&, GameObject& parent, GameObject& child)> destroy;
};

class DestroyOnceTest : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyOnceTest, OnDisableAndOnDestroyRunExactlyOnceForParentAndChild) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>(journal, "P");
    GameObject* child = world.CreateObject("C", parent);
    child->AddComponent<Recorder>(journal, "C");
    world.Tick(kShortFrame);
    // Refs are needed for the checks after the frames, when the plain pointers no longer lead to
    // living objects.
    Ref<GameObject> parentRef(parent), childRef(child);

    GetParam().destroy(world, *parent, *child);
    // The requests have been made but no frame has ended, so both objects must still be reachable.
    EXPECT_TRUE(parentRef && childRef) << "nothing goes before the end of the frame";
    // One frame carries out the destruction. The extra frames would expose an object that was left
    // queued and called a second time.
    TickFrames(world, 3, kShortFrame);

    for (const char* label : {"P", "C"}) {
        const std::string name(label);
        EXPECT_EQ(journal.Count(name + ".OnDisable"), 1) << name;
        EXPECT_EQ(journal.Count(name + ".OnDestroy"), 1) << name;
        EXPECT_LT(journal.IndexOf(name + ".OnDisable"), journal.IndexOf(name + ".OnDestroy"));
    }
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.objectCount(), 0u);
}

// Destroying the parent takes the child along, so a child also named on its own is reached by two
// routes. In the last case the recorder is destroyed by itself and again as part of its object. In
// neither may OnDisable or OnDestroy repeat.
INSTANTIATE_TEST_SUITE_P(Destroys, DestroyOnceTest,
                         ::testing::Values(DestroyCase{"ParentTakesItsChild",
                                                       [](World& w, GameObject& p, GameObject&) {
                                                           w.Destroy(&p);
                                                       }},
                                           DestroyCase{"ParentTwice",
                                                       [](World& w, GameObject& p, GameObject&) {
                                                           w.Destroy(&p);
                                                           w.Destroy(&p);
                                                       }},
                                           DestroyCase{"ChildThenParent",
                                                       [](World& w, GameObject& p, GameObject& c) {
                                                           w.Destroy(&c);
                                                           w.Destroy(&p);
                                                       }},
                                           DestroyCase{"ParentThenChild",
                                                       [](World& w, GameObject& p, GameObject& c) {
                                                           w.Destroy(&p);
                                                           w.Destroy(&c);
                                                       }},
                                           DestroyCase{"BehaviourThenItsObject",
                                                       [](World& w, GameObject& p, GameObject&) {
                                                           w.Destroy(p.GetComponent<Recorder>());
                                                           w.Destroy(&p);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// OnDestroy is the counterpart of Awake: a behaviour whose object was never active has set nothing
// up, so it goes without any callback, though its object is still removed.
TEST_F(LifecycleTest, BehaviourThatNeverWokeGetsNoOnDestroy) {
    GameObject* object = world.CreateObject("sleeper");
    object->SetActive(false);
    object->AddComponent<Recorder>(journal, "sleeper");

    world.Destroy(object);
    world.Tick(kShortFrame);

    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(world.objectCount(), 0u);
}

// A Ref must stay tied to the one object or component it was made from. If it knew only the slot,
// it would come back to life pointing at whatever was made there next.
TEST_F(LifecycleTest, RefToADestroyedObjectStaysEmptyWhenItsSlotIsReused) {
    GameObject* old = world.CreateObject("old");
    Ref<GameObject> objectRef(old);
    Ref<Recorder> behaviourRef(old->AddComponent<Recorder>(journal, "old"));
    world.Destroy(old);
    world.Tick(kShortFrame);
    ASSERT_FALSE(objectRef);
    ASSERT_FALSE(behaviourRef);

    // The freed slots go to the next objects and components made.
    std::vector<Ref<GameObject>> fresh;
    // Several objects, each with a component, are made so that the freed places are taken again
    // before the old refs are checked. Refs to the new ones must work, which shows that the old
    // ones are not empty merely because a slot went unused.
    for (int i = 0; i < 8; ++i) {
        GameObject* o = world.CreateObject("new");
        o->AddComponent<Recorder>(journal, "new");
        fresh.emplace_back(o);
    }

    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_EQ(behaviourRef.get(), nullptr);
    for (const Ref<GameObject>& ref : fresh) EXPECT_TRUE(ref);
}

// Components can go on their own: the Ref to one must empty even though the object that held it
// lives on and can still be found by name.
TEST_F(LifecycleTest, RefToADestroyedBehaviourEmptiesWhileItsObjectLives) {
    GameObject* object = world.CreateObject("holder");
    Ref<Recorder> behaviourRef(object->AddComponent<Recorder>(journal, "holder"));

    world.Destroy(behaviourRef.get());
    world.Tick(kShortFrame);

    EXPECT_FALSE(behaviourRef);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("holder"), object);
    EXPECT_EQ(journal.Count("holder.OnDestroy"), 1);
}

// Runs a hook after noting its Start.
class StartHook : public Recorder {
  public:
    using Recorder::Recorder;
    std::function<void()> onStart;
    void Start() override {
        // Noting comes first, so the hook's own Start line precedes any line caused by what it
        // does next.
        Recorder::Start();
        if (onStart) onStart();
    }
};

// Describes which of three sleeping behaviours are woken up before the second frame, and which one
// is enabled in the middle of it.
struct LateStartCase {
    const char* name;
    std::vector<std::string> enableBeforeFrame;  // in this order, between the two frames
    const char* enableFromHookStart;             // nullptr: the hook stays off
    Lines frame;                                 // what the second frame records
};

class LateStartTest : public ::testing::TestWithParam<LateStartCase> {};

// "early", "hook" and "late" are built turned off, in that order, and sit out a first frame; each
// frame runs one fixed step, which falls between the two rounds of Start in a frame.
TEST_P(LateStartTest, StartsComeInAwakeOrderAndInTheRoundTheyWouldWithNoneSetAside) {
    const LateStartCase& c = GetParam();
    World world(QuietWorldOptions());
    Journal journal;
    // Lets the cases refer to behaviours by name. The map sorts its keys, so it is no guide to the
    // order of waking, which comes from the order in which the objects are made below.
    std::map<std::string, Behaviour*> made;
    StartHook* hook = nullptr;
    {
        World::BuildScope scope(world);
        made["early"] = world.CreateObject("early")->AddComponent<Recorder>(journal, "early");
        hook = world.CreateObject("hook")->AddComponent<StartHook>(journal, "hook");
        made["hook"] = hook;
        made["late"] = world.CreateObject("late")->AddComponent<Recorder>(journal, "late");
        // Done inside the scope, before Awake, so that the first frame records three Awakes and no
        // OnEnable or OnDisable.
        for (auto& [name, b] : made) b->SetEnabled(false);
    }
    // The null check must come before the string is made, since a std::string cannot be built from
    // a null pointer. The name is copied into the hook, while the map is captured by reference and
    // has to stay alive during the frame below.
    if (c.enableFromHookStart) {
        hook->onStart = [&made, name = std::string(c.enableFromHookStart)] {
            made[name]->SetEnabled(true);
        };
    }
    world.Tick(kStep);
    // Nothing has started after a full frame, so every Start in the second frame is one that had
    // been set aside.
    ASSERT_EQ(journal.lines, (Lines{"early.Awake", "hook.Awake", "late.Awake"}));
    journal.Clear();

    // OnEnable runs inside these calls and follows their order. Start does not: enabling "late"
    // and then "early" still starts "early" first.
    for (const std::string& name : c.enableBeforeFrame) made[name]->SetEnabled(true);
    world.Tick(kStep);

    EXPECT_EQ(journal.lines, c.frame);
}

// The first round of Start comes before the fixed step and the second after it, ahead of Update.
// When "hook" enables "late" during the first round, "late" is still ahead in Awake order and
// starts there, in time for FixedUpdate. "early" lies behind the point already reached, so it
// waits for the second round, misses FixedUpdate and still gets its Update before "hook".
INSTANTIATE_TEST_SUITE_P(
    Orders, LateStartTest,
    ::testing::Values(LateStartCase{"EnabledInReverseStartInAwakeOrder",
                                    {"late", "early"},
                                    nullptr,
                                    {"late.OnEnable", "early.OnEnable", "early.Start", "late.Start",
                                     "early.FixedUpdate", "late.FixedUpdate", "early.Update",
                                     "late.Update", "early.LateUpdate", "late.LateUpdate"}},
                      LateStartCase{"ALaterOneEnabledFromStartStartsInTheSameRound",
                                    {"hook"},
                                    "late",
                                    {"hook.OnEnable", "hook.Start", "late.OnEnable", "late.Start",
                                     "hook.FixedUpdate", "late.FixedUpdate", "hook.Update",
                                     "late.Update", "hook.LateUpdate", "late.LateUpdate"}},
                      LateStartCase{"AnEarlierOneEnabledFromStartStartsInTheNextRound",
                                    {"hook"},
                                    "early",
                                    {"hook.OnEnable", "hook.Start", "early.OnEnable",
                                     "hook.FixedUpdate", "early.Start", "early.Update",
                                     "hook.Update", "early.LateUpdate", "hook.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Start that is still owed is neither lost nor run while the object is hidden.
TEST_F(LifecycleTest, ObjectHiddenBeforeItsStartStartsOnceShownAgain) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* obj = world.CreateObject("obj", parent);
    obj->AddComponent<Recorder>(journal, "obj");
    // Added outside a build scope, the recorder has already woken and been enabled, so hiding its
    // parent brings an OnDisable before any frame has run.
    parent->SetActive(false);
    TickFrames(world, 2, kShortFrame);
    ASSERT_EQ(journal.lines, (Lines{"obj.Awake", "obj.OnEnable", "obj.OnDisable"}));

    parent->SetActive(true);
    TickFrames(world, 2, kShortFrame);

    EXPECT_EQ(journal.Count("obj.Start"), 1);
    // Two frames are run after showing the object and both must update it, so Start comes in the
    // first of them and costs it no Update.
    EXPECT_EQ(journal.Count("obj.Update"), 2);
    EXPECT_LT(journal.IndexOf("obj.Start"), journal.IndexOf("obj.Update"));
}

// From its Update of frame 2, does something to a later behaviour of the same frame.
class Meddler : public Behaviour {
  public:
    explicit Meddler(std::function<void()> act) : act_(std::move(act)) {}
    void Update() override {
        // Frame 1 passes untouched, which gives the later behaviour time to start before anything
        // is done to it.
        if (world().time().frameCount == 2) act_();
    }

  private:
    std::function<void()> act_;
};

// A change made to a behaviour whose turn in the frame has not yet come, and whether it still gets
// that turn.
struct MeddleCase {
    const char* name;
    bool offBeforeFrame2;  // started in frame 1, then turned off
    std::function<void(World&, Behaviour& later)> act;
    bool laterRunsInFrame2;
};

class ChangedMidFrameTest : public ::testing::TestWithParam<MeddleCase> {};

TEST_P(ChangedMidFrameTest, ALaterBehaviourFollowsTheChangeInTheSameFrame) {
    const MeddleCase& c = GetParam();
    World world(QuietWorldOptions());
    Journal journal;
    Behaviour* later = nullptr;
    // The meddler is made first so that its Update runs first. At this point the later behaviour
    // does not exist yet, so the pointer is captured by reference and is read only in frame 2,
    // after it has been set.
    world.CreateObject("first")->AddComponent<Meddler>([&] { c.act(world, *later); });
    later = world.CreateObject("later")->AddComponent<Recorder>(journal, "later", true);
    world.Tick(kShortFrame);
    // Without a completed Start and a first Update, silence in frame 2 would prove nothing about
    // the change.
    ASSERT_EQ(journal.Count("later.Update@1"), 1);
    if (c.offBeforeFrame2) later->SetEnabled(false);

    world.Tick(kShortFrame);

    // Adds up Update and LateUpdate, so the sum is 2 when the behaviour takes part in the rest of
    // the frame and 0 when it is skipped in both phases.
    const int runs = journal.Count("later.Update@2") + journal.Count("later.LateUpdate@2");
    EXPECT_EQ(runs, c.laterRunsInFrame2 ? 2 : 0);
}

// Destroying the behaviour itself silences it for the rest of the frame, unlike destroying its
// object, which lets it finish. Turning one back on takes effect at once, because it started in
// frame 1 and owes no Start.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedMidFrameTest,
    ::testing::Values(
        MeddleCase{"TurnedOff", false, [](World&, Behaviour& b) { b.SetEnabled(false); }, false},
        MeddleCase{"ObjectHidden", false,
                   [](World&, Behaviour& b) { b.gameObject().SetActive(false); }, false},
        MeddleCase{"Destroyed", false, [](World& w, Behaviour& b) { w.Destroy(&b); }, false},
        MeddleCase{"TurnedBackOn", true, [](World&, Behaviour& b) { b.SetEnabled(true); }, true},
        MeddleCase{"MovedUnderAHiddenParent", false,
                   [](World& w, Behaviour& b) {
                       GameObject* hidden = w.CreateObject("hidden");
                       hidden->SetActive(false);
                       // The object's own active state is not touched; the new parent alone must
                       // keep the behaviour out of the current frame.
                       b.gameObject().SetParent(hidden);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calcora::engine_test
