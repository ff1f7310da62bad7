/*
 * Drives the loading animation frame by frame and reads the birds' "Start2" animator flags to see
 * who hops and when. The fixture registers two plain scenes that build the animation; a scene has
 * to be loaded before birds() is used, because it dereferences the world's one loading instance.
 * The later tests play whole rounds instead and compare that instance with the GameManager's
 * goLoading object across stage and hub loads. Pointers to the animation are kept over those loads
 * on purpose: that the same object lives on is what is being tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/scene_names.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "scenes/loading_screen.h"
#include "story/bird_hop.h"
#include "story/birdjumping.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::kRoundFrame;
using round_test::RoundKeys;
using round_test::RoundWorld;

// Two plain scenes that each carry the loading animation.
class LoadingAnimationTest : public ::testing::Test {
  protected:
    LoadingAnimationTest() {
        for (const char* name : {"First", "Second"}) {
            // The first letter picks the build index, 0 for "First" and 1 for "Second", so the two
            // scenes stay distinct.
            world.scenes().Register(name, name[0] == 'F' ? 0 : 1,
                                    [](World& w) { BuildLoadingAnimation(w); });
        }
    }
    // Runs one frame after asking for the scene, so callers can use birds() straight away.
    void Load(const char* scene) {
        world.scenes().LoadScene(scene);
        world.Tick(kRoundFrame);
    }
    Birdjumping& birds() { return *Birdjumping::LoadingInstance(world); }
    // Which birds raise their hop flag in the coming frames, in order (1 to 3).
    std::vector<int> HopsOver(double seconds) {
        // These raw pointers are kept for the whole run, so the animation must outlive the frames
        // ticked here.
        const Animator* anims[] = {birds().anim1.get(), birds().anim2.get(), birds().anim3.get()};
        std::vector<bool> was;
        // The starting state counts as already seen: a flag that is up on entry is listed only
        // after it drops and rises again.
        for (const Animator* anim : anims) was.push_back(anim->GetBool("Start2"));
        std::vector<int> hops;
        // The cast drops a partial frame at the end.
        const int frames = static_cast<int>(seconds / kRoundFrame);
        for (int frame = 0; frame < frames; ++frame) {
            world.Tick(kRoundFrame);
            for (int i = 0; i < 3; ++i) {
                const bool raised = anims[i]->GetBool("Start2");
                // Only the change from down to up counts, so a flag held up over many frames gives
                // one hop. Flags rising in the same frame are listed in bird order.
                if (raised && !was[static_cast<size_t>(i)]) hops.push_back(i + 1);
                was[static_cast<size_t>(i)] = raised;
            }
        }
        return hops;
    }
    World world{QuietWorldOptions(1)};
};

TEST_F(LoadingAnimationTest, OneAnimationLivesAcrossLoadsAndALaterCopyRemovesItself) {
    Load("First");
    Birdjumping* first = Birdjumping::LoadingInstance(world);
    ASSERT_NE(first, nullptr);
    // Seven hops fit in the second: the seventh comes 6 x 0.15 = 0.9 s after the first, the eighth
    // would need 1.05 s.
    EXPECT_EQ(HopsOver(1.0), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}))
        << "one after another, 0.15 s apart in this scene";
    for (const char* next : {"Second", "First"}) {
        SCOPED_TRACE(next);
        Load(next);
        world.Tick(kRoundFrame);
        EXPECT_EQ(Birdjumping::LoadingInstance(world), first);
        EXPECT_EQ(world.FindObjectsOfType<Birdjumping>(true).size(), 1u);
        const std::vector<int> hops = HopsOver(0.5);
        ASSERT_GE(hops.size(), 3u) << "the first keeps cycling";
        // The cycle may stand at any bird when the scene changes, so only the succession is
        // checked: 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
        for (size_t i = 1; i < hops.size(); ++i) EXPECT_EQ(hops[i], hops[i - 1] % 3 + 1);
    }
}

TEST_F(LoadingAnimationTest, HiddenItStopsAndResetsItsBirdsShownAgainItStartsAtTheFirst) {
    Load("First");
    HopsOver(0.2);
    // The sprites are cleared so that the check after hiding can pass only if hiding puts them
    // back.
    for (GameObject* bird : {birds().GO1.get(), birds().GO2.get(), birds().GO3.get()}) {
        bird->GetComponent<Image>()->sprite = nullptr;
    }
    // No frame runs between this call and the sprite checks, so the reset has to happen within
    // SetActive itself.
    birds().gameObject().SetActive(false);
    for (GameObject* bird : {birds().GO1.get(), birds().GO2.get(), birds().GO3.get()}) {
        const auto& sprite = bird->GetComponent<Image>()->sprite;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, Birdjumping::kBirdSprite);
    }
    EXPECT_TRUE(HopsOver(1.0).empty());
    birds().gameObject().SetActive(true);
    // The 0.2 s before hiding was long enough for the second bird's turn at 0.15 s. A cycle that
    // merely resumed would therefore go on with bird 3, not bird 1.
    const std::vector<int> hops = HopsOver(0.4);
    ASSERT_FALSE(hops.empty());
    EXPECT_EQ(hops.front(), 1);
}

TEST_F(LoadingAnimationTest, ABirdLeapsOnItsFlagAndLandsWhereItStood) {
    Load("First");
    world.Tick(kRoundFrame);
    birds().StopAllRoutines();  // no cycle: the second bird, yet to hop, hops on its own
    GameObject* bird = birds().GO2.get();
    auto& place = *bird->GetComponent<RectTransform>();
    auto& hop = *bird->GetComponent<BirdHop>();
    const float rest = place.anchoredPosition.y;
    bird->GetComponent<Animator>()->SetBool("Start2", true);
    float highest = 0.0f;
    // On frame 0 the flag is set but no tick has passed it on, so hopping() cannot be asked yet.
    // The 60 frames bound a hop that does not end.
    for (int frame = 0; frame < 60 && (frame == 0 || hop.hopping()); ++frame) {
        world.Tick(kRoundFrame);
        // A leap lowers anchoredPosition.y, so the height is the rest position minus the present
        // one.
        highest = std::max(highest, rest - place.anchoredPosition.y);
    }
    // Height is sampled once a frame and the peak may fall between two samples, hence nine tenths.
    EXPECT_GT(highest, hop.height * 0.9f);
    // Exact equality: the landing must restore the starting position, not come near it by summed
    // steps.
    EXPECT_EQ(place.anchoredPosition.y, rest);
    EXPECT_EQ(bird->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(bird->GetComponent<Animator>()->GetBool("Start2")) << "lowered at the end";
}

// The round flow takes the one loading animation as its loading screen: hidden once the board
// stands, shown while the next stage loads, the same object in the next stage.
TEST(RoundLoadingScreen, StoryRoundsShowTheSharedAnimationTheArenaItsOwn) {
    RoundWorld round;
    round.Play(RoundKeys{.mode = 1});
    Birdjumping* birds = Birdjumping::LoadingInstance(*round.world);
    ASSERT_NE(birds, nullptr);
    GameManager* game = GameManager::instance(*round.world);
    EXPECT_EQ(game->goLoading.get(), &birds->gameObject());
    EXPECT_FALSE(birds->gameObject().activeSelf());

    game->StateNextLevel();
    round.Frame();
    EXPECT_TRUE(birds->gameObject().activeSelf()) << "shown while the next stage loads";
    // The old manager is compared by address only; it is not dereferenced once the next stage may
    // have replaced it.
    ASSERT_TRUE(round.RunUntil([&] { return GameManager::instance(*round.world) != game; }, 2.0));
    round.Frame();
    EXPECT_EQ(Birdjumping::LoadingInstance(*round.world), birds);
    EXPECT_EQ(GameManager::instance(*round.world)->goLoading.get(), &birds->gameObject());
    EXPECT_FALSE(birds->gameObject().activeSelf()) << "hidden again once the board stands";

    RoundWorld arena;
    // Mode 2 plays in the arena scene, whose loading screen is a separate object, so no shared
    // instance exists in that world.
    arena.Play(RoundKeys{.mode = 2}, kArenaScene.name);
    EXPECT_EQ(Birdjumping::LoadingInstance(*arena.world), nullptr);
    EXPECT_EQ(GameManager::instance(*arena.world)->goLoading->name(), "LoadingScreen");
}

// Leaving a round for the hub shows the animation while the hub loads; the hub, which has no
// round state machine to hide it, hides it at its scene start.
TEST(RoundLoadingScreen, TheHubHidesTheAnimationARoundLeftShowing) {
    RoundWorld round;
    round.Play(RoundKeys{.mode = 1});
    Birdjumping* birds = Birdjumping::LoadingInstance(*round.world);
    ASSERT_NE(birds, nullptr);
    GameManager* game = GameManager::instance(*round.world);
    // The load is a routine run on the manager, so it advances only as frames are ticked below.
    game->StartRoutine(game->LoadAsynchronously(kHubScene.buildIndex));
    round.Frame();
    EXPECT_TRUE(birds->gameObject().activeSelf());
    ASSERT_TRUE(round.RunUntil(
        [&] { return round.world->scenes().GetActiveScene().name == kHubScene.name; }, 2.0));
    round.Frame();
    EXPECT_EQ(Birdjumping::LoadingInstance(*round.world), birds);
    EXPECT_FALSE(birds->gameObject().activeSelf());
}

}  // namespace
}  // namespace calcora
