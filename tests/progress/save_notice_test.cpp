/*
 * Makes a World's commit fail and checks that the player is told once: the failed SaveProgress is
 * picked up during later ticks, which create the label and log the message, and further ticks hide
 * the label again.
 */
#include "progress/save_notice.h"

#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {
namespace {

TEST(SaveNotice, AFailedCommitIsShownOnScreenOnceThenGoes) {
    World world(QuietWorldOptions());
    world.CreateObject("SaveNotice")->AddComponent<SaveNotice>();
    // A second keeper, as a later scene brings one, removes itself.
    world.CreateObject("SaveNotice")->AddComponent<SaveNotice>();
    world.Tick(0.02f);
    EXPECT_EQ(world.Find("SaveNoticeText"), nullptr) << "nothing to say while saves succeed";

    world.SetCommit([] { return false; });
    EXPECT_FALSE(world.SaveProgress());
    // Ten ticks make 0.2 seconds, enough for the notice to appear.
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    GameObject* label = world.Find("SaveNoticeText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, SaveNotice::kMessage);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(world.log().CountContaining(SaveNotice::kMessage), 1);

    EXPECT_FALSE(world.SaveProgress());
    // 400 ticks make 8 seconds. The second failure neither repeats the log line nor keeps the
    // label up.
    for (int i = 0; i < 400; ++i) world.Tick(0.02f);
    EXPECT_FALSE(label->activeInHierarchy()) << "gone after a few seconds";
    EXPECT_EQ(world.log().CountContaining(SaveNotice::kMessage), 1) << "said once";
}

}  // namespace
}  // namespace calcora
