/*
 * Registers small scenes, loads them by name or number, at once or in the background, and checks
 * which objects survive and which callbacks run. A load lands during a later Tick, so the tests
 * ask, tick and then look up objects by name or through Ref handles that turn false once the
 * object is gone. The second half covers finding objects by name, tag or component type. Its
 * tables make one lookup, apply a change and look again, so that an answer remembered from the
 * first lookup cannot pass unnoticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes, each with one root and a child; and an object kept across loads, with a child,
// made before any scene.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        for (const auto& [name, index] : {std::pair{"Alpha", 0}, std::pair{"Beta", 1}}) {
            // The builder below runs at load time, after this loop has ended, so it captures its
            // own string. It also captures the fixture, whose journal and world it uses when it
            // runs.
            const std::string scene = name;
            world.scenes().Register(scene, index, [this, scene](World& w) {
                GameObject* root = w.CreateObject(scene + "Root");
                root->AddComponent<Recorder>(journal, scene, true);
                w.CreateObject(scene + "Child", root);
            });
        }
        keeper = world.CreateObject("Keeper");
        keeper->AddComponent<Recorder>(journal, "Keeper");
        keeperChild = world.CreateObject("KeeperChild", keeper.get());
        // Only the parent is marked; the child must survive because it belongs to the same tree.
        world.DontDestroyOnLoad(keeper.get());
    }

    World world{QuietWorldOptions()};
    Journal journal;
    Ref<GameObject> keeper;
    Ref<GameObject> keeperChild;
};

TEST_F(SceneTest, LoadReplacesTheScenesObjectsButKeepsTheKeptOnes) {
    ASSERT_TRUE(world.scenes().LoadScene("Alpha"));
    world.Tick(kFrame);
    Ref<GameObject> alphaRoot(world.Find("AlphaRoot"));
    Ref<GameObject> alphaChild(world.Find("AlphaChild"));
    // Both handles must be set here, otherwise the checks that they are empty after the second
    // load would prove nothing.
    ASSERT_TRUE(alphaRoot && alphaChild);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Alpha");

    ASSERT_TRUE(world.scenes().LoadScene("Beta"));
    world.Tick(kFrame);

    EXPECT_FALSE(alphaRoot);
    EXPECT_FALSE(alphaChild);
    // Alpha was loaded in frame 1, and the load of Beta was asked for between the ticks. The mark
    // "@2" shows that the old scene is torn down within the next Tick, not inside LoadScene.
    EXPECT_EQ(journal.Count("Alpha.OnDestroy@2"), 1);
    EXPECT_NE(world.Find("BetaRoot"), nullptr);
    EXPECT_NE(world.Find("BetaChild"), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Beta");
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 1);
    ASSERT_TRUE(keeper && keeperChild);
    // Survival alone is not enough: the link between parent and child must come through the load
    // intact.
    EXPECT_EQ(keeperChild->parent(), keeper.get());
    EXPECT_EQ(journal.Count("Keeper.OnDestroy"), 0);
    // A count of one over both loads shows that the kept object was carried over and not built
    // again.
    EXPECT_EQ(journal.Count("Keeper.Awake"), 1);
}

TEST_F(SceneTest, KeepingAChildKeepsItsWholeTree) {
    GameObject* holder = world.CreateObject("Holder");
    Ref<GameObject> holderRef(holder);
    // The request names the child, yet the root must stay too: if Holder went away with the old
    // scene, it would take its child along.
    world.DontDestroyOnLoad(world.CreateObject("HolderChild", holder));
    // An ordinary object made in the same way, as the contrast: without it, a load that removed
    // nothing would pass this test.
    Ref<GameObject> plain(world.CreateObject("Plain"));

    world.scenes().LoadScene("Alpha");
    world.Tick(kFrame);

    EXPECT_TRUE(holderRef);
    EXPECT_NE(world.Find("HolderChild"), nullptr);
    EXPECT_FALSE(plain) << "an object made outside any scene belongs to the current one";
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.scenes().LoadScene("Alpha");
    world.Tick(kFrame);
    std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync("Beta");
    ASSERT_NE(op, nullptr);
    // Must be set before the next tick, because an operation that is allowed to activate does so
    // by itself once it is ready.
    op->allowSceneActivation = false;

    std::vector<float> progress;
    // Ten frames are more than the load needs, so the last values show it being held and not
    // merely still on its way.
    for (int i = 0; i < 10; ++i) {
        world.Tick(kFrame);
        progress.push_back(op->progress);
    }

    // Progress may stand still but must not fall from one frame to the next.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.9f) << "progress is reported on the way";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    // While the load is held, the old scene stays complete and active, and nothing of the new one
    // can be found yet.
    EXPECT_NE(world.Find("AlphaRoot"), nullptr);
    EXPECT_EQ(world.Find("BetaRoot"), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Alpha");

    op->allowSceneActivation = true;
    // Drops the lines of the earlier frames so that only the frame of the activation is compared.
    // It is frame 12: one for Alpha, ten while held and this one.
    journal.Clear();
    world.Tick(kFrame);

    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(world.Find("BetaRoot"), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Beta");
    // Activation comes at the end of the frame: the old scene finished its frame first.
    const std::vector<std::string> expected{"Alpha.Update@12",    "Alpha.LateUpdate@12",
                                            "Alpha.OnDisable@12", "Alpha.OnDestroy@12",
                                            "Beta.Awake@12",      "Beta.OnEnable@12"};
    std::vector<std::string> scenes;
    for (const std::string& line : journal.lines) {
        // The keeper's lines say nothing about the change of scenes, and whether a fixed step
        // falls in this frame depends on the time added up so far, so both are left out of the
        // comparison.
        if (!line.starts_with("Keeper") && line.find("FixedUpdate") == std::string::npos) {
            scenes.push_back(line);
        }
    }
    EXPECT_EQ(scenes, expected);
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartActivatesByItself) {
    std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync("Alpha");
    ASSERT_NE(op, nullptr);

    // The limit of ten frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !op->isDone; ++i) world.Tick(kFrame);

    EXPECT_TRUE(op->isDone);
    EXPECT_NE(world.Find("AlphaRoot"), nullptr);
}

// Brings the ways of loading to one yes or no answer: LoadScene returns it directly, while for
// LoadSceneAsync a non-null operation counts as yes.
struct LoadCase {
    const char* name;
    std::function<bool(SceneManager&)> load;
    const char* scene;
};

class LoadByTest : public SceneTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadByTest, LoadsTheNamedScene) {
    ASSERT_TRUE(GetParam().load(world.scenes()));
    // Six frames leave room for the background loads, which take several; a direct load is done
    // after the first.
    TickFrames(world, 6, kFrame);

    EXPECT_EQ(world.scenes().GetActiveScene().name, GetParam().scene);
    EXPECT_NE(world.Find(std::string(GetParam().scene) + "Root"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadByTest,
    ::testing::Values(
        LoadCase{"Name", [](SceneManager& s) { return s.LoadScene("Beta"); }, "Beta"},
        LoadCase{"BuildIndex", [](SceneManager& s) { return s.LoadScene(1); }, "Beta"},
        LoadCase{"AsyncName", [](SceneManager& s) { return s.LoadSceneAsync("Alpha") != nullptr; },
                 "Alpha"},
        LoadCase{"AsyncBuildIndex", [](SceneManager& s) { return s.LoadSceneAsync(0) != nullptr; },
                 "Alpha"}),
    [](const auto& info) { return std::string(info.param.name); });

// The log line repeats what was asked for, the name or the number, so a failed load can be traced
// to its caller.
struct UnknownCase {
    const char* name;
    std::function<bool(SceneManager&)> load;
    const char* logLine;
};

class UnknownSceneTest : public SceneTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownSceneTest, LogsAndReturnsFalseAndLeavesTheSceneAlone) {
    world.scenes().LoadScene("Alpha");
    world.Tick(kFrame);

    EXPECT_FALSE(GetParam().load(world.scenes()));
    // Ticking on after the refusal gives a load that was queued by mistake the time to show up and
    // replace Alpha.
    TickFrames(world, 6, kFrame);

    EXPECT_TRUE(world.log().Contains(GetParam().logLine));
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Alpha");
    EXPECT_NE(world.Find("AlphaRoot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Unknown, UnknownSceneTest,
    ::testing::Values(UnknownCase{"Name", [](SceneManager& s) { return s.LoadScene("Nowhere"); },
                                  "Scene not found: Nowhere"},
                      UnknownCase{"BuildIndex", [](SceneManager& s) { return s.LoadScene(42); },
                                  "Scene not found: 42"},
                      UnknownCase{
                          "AsyncName",
                          [](SceneManager& s) { return s.LoadSceneAsync("Nowhere") != nullptr; },
                          "Scene not found: Nowhere"}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no behaviour of its own; it is a component type that nothing else here adds, so lookups by
// type find only what a test placed.
class Marker : public Behaviour {};

struct FindCase {
    const char* name;
    std::function<GameObject*(World&)> find;
    const char* expected;  // nullptr: nothing found
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

// Objects: "Hero" (tag Player, Marker), "Twin" (tag Player, made later), "Ghost" (inactive,
// tag Enemy, Marker), "Inner" (child of the inactive "Shell"), "Doomed" (tag Enemy, destroy
// pending).
TEST_P(FindTest, FindsActiveObjectsFirstMadeFirst) {
    // A fresh world for each case, without the scene fixture, so the keeper objects cannot turn up
    // in a lookup.
    World world(QuietWorldOptions());
    GameObject* ghost = world.CreateObject("Ghost");
    ghost->SetTag("Enemy");
    ghost->AddComponent<Marker>();
    // Ghost is made before Hero and also has a Marker. So a lookup by type gives Ghost when
    // inactive objects are included and Hero when they are not.
    ghost->SetActive(false);
    GameObject* hero = world.CreateObject("Hero");
    hero->SetTag("Player");
    hero->AddComponent<Marker>();
    world.CreateObject("Twin")->SetTag("Player");
    GameObject* shell = world.CreateObject("Shell");
    world.CreateObject("Inner", shell);
    shell->SetActive(false);
    GameObject* doomed = world.CreateObject("Doomed");
    doomed->SetTag("Enemy");
    // No tick follows, so the object still exists but is waiting to be destroyed. Lookups must
    // already pass it over, even those that include inactive objects.
    world.Destroy(doomed);

    GameObject* found = GetParam().find(world);

    if (!GetParam().expected) {
        // The message after the check is evaluated only when the check fails, that is when found
        // is not null, so reading the name is fine here.
        EXPECT_EQ(found, nullptr) << found->name();
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), GetParam().expected);
    }
}

// Passes null through, so that lookups by type fit the same table as those by name and tag.
GameObject* ObjectOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Finds, FindTest,
    ::testing::Values(
        FindCase{"TagFirstMade", [](World& w) { return w.FindWithTag("Player"); }, "Hero"},
        FindCase{"TagOnlyOnInactiveOrDoomed", [](World& w) { return w.FindWithTag("Enemy"); },
                 nullptr},
        FindCase{"TagUnknown", [](World& w) { return w.FindWithTag("Nobody"); }, nullptr},
        FindCase{"NameActive", [](World& w) { return w.Find("Twin"); }, "Twin"},
        FindCase{"NameInactive", [](World& w) { return w.Find("Ghost"); }, nullptr},
        FindCase{"NameInactiveIncluded", [](World& w) { return w.Find("Ghost", true); }, "Ghost"},
        FindCase{"NameUnderInactiveParent", [](World& w) { return w.Find("Inner"); }, nullptr},
        FindCase{"NameUnderInactiveParentIncluded", [](World& w) { return w.Find("Inner", true); },
                 "Inner"},
        FindCase{"NameDestroyPending", [](World& w) { return w.Find("Doomed", true); }, nullptr},
        FindCase{"TypeActive", [](World& w) { return ObjectOf(w.FindObjectOfType<Marker>()); },
                 "Hero"},
        FindCase{"TypeInactiveIncluded",
                 [](World& w) { return ObjectOf(w.FindObjectOfType<Marker>(true)); }, "Ghost"},
        FindCase{"TypeAbsent", [](World& w) { return ObjectOf(w.FindObjectOfType<Camera>()); },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer to a tag is kept between asks; every change that can alter it must show on the
// next ask, after the old answer was read.
struct TagChangeCase {
    const char* name;
    std::function<void(World&, GameObject& first, GameObject& second)> change;
    const char* asked;
    const char* expected;  // nullptr: none
};

// placeholder
class TagChangeTest : public ::testing::TestWithParam<TagChangeCase> {};

// "First" and then "Second", both tagged Player, both active; "Holder" holds First.
TEST_P(TagChangeTest, TheNextAskSeesTheChange) {
    World world(QuietWorldOptions());
    GameObject* holder = world.CreateObject("Holder");
    GameObject* first = world.CreateObject("First", holder);
    first->SetTag("Player");
    GameObject* second = world.CreateObject("Second");
    second->SetTag("Player");
    // These two asks come before the change on purpose: they leave behind one remembered hit and
    // one remembered miss, and the cases below have to overturn one or the other.
    ASSERT_EQ(world.FindWithTag("Player"), first);
    ASSERT_EQ(world.FindWithTag("Enemy"), nullptr);

    GetParam().change(world, *first, *second);

    GameObject* found = world.FindWithTag(GetParam().asked);
    if (!GetParam().expected) {
        EXPECT_EQ(found, nullptr) << found->name();
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), GetParam().expected);
    }
}

// In most cases First drops out and the answer must move on to Second. "BothRetagged" leaves
// nobody to move on to, and "MadeWhereThereWasNone" turns the remembered miss into a hit.
INSTANTIATE_TEST_SUITE_P(
    Changes, TagChangeTest,
    ::testing::Values(
        TagChangeCase{"Retagged", [](World&, GameObject& f, GameObject&) { f.SetTag("Enemy"); },
                      "Player", "Second"},
        TagChangeCase{"Hidden", [](World&, GameObject& f, GameObject&) { f.SetActive(false); },
                      "Player", "Second"},
        TagChangeCase{"ParentHidden",
                      [](World&, GameObject& f, GameObject&) { f.parent()->SetActive(false); },
                      "Player", "Second"},
        TagChangeCase{"Destroyed", [](World& w, GameObject& f, GameObject&) { w.Destroy(&f); },
                      "Player", "Second"},
        TagChangeCase{"ParentDestroyedAndGone",
                      [](World& w, GameObject& f, GameObject&) {
                          w.Destroy(f.parent());
                          // The tick completes the destroy, so First is really gone at the next
                          // ask. The "Destroyed" case asks while the destroy is still pending.
                          w.Tick(0.02f);
                      },
                      "Player", "Second"},
        TagChangeCase{"BothRetagged",
                      [](World&, GameObject& f, GameObject& s) {
                          f.SetTag("Untagged");
                          s.SetTag("Untagged");
                      },
                      "Player", nullptr},
        TagChangeCase{
            "MadeWhereThereWasNone",
            [](World& w, GameObject&, GameObject&) { w.CreateObject("Made")->SetTag("Enemy"); },
            "Enemy", "Made"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected names are in the order the lookup must return them, and an empty list means that
// nothing may be found.
struct TypeChangeCase {
    const char* name;
    std::function<void(World&, GameObject& first, GameObject& second)> change;
    bool includeInactive;
    std::vector<std::string> expected;
};

class FindTypeAfterChangeTest : public ::testing::TestWithParam<TypeChangeCase> {};

// Finding by type is kept between asks; "first" (no marker) and "second" (a marker) were made in
// that order and asked for once before the change.
TEST_P(FindTypeAfterChangeTest, TheNextAskSeesTheChange) {
    const TypeChangeCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* first = world.CreateObject("first");
    GameObject* second = world.CreateObject("second");
    second->AddComponent<Marker>();
    // Asks in both forms, the list and the single object, so that whatever either one keeps is
    // filled before the change.
    ASSERT_EQ(world.FindObjectsOfType<Marker>(true).size(), 1u);
    ASSERT_NE(world.FindObjectOfType<Marker>(), nullptr);

    c.change(world, *first, *second);

    std::vector<std::string> names;
    for (Marker* m : world.FindObjectsOfType<Marker>(c.includeInactive)) {
        names.push_back(m->gameObject().name());
    }
    // Comparing vectors checks the order as well as the names.
    EXPECT_EQ(names, c.expected);
    Marker* one = world.FindObjectOfType<Marker>(c.includeInactive);
    // The single lookup must agree with the head of the list. An empty string stands for nothing
    // found on both sides.
    EXPECT_EQ(one ? one->gameObject().name() : "", c.expected.empty() ? "" : c.expected.front());
}

// The order follows when the objects were made, not when their markers were added: "first" gains
// its marker last and still comes before "second".
INSTANTIATE_TEST_SUITE_P(
    Changes, FindTypeAfterChangeTest,
    ::testing::Values(
        TypeChangeCase{"AddedToAnEarlierObjectComesFirst",
                       [](World&, GameObject& first, GameObject&) { first.AddComponent<Marker>(); },
                       false,
                       {"first", "second"}},
        TypeChangeCase{"AddedToANewObjectComesLast",
                       [](World& w, GameObject&, GameObject&) {
                           w.CreateObject("third")->AddComponent<Marker>();
                       },
                       false,
                       {"second", "third"}},
        TypeChangeCase{"ComponentDestroyed",
                       [](World& w, GameObject&, GameObject& second) {
                           // Destroys only the component, so the object lives on and must no
                           // longer be found through it.
                           w.Destroy(second.GetComponent<Marker>());
                       },
                       true,
                       {}},
        TypeChangeCase{"ObjectDestroyed",
                       [](World& w, GameObject&, GameObject& second) { w.Destroy(&second); },
                       true,
                       {}},
        TypeChangeCase{"ObjectHidden",
                       [](World&, GameObject&, GameObject& second) { second.SetActive(false); },
                       false,
                       {}},
        TypeChangeCase{"ObjectHiddenIncluded",
                       [](World&, GameObject&, GameObject& second) { second.SetActive(false); },
                       true,
                       {"second"}},
        TypeChangeCase{"DestroyedAndFrameEnded",
                       [](World& w, GameObject&, GameObject& second) {
                           w.Destroy(&second);
                           // Ends the frame so that the destroyed object is gone before a new
                           // marker is added; the list must then hold the new one alone.
                           w.Tick(0.004f);
                           w.CreateObject("fourth")->AddComponent<Marker>();
                       },
                       true,
                       {"fourth"}},
        // A move to another parent keeps the list; what it changes shows through the object.
        TypeChangeCase{"MovedUnderAHiddenParent",
                       [](World&, GameObject& first, GameObject& second) {
                           first.SetActive(false);
                           // The moved object is still switched on itself and is inactive only
                           // through its new parent, so the lookup has to take the parents into
                           // account.
                           second.SetParent(&first);
                       },
                       false,
                       {}},
        TypeChangeCase{"MovedThenAnEarlierObjectGainsOne",
                       [](World&, GameObject& first, GameObject& second) {
                           // The move comes before the new marker, to show that a changed parent
                           // does not upset the order in which the objects were made.
                           second.SetParent(&first);
                           first.AddComponent<Marker>();
                       },
                       false,
                       {"first", "second"}},
        TypeChangeCase{"MovedThenItsNewParentDestroyed",
                       [](World& w, GameObject& first, GameObject& second) {
                           second.SetParent(&first);
                           // Asks once between the move and the destroy, so the list is fresh and
                           // contains "second". The object then goes away with its new parent
                           // without being destroyed by name, and the list must still drop it.
                           w.FindObjectsOfType<Marker>();
                           w.Destroy(&first);
                           w.Tick(0.004f);
                       },
                       true,
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calcora::engine_test
