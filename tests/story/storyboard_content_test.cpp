/*
 * Tests the storyboard parser twice over: on the JSON file shipped with the game, and on small
 * broken texts written here. The fixture reads and parses the shipped file anew for each of its
 * tests, with the log captured, so a test can check both the content and the complaints. The
 * shipped tests pin exact wording, speakers and portraits, so an edit to the story text has to be
 * made here too. The last two tests separate the kinds of failure: an unusable document gives no
 * content, while a bad entry is dropped and logged and the rest is kept.
 */
#include "story/storyboard_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.h"

namespace calcora {
namespace {

// CALCORA_ASSETS wins when it is set and not empty, otherwise the build's source path is used. A
// file that cannot be opened gives an empty string, which the parser turns down, so SetUp fails
// instead of the tests seeing half a story.
std::string ShippedContent() {
    const char* dir = std::getenv("CALCORA_ASSETS");
    const std::filesystem::path assets = dir && *dir ? dir : CALCORA_SOURCE_ASSETS;
    std::ifstream file(assets / "storyboard.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedStoryboard : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetEchoToStderr(false);
        log.SetCapture(true);
        auto parsed = ParseStoryboardContent(ShippedContent(), log);
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on
        // content being filled.
        ASSERT_TRUE(parsed.has_value());
        content = std::move(*parsed);
    }
    Log log;
    StoryboardContent content;
};

// The stage lines, as the players have always read them, are part of each stage's dialogue.
TEST_F(ShippedStoryboard, EveryStageHasItsMedalLine) {
    struct Case {
        const char* dialogue;
        const char* speaker;
        const char* text;
    };
    // Dialogue LoadN holds the line spoken by "Level N". Texts are compared byte for byte, spaces
    // included.
    const Case cases[] = {
        {"Load1", "Level 1", "Welcome to Calcora. Tap anywhere to see the tutorial."},
        {"Load2", "Level 2", "You receive a paper medal. Now for the next challenge!"},
        {"Load3", "Level 3", "You receive a wooden medal. Now for the next challenge!"},
        {"Load4", "Level 4", "You receive a stone medal. Now for the next challenge!"},
        {"Load5", "Level 5",
         "You receive a bronze medal, but the cave began to shake and fall apart. Prepare for the "
         "next challenge!"},
        {"Load6", "Level 6",
         "You receive a medal with a bell, which rings and scares the wolves away. Prepare for "
         "the next challenge!"},
        {"Load7", "Level 7",
         "You receive a gold medal.The gold medal makes a golden bridge upwards into the sky to "
         "the next platform. "},
        {"Load8", "Level 8",
         "You receive a diamond medal. The medal starts to form a path of light towards the "
         "statue of Calcora."},
        {"Load9", "Level 9", "Good Job, you have completed Calcora!"},
    };
    // The parser logs each entry it leaves out, so an empty log means nothing in the shipped file
    // was dropped.
    EXPECT_TRUE(log.captured().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogue);
        auto it = content.dialogues.find(c.dialogue);
        ASSERT_NE(it, content.dialogues.end());
        // Counted rather than searched for, so a medal line that appears twice fails as well. The
        // same pass checks that the dialogue's other lines have a speaker and a text.
        int found = 0;
        for (const DialogueLine& line : it->second) {
            EXPECT_FALSE(line.text.empty());
            EXPECT_FALSE(line.speaker.empty());
            if (line.speaker == c.speaker && line.text == c.text) ++found;
        }
        EXPECT_EQ(found, 1);
    }
    // The first stage invites to the tutorial with its last line.
    EXPECT_EQ(content.dialogues["Load1"].back().speaker, "Level 1");
}

TEST_F(ShippedStoryboard, TheEndingsAreTheirLinesInOrder) {
    struct Expected {
        const char* speaker;
        const char* text;
        const char* portrait;
    };
    // PLAYERNAME and the portrait "player" stay as written in the parsed content; the player's own
    // name and picture are put in later, by the story script.
    const std::vector<Expected> first = {
        {"PLAYERNAME", "I will save the rock people. Bring them back to life.", "player"},
        {"Calcora",
         "Very impressive young one, I will give you another chance in future, but this time "
         "with yourself from a different timeline",
         "Portraits/Calcora"},
        {"Calcora",
         "Now, I will bring back the rock people back to life as promised. Now go back from "
         "where you came.",
         "Portraits/Calcora"},
    };
    const std::vector<Expected> second = {
        {"PLAYERNAME", "I want you to send me home.", "player"},
        {"Calcora", "Very well, I will send you back.", "Portraits/Calcora"},
        {"Story", "Calcora cast a spell and you vanished.", ""},
        {"Story", "You woke up at home as if everything that just happened was just a dream.", ""},
    };
    for (const auto& [name, expected] :
         {std::pair{"Choice1", first}, std::pair{"Choice2", second}}) {
        SCOPED_TRACE(name);
        // A missing name would yield an empty list here, which the size check then reports.
        const std::vector<DialogueLine>& lines = content.dialogues[name];
        // Has to stop the test on a mismatch, because the loop indexes expected by the positions
        // in lines.
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].speaker, expected[i].speaker);
            EXPECT_EQ(lines[i].text, expected[i].text);
            EXPECT_EQ(lines[i].portrait, expected[i].portrait);
        }
    }
}

