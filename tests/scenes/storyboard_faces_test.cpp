// The story overlay as the round scene builds it: each line shows its own speaker's drawn face,
// on the line's side, and a line that no one in the picture says shows no face on its side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "story/storyboard_script.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

// The drawn face showing in a portrait slot: "" when the slot is hidden, "?" when it shows no
// face or more than one.
std::string FaceIn(const GameObject* slot) {
    if (!slot || !slot->activeInHierarchy()) return "";
    std::string shown;
    int faces = 0;
    for (const GameObject* child : slot->children()) {
        if (child->name().starts_with("Portraits/") && child->activeSelf()) {
            shown = child->name();
            ++faces;
        }
    }
    return faces == 1 ? shown : "?";
}

TEST(StoryboardFaces, EachLineShowsItsSpeakersFaceOnItsSide) {
    const struct {
        int stage;
        int gender;
        // Per line: the left slot's face, the right slot's face.
        std::vector<std::pair<std::string, std::string>> faces;
    } cases[] = {
        // Pebble, the player, Pebble, then the stage's own words, which hide Pebble.
        {0,
         0,
         {{"", "Portraits/Pebble"},
          {"Portraits/Girl", "Portraits/Pebble"},
          {"Portraits/Girl", "Portraits/Pebble"},
          {"Portraits/Girl", ""}}},
        // The stage's words first, then the statue, then the player (a boy this time).
        {7, 1, {{"", ""}, {"", "Portraits/Calcora"}, {"Portraits/Boy", "Portraits/Calcora"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage + 1));
        RoundWorld round(3);
        round.world->prefs().SetInt(keys::kGender, c.gender);
        round.Play({.mode = 1, .difficulty = 0, .stage = c.stage});
        StoryboardScript* story = round.world->FindObjectOfType<StoryboardScript>();
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(round.RunUntil([&] { return story->WaitingForTap(); }, 10.0));
        ASSERT_EQ(story->LevelStory.size(), c.faces.size());
        auto tap = [&] {
            round.world->input().Tap({640.0f, 300.0f});
            round.Frame();
        };
        for (size_t i = 0; i < c.faces.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            ASSERT_EQ(story->nDialogueIndex, static_cast<int>(i));
            if (story->bInDialogue) tap();  // the whole line at once
            round.Frames(15);               // the portrait has faded in
            EXPECT_EQ(FaceIn(story->CharPos[0].get()), c.faces[i].first);
            EXPECT_EQ(FaceIn(story->CharPos[1].get()), c.faces[i].second);
            tap();
        }
    }
}

// The four faces are drawings of their own, not one face in four colours.
TEST(StoryboardFaces, EveryPortraitIsADrawingOfItsOwn) {
    RoundWorld round(3);
    round.Play({.mode = 1, .difficulty = 0, .stage = 0});
    StoryboardScript* story = round.world->FindObjectOfType<StoryboardScript>();
    ASSERT_NE(story, nullptr);
    std::vector<std::vector<std::string>> drawings;
    for (const GameObject* child : story->CharPos[1]->children()) {
        if (!child->name().starts_with("Portraits/")) continue;
        std::vector<std::string> parts;
        for (const GameObject* part : child->children()) parts.push_back(part->name());
        EXPECT_GE(parts.size(), 6u) << child->name();
        drawings.push_back(parts);
    }
    ASSERT_EQ(drawings.size(), 4u);
    for (size_t a = 0; a < drawings.size(); ++a) {
        for (size_t b = a + 1; b < drawings.size(); ++b) EXPECT_NE(drawings[a], drawings[b]);
    }
}

}  // namespace
}  // namespace calcora
