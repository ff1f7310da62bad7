/*
 * Checks where teleporters send the player, which triggers rest afterwards and how the ring effect
 * plays. A trigger's goTeleporter is its own teleporter and Destination() the one it leads to, so
 * the tests compare these pointers and then walk the player to see the same result on the board.
 * Sounds and log lines tell the first teleport from later ones, as the two take different courses.
 * The last tests call a trigger and the rings directly, without a walk.
 */
#include "board/teleporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/saved_level.h"
#include "board/teleport_particle.h"
#include "menus/game_clips.h"
#include "support/player_world.h"

namespace calcora::player_test {
namespace {

// An entry is null if a tagged object has no Teleporter, so callers check the entries before using
// them.
std::vector<Teleporter*> Triggers(World& world) {
    std::vector<Teleporter*> out;
    for (GameObject* trigger : world.FindGameObjectsWithTag("TeleporterTrigger")) {
        out.push_back(trigger->GetComponent<Teleporter>());
    }
    return out;
}

// A trigger counts as on while its collider is enabled. The object must have a Collider, as the
// result is not checked for null.
bool TriggerOn(const Teleporter* trigger) {
    return trigger->GetComponent<Collider>()->enabled();
}

// The teleporters of a board are those of its layout in the game's table (layouts 6 to 8
// carry them).
size_t TeleportersInTable(World& world, int layout) {
    size_t n = 0;
    // Layout numbers start at 1 and the table at 0, so layout 6 is read from entry 5. An entry
    // outside the table makes at() throw.
    for (const auto& column : SavedLevel::instance(world)->Levels.at(layout - 1)) {
        n += static_cast<size_t>(std::count(column.begin(), column.end(), BlockType::teleport));
    }
    return n;
}

TEST(Teleporter, EachTeleporterOfABoardLeadsToAnotherAndEveryOneIsReached) {
    for (int layout : {6, 7, 8}) {
        SCOPED_TRACE(layout);
        PlayerSetup setup;
        setup.settle = 0.1;
        PlayerWorld pw(layout, {0, 0}, setup);
        const std::vector<Teleporter*> triggers = Triggers(pw.world);
        const size_t count = TeleportersInTable(pw.world, layout);
        // At least two are needed, since a teleporter may not lead to itself.
        ASSERT_GE(count, 2u);
        ASSERT_EQ(triggers.size(), count);
        std::set<GameObject*> reached;
        for (const Teleporter* trigger : triggers) {
            ASSERT_NE(trigger, nullptr);
            GameObject* destination = trigger->Destination();
            ASSERT_NE(destination, nullptr);
            EXPECT_NE(destination, trigger->goTeleporter.get());
            EXPECT_TRUE(destination->CompareTag("Teleporter"));
            reached.insert(destination);
        }
        // The set drops duplicates. With two triggers leading to one teleporter it would hold
        // fewer entries than there are triggers, so equal sizes mean that each teleporter is
        // reached exactly once.
        EXPECT_EQ(reached.size(), count);
    }
}

// Layout 6: teleporters on (0, 4) and (9, 9); the player starts next to the first.
class Layout6 : public ::testing::Test {
  protected:
    Layout6() : pw(6, {0, 3}) {}

    // Walks onto a cube and on until it has arrived or been sent elsewhere.
    void WalkTo(Cell c) {
        // Only the tap is checked here, not the arrival, because a walk onto (0, 4) can end on (9,
        // 9). Callers check the cell themselves.
        ASSERT_TRUE(pw.TapCube(c));
        pw.Seconds(2.0);
    }
    // Counts over the whole life of the world, so the expected numbers rise from 1 to 3 within a
    // test.
    int TeleportSounds() { return pw.world.audio().CountPlayed(std::string(clips::kTeleport)); }

