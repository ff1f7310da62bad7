#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

// Whether a component's class is the class asked for is worked out once per pair of classes
// and remembered: the answers must stay those of a dynamic_cast for every pair, in any order of
// asking, and a pointer must come back adjusted when the component's class has another base
// before Component.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Plain : public Component {};
class Walker : public Behaviour {};
class Runner final : public Walker {};
class TaggedWalker final : public Tagged, public Walker {};

struct LookupCase {
    const char* name;
    // Adds components to an object and returns what GetComponent<Asked> must find.
    std::function<bool(GameObject&)> check;
};

template <class Asked, class Made>
bool FoundAs(GameObject& o, bool expected) {
    Made* made = o.AddComponent<Made>();
    Asked* found = o.GetComponent<Asked>();
    Asked* direct = dynamic_cast<Asked*>(static_cast<Component*>(made));
    return expected ? found == direct && found != nullptr : found == nullptr;
}

class ComponentLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ComponentLookupTest, FindsWhatACastWould) {
    World world(QuietWorldOptions());
    // Twice, on two objects: the second answer comes from what the first one left behind.
    for (int round = 0; round < 2; ++round) {
        GameObject* o = world.CreateObject("o" + std::to_string(round));
        EXPECT_TRUE(GetParam().check(*o)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ComponentLookupTest,
    ::testing::Values(
        LookupCase{"ItsOwnClass", [](GameObject& o) { return FoundAs<Runner, Runner>(o, true); }},
        LookupCase{"ABaseClass", [](GameObject& o) { return FoundAs<Walker, Runner>(o, true); }},
        LookupCase{"TheBehaviourBase",
                   [](GameObject& o) { return FoundAs<Behaviour, Runner>(o, true); }},
        LookupCase{"ADerivedClassOfABase",
                   [](GameObject& o) { return FoundAs<Runner, Walker>(o, false); }},
        LookupCase{"AnUnrelatedClass",
                   [](GameObject& o) { return FoundAs<Plain, Runner>(o, false); }},
        LookupCase{"ABehaviourAskedOfAPlainComponent",
                   [](GameObject& o) { return FoundAs<Behaviour, Plain>(o, false); }},
        LookupCase{"ASecondBaseFirstInTheClass",
                   [](GameObject& o) { return FoundAs<Walker, TaggedWalker>(o, true); }},
        LookupCase{"ABaseThatIsNoComponent",
                   [](GameObject& o) {
                       if (!FoundAs<Tagged, TaggedWalker>(o, true)) return false;
                       return o.GetComponent<Tagged>()->tag == 7;
                   }},
        LookupCase{"TheFirstOfSeveral",
                   [](GameObject& o) {
                       o.AddComponent<Plain>();
                       auto* first = o.AddComponent<Runner>();
                       o.AddComponent<Runner>();
                       return o.GetComponent<Walker>() == first &&
                              o.GetComponents<Walker>().size() == 2;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A component being destroyed is no longer found, while one of another class stays found.
TEST(ComponentLookupTest, ADestroyedComponentIsNoLongerFound) {
    World world(QuietWorldOptions());
    GameObject* o = world.CreateObject("o");
    auto* walker = o->AddComponent<Runner>();
    auto* plain = o->AddComponent<Plain>();
    ASSERT_EQ(o->GetComponent<Walker>(), walker);

    world.Destroy(walker);

    EXPECT_EQ(o->GetComponent<Walker>(), nullptr);
    EXPECT_EQ(o->GetComponent<Behaviour>(), nullptr);
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    world.Tick(0.02f);
    EXPECT_EQ(o->GetComponent<Walker>(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Walker>().empty());
}

}  // namespace
}  // namespace calcora::engine_test