TEST_F(ShippedStoryboard, TheTutorialHasEightWrittenPages) {
    // The story script's tests wire eight page objects and expect "1 / 8" to "8 / 8", so the count
    // has to agree with them.
    ASSERT_EQ(content.tutorial.size(), 8u);
    for (const TutorialPage& page : content.tutorial) {
        EXPECT_FALSE(page.title.empty());
        EXPECT_GT(page.body.size(), 40u) << page.title;
    }
}

TEST(StoryboardContent, ABrokenFileGivesNothing) {
    // Nothing, a cut-off object, and two valid JSON values that are not objects: each gives no
    // content and the same log message.
    for (const char* text : {"", "{", "[1, 2]", "\"dialogues\""}) {
        SCOPED_TRACE(text);
        Log log;
        log.SetEchoToStderr(false);
        log.SetCapture(true);
        EXPECT_FALSE(ParseStoryboardContent(text, log).has_value());
        EXPECT_TRUE(log.Contains("storyboard: text file NULL"));
    }
}

TEST(StoryboardContent, MalformedLinesAndPagesAreLeftOutAndLogged) {
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);
    // Of the five entries in Load2, three are bad: a number as speaker, an unknown side and a bare
    // string. The first and the last are kept, in their order.
    const auto content = ParseStoryboardContent(R"({
      "dialogues": {
        "Load2": [
          {"speaker": "Level 2", "text": "Kept."},
          {"speaker": 7, "text": "A speaker that is not a text."},
          {"speaker": "Pebble", "text": "A side that is no side.", "side": "up"},
          "not a line",
          {"speaker": "Pebble", "text": "Kept too.", "portrait": "Portraits/Pebble", "side": "left"}
        ],
        "Load3": "not a list"
      },
      "tutorial": [{"title": "One", "body": "Body"}, {"title": "No body"}]
    })",
                                                log);
    ASSERT_TRUE(content.has_value());
    const std::vector<DialogueLine>& lines = content->dialogues.at("Load2");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Kept.");
    // The first kept line names neither portrait nor side, so this shows the defaults: an empty
    // portrait, on the right.
    EXPECT_EQ(lines[0].portrait, "");
    EXPECT_EQ(lines[0].side, PortraitSide::Right);
    EXPECT_EQ(lines[1].side, PortraitSide::Left);
    // A dialogue that is not a list is left out of the map, not stored as an empty one.
    EXPECT_EQ(content->dialogues.count("Load3"), 0u);
    ASSERT_EQ(content->tutorial.size(), 1u);
    // One message for each bad line, so three here; a bad line does not end the reading of its
    // list.
    EXPECT_EQ(log.CountContaining("a line of Load2 is malformed"), 3);
    EXPECT_EQ(log.CountContaining("Load3 is not a list"), 1);
    EXPECT_EQ(log.CountContaining("a tutorial page is malformed"), 1);
}

}  // namespace
}  // namespace calcora