    // Each test gets a new fixture and so a new world, which makes its first teleport a first one
    // again.
    PlayerWorld pw;
};

TEST_F(Layout6, TheFirstTeleportSendsThePlayerAcrossAndLeavesTheTriggersOn) {
    Teleporter* near = pw.TriggerOf({0, 4});
    Teleporter* far = pw.TriggerOf({9, 9});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(near->Destination(), far->goTeleporter.get());
    EXPECT_EQ(far->Destination(), near->goTeleporter.get());

    WalkTo({0, 4});
    EXPECT_TRUE(pw.AtCell({9, 9}, 0.001f));
    EXPECT_NEAR(pw.Position().y, 1.02f, 0.01f);
    EXPECT_EQ(TeleportSounds(), 1);
    // The last location is the teleporter the player left, not the one it landed on.
    EXPECT_EQ(Teleporter::lastLocation(pw.world), near->goTeleporter.get());
    EXPECT_TRUE(pw.world.log().Contains("It hit3"));
    EXPECT_TRUE(pw.world.log().Contains("NAME : teleportor"));
    EXPECT_TRUE(TriggerOn(near));
    EXPECT_TRUE(TriggerOn(far));
    EXPECT_FALSE(TeleportParticle::instance(pw.world)->bPlaying);
    // The ring effect logs this word when it plays, so its absence confirms that the first
    // teleport shows no rings.
    EXPECT_FALSE(pw.world.log().Contains("woo"));

    // Landing on a teleporter is no walk into it: the player stays where it was sent.
    pw.Seconds(5.0);
    EXPECT_TRUE(pw.AtCell({9, 9}, 0.001f));
    EXPECT_EQ(TeleportSounds(), 1);
}

TEST_F(Layout6, LaterTeleportsStopThePlayerThereAndRestTheOtherTriggers) {
    Teleporter* near = pw.TriggerOf({0, 4});
    Teleporter* far = pw.TriggerOf({9, 9});
    // Uses up the first teleport, which behaves differently. The step to (9, 8) then lets the
    // player walk into (9, 9) anew.
    WalkTo({0, 4});
    ASSERT_TRUE(pw.AtCell({9, 9}, 0.001f));
    WalkTo({9, 8});
    ASSERT_TRUE(pw.AtCell({9, 8}, 0.001f));

    ASSERT_TRUE(pw.TapCube({9, 9}));
    // Stops as soon as the player arrives, so that the waits below are measured from the teleport.
    ASSERT_TRUE(pw.RunUntil([&] { return pw.AtCell({0, 4}, 0.001f); }, 2.0));
    EXPECT_EQ(TeleportSounds(), 2);
    EXPECT_TRUE(pw.world.log().Contains("It hit4"));
    // The trigger at the destination rests, while the one walked into stays on.
    EXPECT_FALSE(TriggerOn(near));
    EXPECT_TRUE(TriggerOn(far));
    EXPECT_TRUE(pw.world.log().Contains("woo"));
    EXPECT_GE(TeleportParticle::instance(pw.world)->ring1->playCount(), 1);

    // The rest is bracketed: the trigger is still off after 2.5 seconds and on again after 3.5.
    pw.Seconds(2.5);
    EXPECT_FALSE(TriggerOn(near));
    pw.Seconds(1.0);
    EXPECT_TRUE(TriggerOn(near));
    // Standing on the teleporter it was sent to, the player is not sent back.
    pw.Seconds(4.0);
    EXPECT_TRUE(pw.AtCell({0, 4}, 0.001f));
    EXPECT_EQ(TeleportSounds(), 2);

    // Stepping off and on again is a walk into it.
    WalkTo({0, 3});
    ASSERT_TRUE(pw.AtCell({0, 3}, 0.001f));
    WalkTo({0, 4});
    EXPECT_TRUE(pw.AtCell({9, 9}, 0.001f));
    EXPECT_EQ(TeleportSounds(), 3);
}

TEST(Teleporter, ATriggerOffTheBoardsListSendsThePlayerToTheOrigin) {
    PlayerWorld pw({"ooo"}, {2, 0});
    GameObject* stray = pw.world.CreateObject("Stray");
    auto* trigger = stray->AddComponent<Teleporter>();
    pw.Frames(1);
    EXPECT_EQ(trigger->Destination(), nullptr);
    // Without a destination the call still moves the player. It starts on (2, 0), so the origin
    // cannot be mistaken for its starting place.
    trigger->Teleport();
    EXPECT_EQ(pw.Position(), glm::vec3(0.0f, 0.501f, 0.0f));
}

TEST(TeleportParticle, PlaysTheThreeRingsOneAfterAnotherWhilePlaying) {
    PlayerWorld pw({"ooo"}, {0, 0});
    TeleportParticle* rings = TeleportParticle::instance(pw.world);
    ASSERT_NE(rings, nullptr);
    // Drops earlier lines, so the words found below come from this run of the rings.
    pw.world.log().ClearCaptured();
    rings->bPlaying = true;
    pw.Frames(1, 0.05f);
    EXPECT_TRUE(rings->ring1->isPlaying());
    EXPECT_FALSE(rings->ring2->isPlaying());
    EXPECT_TRUE(pw.world.log().Contains("woo"));
    EXPECT_TRUE(pw.world.log().Contains("Ring1 playing"));
    // With steps of 0.05 seconds, ring 1 plays after 0.05, ring 2 by 0.15 and ring 3 by 0.25,
    // while ring 3 must still be silent at 0.15.
    pw.Frames(2, 0.05f);
    EXPECT_TRUE(rings->ring2->isPlaying());
    EXPECT_FALSE(rings->ring3->isPlaying());
    pw.Frames(2, 0.05f);
    EXPECT_TRUE(rings->ring3->isPlaying());
    EXPECT_TRUE(pw.world.log().Contains("Ring3 playing"));
    // A ring already playing goes on.
    EXPECT_EQ(rings->ring1->playCount(), 1);

    rings->bPlaying = false;
    // One frame with the flag off is enough to stop all three rings.
    pw.Frames(1, 0.05f);
    EXPECT_FALSE(rings->ring1->isPlaying());
    EXPECT_FALSE(rings->ring2->isPlaying());
    EXPECT_FALSE(rings->ring3->isPlaying());
}

}  // namespace
}  // namespace calcora::player_test
