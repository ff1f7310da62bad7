/*
 * Follows the credits from the button in the options bar to each way they can end. The fixture
 * opens them by tapping, so a test starts with the crawl under way, then lets time pass and reads
 * the text's height, the wing's scale, the hidden menu parts, the music and the kWait preference.
 * The ways out differ: the natural ending and the close button bring the menu back, while
 * setCrawlingToFalse alone does not.
 */
#include "story/crawling_credits.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/pref_keys.h"
#include "menus/game_clips.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using menus_test::MenusWorld;

constexpr const char* kHiddenParts[] = {"TopBar", "NavigationCanvas", "SettingsBar"};

class CreditsTest : public ::testing::Test {
  protected:
    CreditsTest() {
        game.OpenOptionsBar();
        game.Tap("CreditsButton");
    }
    CrawlingCredits& credits() const { return *game.hubOptions().CC.get(); }
    float Height() const { return game.Object("CreditsText").transform().localPosition().y; }
    // Gives up after 120 seconds, over three times the 36.7 or so that the crawl needs, so a stuck
    // crawl fails the test instead of hanging it.
    bool RunUntilTop() {
        return game.RunUntil([this] { return Height() >= CrawlingCredits::kTopHeight; }, 120.0);
    }

    MenusWorld game;
};

TEST_F(CreditsTest, WhileTheyRunTheMenuHidesTheBirdFlapsAndTheTextRisesOnScreen) {
    game.Seconds(1.0);
    for (const char* part : kHiddenParts) EXPECT_FALSE(game.Object(part).activeSelf()) << part;
    auto wing = [&] { return game.Object("CreditsBirdWing").transform().localScale().y; };
    const float before = wing();
    game.Seconds(0.1);
    EXPECT_NE(wing(), before) << "the bird flaps while the credits run";
    // Screen y grows downwards, so as the text's local height rises, this value must fall.
    const float lower = game.Object("CreditsText").GetComponent<RectTransform>()->ScreenRect().y;
    const float height = Height();
    game.Seconds(1.0);
    EXPECT_GT(Height(), height);
    EXPECT_LT(game.Object("CreditsText").GetComponent<RectTransform>()->ScreenRect().y, lower)
        << "a higher text stands higher on the screen";
}

TEST_F(CreditsTest, ThreeSecondsAfterTheTopTheMenuMusicAndPartsComeBackAndThePanelCloses) {
    const double start = game.world->time().time;
    ASSERT_TRUE(RunUntilTop());
    // The mover closes a tenth of the way each second: a long crawl, most of it slow.
    EXPECT_NEAR(game.world->time().time - start, 36.7, 1.0);
    // One more frame lets the credits see that the text has reached the top and set the hold.
    game.Frame();
    EXPECT_EQ(game.world->prefs().GetInt(keys::kWait), 1) << "the text holds at the top";
    const float held = Height();
    game.world->audio().ClearPlayed();
    // The two waits bracket the three seconds: after 2.8 nothing may have changed, and after 0.4
    // more, at 3.2, all must be over.
    game.Seconds(2.8);
    EXPECT_EQ(Height(), held);
    EXPECT_TRUE(game.Shown("CreditsPanel"));
    EXPECT_EQ(game.world->audio().CountPlayed(std::string(clips::kBGMMenu)), 0);

    game.Seconds(0.4);
    EXPECT_FALSE(game.Shown("CreditsPanel"));
    EXPECT_FALSE(credits().crawling);
    EXPECT_EQ(game.music().clip, clips::kBGMMenu);
    EXPECT_EQ(game.world->audio().CountPlayed(std::string(clips::kBGMMenu)), 1)
        << "the first ending to finish closes the panel and stops the others";
    for (const char* part : kHiddenParts) EXPECT_TRUE(game.Object(part).activeSelf()) << part;
    EXPECT_EQ(game.world->prefs().GetInt(keys::kWait), 0);
    EXPECT_EQ(Height(), CrawlingCredits::kParked.y) << "back at its start";

    ASSERT_TRUE(game.Shown("CreditsButton")) << "the options bar is still open";
    game.Tap("CreditsButton");
    game.Seconds(1.0);
    EXPECT_GT(Height(), CrawlingCredits::kParked.y) << "shown again, they run again";
}

TEST_F(CreditsTest, StoppedEarlyTheTextGoesBackButTheHiddenPartsStayHidden) {
    game.Seconds(2.0);
    credits().setCrawlingToFalse();
    EXPECT_EQ(Height(), CrawlingCredits::kParked.y);
    game.Seconds(5.0);
    EXPECT_EQ(Height(), CrawlingCredits::kParked.y) << "no crawl, no rise";
    // Sampled over 0.1 seconds, the same span in which the first test sees the wing move, so an
    // equal scale means it is at rest.
    const float folded = game.Object("CreditsBirdWing").transform().localScale().y;
    game.Seconds(0.1);
    EXPECT_EQ(game.Object("CreditsBirdWing").transform().localScale().y, folded)
        << "the bird rests";
    for (const char* part : kHiddenParts) EXPECT_FALSE(game.Object(part).activeSelf()) << part;
}

TEST_F(CreditsTest, TheCloseButtonLeavesEarlyAndGivesTheHubBackAtOnce) {
    // Going to the top first makes the hold active when the button is tapped. Without it, a kWait
    // of 0 would say nothing about the button.
    ASSERT_TRUE(RunUntilTop());
    game.Frame();
    game.Tap("CreditsClose");
    EXPECT_FALSE(game.Shown("CreditsPanel"));
    EXPECT_EQ(game.world->prefs().GetInt(keys::kWait), 0) << "the next credits are not held";
    for (const char* part : kHiddenParts) EXPECT_TRUE(game.Object(part).activeSelf()) << part;
    EXPECT_EQ(game.music().clip, clips::kBGMMenu);
}

}  // namespace
}  // namespace calcora
