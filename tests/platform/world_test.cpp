/*
 * Runs two Worlds side by side in one process and checks that clock, random numbers, objects,
 * instances and scenes of one leave the other alone. The fixture builds both with the same seed,
 * so equal draws have to come from separate generators in equal states. A test changes one World,
 * ticks them by different amounts, then reads both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

// Counts its own Update calls, so a test can tell how many frames reached the World it lives in.
class Ticker : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

std::vector<int> Draws(World& world, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(world.random().Range(0, 1000000));
    return out;
}

// Two devices of one match run as two Worlds in one process; nothing may leak between them.
class TwoWorldsTest : public ::testing::Test {
  protected:
    World a{QuietWorldOptions(7)};
    World b{QuietWorldOptions(7)};
};

TEST_F(TwoWorldsTest, TickIndependently) {
    auto* tickerA = a.CreateObject("ticker")->AddComponent<Ticker>();
    auto* tickerB = b.CreateObject("ticker")->AddComponent<Ticker>();
    // Only b runs at half speed, so its single tick of 0.25 advances its time by 0.125, while a
    // reaches 3 × 0.1 = 0.3 at scale 1.
    b.time().timeScale = 0.5f;

    TickFrames(a, 3, 0.1f);
    b.Tick(0.25f);

    EXPECT_EQ(a.time().frameCount, 3);
    EXPECT_EQ(b.time().frameCount, 1);
    EXPECT_NEAR(a.time().time, 0.3, 1e-6);
    EXPECT_NEAR(b.time().time, 0.125, 1e-6);
    EXPECT_EQ(a.time().timeScale, 1.0f);
    EXPECT_EQ(tickerA->updates, 3);
    EXPECT_EQ(tickerB->updates, 1);
}

TEST_F(TwoWorldsTest, SameSeedGivesTheSameSequenceWhateverTheOtherDraws) {
    const std::vector<int> first = Draws(a, 5);
    Draws(a, 100);  // a runs ahead; b must not notice
    // By now a has drawn 105 numbers and b none; a shared generator would hand b the 106th onward.
    const std::vector<int> fromB = Draws(b, 5);

    EXPECT_EQ(fromB, first);
}

TEST_F(TwoWorldsTest, ObjectsInstancesAndScenesAreSeparate) {
    GameObject* onlyInA = a.CreateObject("Shared name");
    auto* instance = onlyInA->AddComponent<Ticker>();
    a.instances().Set(instance);
    int builtInB = 0;
    b.scenes().Register("OnlyB", 0, [&](World& w) {
        ++builtInB;
        w.CreateObject("B scene object");
    });

    EXPECT_EQ(b.Find("Shared name"), nullptr);
    EXPECT_EQ(b.FindObjectOfType<Ticker>(), nullptr);
    EXPECT_EQ(b.objectCount(), 0u);
    EXPECT_EQ(a.instances().Get<Ticker>(), instance);
    EXPECT_EQ(b.instances().Get<Ticker>(), nullptr);
    EXPECT_FALSE(a.scenes().Has("OnlyB"));
    EXPECT_FALSE(a.scenes().LoadScene("OnlyB"));

    ASSERT_TRUE(b.scenes().LoadScene("OnlyB"));
    b.Tick(0.02f);
    a.Tick(0.02f);

    EXPECT_EQ(builtInB, 1);
    EXPECT_NE(b.Find("B scene object"), nullptr);
    EXPECT_EQ(a.Find("Shared name"), onlyInA) << "a load in one World leaves the other alone";
    EXPECT_FALSE(a.scenes().GetActiveScene().IsValid());

    a.Destroy(onlyInA);
    // The instance is read after a tick that follows Destroy; onlyInA and instance must not be
    // dereferenced from here on.
    a.Tick(0.02f);
    EXPECT_EQ(a.instances().Get<Ticker>(), nullptr) << "a destroyed instance reads as nullptr";
    EXPECT_NE(b.Find("B scene object"), nullptr);
}

}  // namespace
}  // namespace calcora::engine_test
