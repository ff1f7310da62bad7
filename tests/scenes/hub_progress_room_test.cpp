// The progress room, reached from the hub's first screen: the learner's figures per skill, the
// line over the days and the skills to practise, read from answers of known accuracy.
#include <gtest/gtest.h>

#include <string>

#include "menus/progress_room.h"
#include "platform/clock.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/answer_fixture.h"
#include "support/hub_world.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using hub_test::HubWorld;
using test_support::KnownAnswers;
using test_support::ScratchDir;

std::string TextOf(HubWorld& hub, const std::string& name) {
    return hub.Object(name).GetComponent<Text>()->text;
}

// Counts the chart's dots by their own active flag, so a dot counts even if a parent of it is
// hidden.
int DotsShown(HubWorld& hub) {
    int shown = 0;
    for (const Ref<GameObject>& dot : ProgressRoom::instance(*hub.world)->dots) {
        shown += dot->activeSelf() ? 1 : 0;
    }
    return shown;
}

// Each test gets its own folder, so answers written by one can't show up in another's figures. The
// day is taken from the system clock because the room counts its week and month back from the
// present.
class ProgressRoomTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    int64_t today = DayNumber(SystemClock().Now().ToUnixSeconds());
};

TEST_F(ProgressRoomTest, AWeekAndAMonthOfAnswersShowAsBarsALineAndTheSkillsToPractise) {
    // The answers go into the folder before the hub is built on the same path, so the hub starts
    // with them in place.
    KnownAnswers::Write(dir.path(), today);
    HubWorld hub(std::nullopt, dir.path());
    EXPECT_FALSE(hub.Object("ProgressPanel").activeInHierarchy());
    hub.Tap("ProgressButton");
    hub.Frames(2);
    ASSERT_TRUE(hub.Object("ProgressPanel").activeInHierarchy());

    // The sums of the three rows below: 10 + 2 + 10 = 22 answers, of which 9 + 1 + 4 = 14 are
    // right.
    EXPECT_EQ(TextOf(hub, "ProgressSummary"), "22 answers this week, 14 right");
    // The skills practised, in their order, each with its share right and median time.
    const char* names[] = {"Addition", "Division", "Fractions"};
    const char* figures[] = {"9/10  3.0 s", "1/2  10.0 s", "4/10  5.5 s"};
    const float shares[] = {0.9f, 0.5f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        const std::string row = "ProgressSkill" + std::to_string(i);
        EXPECT_TRUE(hub.Object(row).activeInHierarchy()) << row;
        EXPECT_EQ(TextOf(hub, row + "Name"), names[i]);
        EXPECT_EQ(TextOf(hub, row + "Figures"), figures[i]);
        EXPECT_FLOAT_EQ(hub.Object(row + "Bar").GetComponent<Image>()->fillAmount, shares[i]);
    }
    // Rows are filled from 0 without gaps, so three practised skills leave the fourth row hidden.
    EXPECT_FALSE(hub.Object("ProgressSkill3").activeInHierarchy());
    // The skills to practise run from the lowest share right to the highest, 0.4, 0.5, 0.9, unlike
    // the rows above, which keep the skills' own order.
    EXPECT_EQ(TextOf(hub, "ProgressWeak1"), "Fractions: 4 of 10 right this week");
    EXPECT_EQ(TextOf(hub, "ProgressWeak2"), "Division: 1 of 2 right this week");
    EXPECT_EQ(TextOf(hub, "ProgressWeak3"), "Addition: 9 of 10 right this week");
    EXPECT_TRUE(hub.Object("ProgressPractice").activeInHierarchy());
    // Answers on four days of the week: today and the two before join up, six days ago stands
    // alone.
    EXPECT_EQ(DotsShown(hub), 4 + 2 * (ProgressRoom::kLineSteps - 1));
    EXPECT_FALSE(hub.Object("ProgressChartEmpty").activeInHierarchy());

    hub.Tap("ProgressMonth");
    hub.Frames(1);
    // The longer span adds five Subtraction answers, none of them right: 22 + 5 = 27, while the
    // right ones stay at 14.
    EXPECT_EQ(TextOf(hub, "ProgressSummary"), "27 answers in the last 30 days, 14 right");
    EXPECT_EQ(TextOf(hub, "ProgressWeak1"), "Subtraction: 0 of 5 right in the last 30 days");
    // Subtraction comes between Addition and Division in the skills' order, so it takes row 1 and
    // not the end of the list.
    EXPECT_EQ(TextOf(hub, "ProgressSkill1Name"), "Subtraction");
    // The month has one more day with answers, which joins no neighbour: it adds its own dot and
    // no steps between.
    EXPECT_EQ(DotsShown(hub), 5 + 2 * (ProgressRoom::kLineSteps - 1));

    hub.Tap("ProgressClose");
    hub.Frames(1);
    EXPECT_FALSE(hub.Object("ProgressPanel").activeInHierarchy());
}

TEST_F(ProgressRoomTest, WithNoAnswersYetTheRoomSaysSoAndOffersNoPractice) {
    HubWorld hub(std::nullopt, dir.path());
    hub.Tap("ProgressButton");
    hub.Frames(2);
    EXPECT_EQ(TextOf(hub, "ProgressSummary"), "No answers this week yet: play a round!");
    EXPECT_FALSE(hub.Object("ProgressSkill0").activeInHierarchy());
    EXPECT_FALSE(hub.Object("ProgressPractice").activeInHierarchy());
    EXPECT_TRUE(hub.Object("ProgressChartEmpty").activeInHierarchy());
    EXPECT_EQ(DotsShown(hub), 0);
}

TEST_F(ProgressRoomTest, TheCardStaysOnANarrowScreen) {
    // The widths at height 720 stand for 16:9, 4:3 and 21:9. Each size gets a new hub, with the
    // screen set before the room is opened.
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
        SCOPED_TRACE(std::to_string(screen.width));
        HubWorld hub(std::nullopt, dir.path());
        hub.world->screen() = screen;
        hub.Tap("ProgressButton");
        hub.Frames(2);
        const Rect card = hub.Object("ProgressCard").GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(card.x, 0.0f);
        EXPECT_LE(card.x + card.width, static_cast<float>(screen.width));
        EXPECT_GE(card.y, 0.0f);
        EXPECT_LE(card.y + card.height, static_cast<float>(screen.height));
    }
}

}  // namespace
}  // namespace calcora
