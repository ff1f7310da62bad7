/*
 * Checks the two ways a screen is covered and uncovered: the animated fades of ScreenFadeHandler
 * and the opening of the hub. A fade is a routine, so FadeRunner awaits it inside the world and
 * raises a flag when it returns, while the test ticks frames and watches the cover. The opening
 * tests load the hub and step it from its first frame, following the cover's alpha, the sliding
 * bars and the moment touches get through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "flow/scene_names.h"
#include "menus/moving_camera.h"
#include "menus/screen_fade_handler.h"
#include "menus/start_up.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "scenes/loading_screen.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::kRoundFrame;
using round_test::RoundWorld;

// Runs one of the handler's fades and notes the frame it ended on.
class FadeRunner : public Behaviour {
  public:
    // Must be set before this behaviour starts, because Start calls it at once. The tests assign
    // it inside the build scope, ahead of the first tick.
    std::function<Routine()> fade;
    bool done = false;
    void Start() override { StartRoutine(Run()); }

  private:
    Routine Run() {
        co_await fade();
        done = true;
    }
};

class ScreenFadeTest : public ::testing::Test {
  protected:
    World world{QuietWorldOptions(1)};
};

TEST_F(ScreenFadeTest, EachFadePlaysItsTriggerAndEndsWithTheAnimation) {
    struct Case {
        const char* trigger;
        Routine (ScreenFadeHandler::*fade)();
        float startAlpha;
        float endAlpha;
        bool catchesTouches;
    };
    const Case cases[] = {
        {"FadeOut", &ScreenFadeHandler::FadeToBlack, 0.0f, 1.0f, true},
        {"FadeIn", &ScreenFadeHandler::FadeToClear, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        GameObject* cover = nullptr;
        FadeRunner* runner = nullptr;
        {
            World::BuildScope scope(world);
            cover = BuildScreenFade(world, 10);
            // Each case starts from the opposite end of its fade, so the final alpha can only be
            // reached by really fading.
            cover->GetComponent<Image>()->color.a = c.startAlpha;
            runner = world.CreateObject("Runner")->AddComponent<FadeRunner>();
            ScreenFadeHandler* handler = cover->GetComponent<ScreenFadeHandler>();
            // Binds the table's member function to this cover's handler, so one runner type serves
            // both fades.
            runner->fade = [handler, fade = c.fade] { return (handler->*fade)(); };
        }
        world.Tick(kRoundFrame);
        ScreenFadeHandler& handler = *cover->GetComponent<ScreenFadeHandler>();
        EXPECT_TRUE(handler.isFading);
        // The first tick started the routine and raised isFading. This one lets the animation
        // move, so alpha must now lie strictly between its two ends.
        world.Tick(kRoundFrame);
        Image& image = *cover->GetComponent<Image>();
        EXPECT_GT(image.color.a, 0.0f);
        EXPECT_LT(image.color.a, 1.0f) << "fading, not switched";
        EXPECT_FALSE(cover->GetComponent<Animator>()->IsTriggerSet(c.trigger)) << "consumed";
        for (int frame = 0; frame < 120 && !runner->done; ++frame) world.Tick(kRoundFrame);
        EXPECT_TRUE(runner->done);
        EXPECT_FALSE(handler.isFading);
        EXPECT_EQ(image.color.a, c.endAlpha);
        EXPECT_EQ(image.raycastTarget, c.catchesTouches);
        // Removes everything from the cover's root down, then ticks once, so that the next case
        // does not meet the old cover or its runner.
        world.Destroy(cover->root());
        world.Destroy(&runner->gameObject());
        world.Tick(kRoundFrame);
    }
}

TEST_F(ScreenFadeTest, AFadeLastsUntilItsAnimationSaysItIsComplete) {
    // A controller with no animation behind it: only the end event ends the fade.
    GameObject* object = nullptr;
    FadeRunner* runner = nullptr;
    {
        World::BuildScope scope(world);
        object = world.CreateObject("Fade");
        object->AddComponent<Animator>();
        auto* handler = object->AddComponent<ScreenFadeHandler>();
        runner = world.CreateObject("Runner")->AddComponent<FadeRunner>();
        runner->fade = [handler] { return handler->FadeToBlack(); };
    }
    for (int frame = 0; frame < 30; ++frame) world.Tick(kRoundFrame);
    EXPECT_FALSE(runner->done);
    // No animation takes the trigger here, so it stays set, unlike in the test above where it is
    // consumed.
    EXPECT_TRUE(object->GetComponent<Animator>()->IsTriggerSet("FadeOut"));
    // Stands in for the animation's end event. The next tick lets the waiting routine resume and
    // finish.
    object->GetComponent<ScreenFadeHandler>()->AnimationComplete();
    world.Tick(kRoundFrame);
    EXPECT_TRUE(runner->done);
}

// The hub as it opens, frame by frame from its first.
class HubOpeningTest : public ::testing::Test {
  protected:
    HubOpeningTest() {
        round.world->scenes().LoadScene(kHubScene.name);
        round.Frame();  // built at the end of this frame
    }
    StartUp& opening() { return *round.world->FindObjectOfType<StartUp>(); }
    // The flag makes the search include inactive objects, which the check on the closed
    // LoadingCanvas relies on.
    RectTransform& Bar(const char* name) {
        return *round.world->Find(name, true)->GetComponent<RectTransform>();
    }
    void Tap(const char* name) {
        // The position is read at the time of the tap, because the bars move during the opening.
        // The frame after it delivers the tap.
        round.world->input().Tap(Bar(name).ScreenRect().center());
        round.Frame();
    }
    RoundWorld round;
};

TEST_F(HubOpeningTest, TheCoverClearsInTwentyFrames) {
    Image& cover = *opening().BlackFade.get();
    for (int frame = 1; frame <= 25; ++frame) {
        SCOPED_TRACE(frame);
        round.Frame();
        // Each frame takes off 0.05: 0.95 after frame 1, 0.5 after frame 10, 0 after frame 20. The
        // five further frames check that alpha stays at 0, where the bare formula would go
        // negative.
        const float expected = frame >= 20 ? 0.0f : 1.0f - 0.05f * static_cast<float>(frame);
        EXPECT_NEAR(cover.color.a, expected, 1e-5f);
        EXPECT_EQ(glm::vec3(cover.color), glm::vec3(0.11f, 0.11f, 0.11f));
    }
    EXPECT_EQ(cover.color.a, 0.0f);
}

TEST_F(HubOpeningTest, TheBarsSlideIntoTheirPlacesThenTouchesPass) {
    struct Case {
        const char* bar;
        // Points to the StartUp field holding the bar's resting height, so the same checks serve
        // all three bars.
        float StartUp::*rest;
        bool rises;
    };
    const Case cases[] = {
        {"BottomBar", &StartUp::fBottomBarRest, true},
        {"TopBar", &StartUp::fTopBarRest, false},
        {"SettingsBar", &StartUp::fSettingsRest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        const float height = StartUp::Height(Bar(c.bar));
        const float rest = opening().*c.rest;
        // The bottom bar must begin below its resting height and the other two not below theirs.
        EXPECT_EQ(height < rest, c.rises) << "starts out of place on the side it comes from";
    }
    // The continue button is on screen from the start, but under the cover.
    Tap("LastPlayedButton");
    // With the frame of the tap, eleven frames have passed and the cover still has an alpha of 1 -
    // 11 * 0.05 = 0.45.
    round.Frames(10);
    EXPECT_FALSE(round.world->Find("LoadingCanvas", true)->activeSelf())
        << "the cover takes the touches while the bars come in";

    ASSERT_TRUE(round.RunUntil([&] { return opening().StartUpDone; }, 3.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        EXPECT_NEAR(StartUp::Height(Bar(c.bar)), opening().*c.rest, 0.05f);
    }
    EXPECT_FALSE(opening().BlackFade->raycastTarget);
    Tap("PlayButton");
    // Waits out the glide and a little more, so the camera has arrived and its position can be
    // compared exactly.
    round.Seconds(MovingCamera::kSectionGlide + 0.15);
    EXPECT_EQ(MovingCamera::instance(*round.world)->gameObject().transform().position(),
              MovingCamera::kGamemodePos);
}

}  // namespace
}  // namespace calcora
