/*
 * Opens the hub's high-score page on known save data and checks that its labels, stars and tabs
 * show that data. The fixture writes its records into the SaveLoad of its world first and only
 * then taps the page open, so the page has them to show. The tests move about by tapping tabs and
 * read the texts back by object name. Save arrays count from 0 while names on the page count from
 * 1, so index 2 belongs to MEDIUMStage3.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/graphic.h"
#include "progress/save_load.h"
#include "scenes/ui_kit.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

// The hub with saved records, its high-score page open.
class ScoreRoom : public hub_test::HubWorld {
  public:
    ScoreRoom() {
        SaveLoad::Load(*world);
        SaveLoad& saves = SaveLoad::Of(*world);
        // The fields are score, minutes, seconds and stars: {650, 2, 4, 2} comes back as 650, "2
        // Minutes 4 Seconds" and two stars.
        saves.savedHighScoresEasy[0] = {650, 2, 4, 2};
        saves.savedHighScoresMedium[2] = {950, 1, 5, 3};
        saves.savedHighScoresHard[7] = {300, 0, 59, 1};
        saves.savedEndless[1] = {"Ada", 1200, 1, 5};
        saves.savedEndless[6] = {"Bo", 400, 0, 42};
        Tap("LeaderboardButton");
        AwaitGlide();
    }
    std::string Shown(std::string_view label) { return Object(label).GetComponent<Text>()->text; }
    // Counts the stars drawn with the sprite at index 1 of StarSprites, the one that marks an
    // earned star.
    int StarsShown(const std::string& card) {
        const auto earned = StarSprites(*world)[1];
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            n += Object(card + "Star" + std::to_string(i)).GetComponent<Image>()->sprite == earned;
        return n;
    }
};

TEST(ScoreRoom, EachChapterShowsItsSavedStageRecords) {
    struct Case {
        const char* tab;
        const char* card;
        const char* score;
        const char* time;
        int stars;
        const char* total;
    };
    const Case cases[] = {
        {"EASYTab", "EASYStage1", "Highscore\n\n650", "2 Minutes 4 Seconds", 2, "2/24 Stars"},
        {"MEDIUMTab", "MEDIUMStage3", "Highscore\n\n950", "1 Minutes 5 Seconds", 3, "3/24 Stars"},
        {"HARDTab", "HARDStage8", "Highscore\n\n300", "0 Minutes 59 Seconds", 1, "1/24 Stars"},
    };
    ScoreRoom room;
    // The three records add up: 2 + 3 + 1 = 6, out of three chapters of 24.
    EXPECT_EQ(room.Shown("AllStarTotal"), "6/72 Stars");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        room.Tap(c.tab);
        const std::string card = c.card;
        EXPECT_TRUE(room.Object(card).activeInHierarchy());
        EXPECT_EQ(room.Shown(card + "Score"), c.score);
        EXPECT_EQ(room.Shown(card + "Time"), c.time);
        EXPECT_EQ(room.StarsShown(card), c.stars);
        // Cutting the three letters of "Tab" leaves the chapter's prefix, so "EASYTab" leads to
        // "EASYStarTotal".
        EXPECT_EQ(
            room.Shown(std::string(c.tab).substr(0, std::string(c.tab).size() - 3) + "StarTotal"),
            c.total);
    }
    // A stage never cleared shows no stars and a zero record.
    EXPECT_EQ(room.StarsShown("HARDStage1"), 0);
    EXPECT_EQ(room.Shown("HARDStage1Score"), "Highscore\n\n0");
}

TEST(ScoreRoom, TheEndlessTableShowsTheSavedPlacesOnTwoPages) {
    ScoreRoom room;
    room.Tap("ENDLESSTab");
    EXPECT_TRUE(room.Object("EndlessRow2").activeInHierarchy());
    EXPECT_EQ(room.Shown("EndlessRow2Player"), "Ada");
    EXPECT_EQ(room.Shown("EndlessRow2Score"), "1200");
    EXPECT_EQ(room.Shown("EndlessRow2Time"), "1:05");
    EXPECT_EQ(room.Shown("EndlessRow1Player"), "Player");  // an empty place keeps the default
    EXPECT_FALSE(room.Object("EndlessRow7").activeInHierarchy());
    room.Tap("EndlessMore");
    EXPECT_TRUE(room.Object("EndlessRow7").activeInHierarchy());
    EXPECT_FALSE(room.Object("EndlessRow2").activeInHierarchy());
    EXPECT_EQ(room.Shown("EndlessRow7Player"), "Bo");
    EXPECT_EQ(room.Shown("EndlessRow7Time"), "0:42");
    // The same button leads from the second page back to the first.
    room.Tap("EndlessMore");
    EXPECT_TRUE(room.Object("EndlessRow2").activeInHierarchy());
}

}  // namespace
}  // namespace calcora
