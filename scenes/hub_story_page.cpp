/*
 * Builds the story section's canvas: three chapter cards of eight stage markers each, with stars,
 * glows and joining paths, and wires them to the stage-select components. BuildStoryPage makes the
 * tap handler and hands it to BuildStageCards, which lays out each card's paths and markers, lists
 * the buttons in one StoryStage and links each marker to its successor in the same chapter. A tap
 * then runs back through the handler, which stores the round mode and difficulty, selects the
 * stage and opens the pre-game stand. The cards are pinned to the given world points, and the
 * canvas is returned hidden.
 */
#include "scenes/hub_story_page.h"

#include <cmath>
#include <string>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "menus/moving_camera.h"
#include "menus/pre_game_choice.h"
#include "menus/world_point_follower.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/chapter_looks.h"
#include "scenes/ui_kit.h"
#include "story/story_annotation.h"
#include "story/story_stage.h"
#include "story/story_stage_star.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

constexpr float kMarker = 96.0f;
constexpr glm::vec2 kPage{640.0f, 400.0f};

// The stages of a chapter wind along two rows: left to right, then back right to left.
glm::vec2 MarkerPlace(int stage) {
    // Stages count from 0 to 7. The second row reverses the column, so stage 3 at (210, -70) has
    // stage 4 directly below it at (210, 80), and stage 7 ends at x = -210 under stage 0.
    const int row = stage / 4;
    const int column = row == 0 ? stage % 4 : 3 - stage % 4;
    return {(static_cast<float>(column) - 1.5f) * 140.0f, row == 0 ? -70.0f : 80.0f};
}

// The path between two neighbouring markers: along a row, or down at the row's end.
Image* Path(World& world, GameObject* page, int stage) {
    // The stage must be 0 to 6, since the path runs on to the marker after it.
    const glm::vec2 from = MarkerPlace(stage);
    const glm::vec2 to = MarkerPlace(stage + 1);
    // Only the gap between the two rings: a closed marker is drawn faded, and the path must
    // not show through it. Down at a row's end it runs beside the stars, not across them.
    const glm::vec2 middle = (from + to) * 0.5f + glm::vec2(from.y == to.y ? 0.0f : 62.0f, 0.0f);
    // Along a row the gap is 140 - 96 = 44 long; between stages 3 and 4 it is 150 - 96 = 54 tall.
    // The sideways shift puts that one at x = 272, clear of the stars, which reach only 44 from
    // the marker's centre. The exact comparison of y works because both values come from the same
    // two constants.
    const glm::vec2 size = from.y == to.y ? glm::vec2(std::abs(to.x - from.x) - kMarker, 12.0f)
                                          : glm::vec2(12.0f, std::abs(to.y - from.y) - kMarker);
    GameObject* path = MakePanel(world, page, "Path" + std::to_string(stage + 1),
                                 Centred(middle, size), {kWhite, 6.0f, false});
    return path->GetComponent<Image>();
}

// What the linking pass in BuildStageCards needs from a finished marker: its button for the
// neighbour before it and for the level list, its star component for its own outgoing link.
struct Marker {
    Button* button;
    StoryStageStar* star;
};

// Builds one marker with its glow, number and three star slots, and ties them together through
// StoryAnnotation and StoryStageStar. The link to the next stage stays unset here, because that
// marker may not exist yet.
Marker MakeMarker(World& world, GameObject* page, int difficulty, int stage,
                  const std::array<std::shared_ptr<Sprite>, 2>& stars, const StageChoice& choose) {
    const std::string name = std::string(kChapterLooks[static_cast<size_t>(difficulty)].name) +
                             "Stage" + std::to_string(stage + 1);
    const glm::vec2 at = MarkerPlace(stage);
    // The glow is a sibling of the marker on the page, not its child, and reaches 15 past the ring
    // on each side. Half its size as the corner radius makes it round.
    GameObject* glow = MakePanel(world, page, name + "Light", Centred(at, glm::vec2(kMarker + 30)),
                                 {kWhite, (kMarker + 30) * 0.5f, false});
    // The click handler keeps its own copy of `choose`, so the caller's function object need not
    // outlive the build.
    GameObject* marker =
        MakeButton(world, page, name, Centred(at, glm::vec2(kMarker)), std::to_string(stage + 1),
                   {.colour = kWhite, .textSize = type::kNumber},
                   [choose, difficulty, stage] { choose(difficulty, stage); });
    if (GameObject* label = marker->Find(name + "Label")) {
        Text* number = label->GetComponent<Text>();
        number->color = kInk;
    }
    auto* annotation = marker->AddComponent<StoryAnnotation>();
    annotation->difficultyNo = difficulty;
    // The annotation counts stages from 1, while `choose` gets the same stage counted from 0: the
    // marker showing 8 has stageNo 8 and passes 7.
    annotation->stageNo = stage + 1;
    annotation->stars = stars;
    for (int i = 0; i < 3; ++i) {
        GameObject* slot =
            MakePanel(world, marker, "Star" + std::to_string(i + 1),
                      At(kBottom, kTop, {(static_cast<float>(i) - 1.0f) * 30.0f, 4.0f}, {28, 28}),
                      {kWhite, 14.0f, false});
        MakeLabel(world, slot, "StarMark", Fill(), "★",
                  {.size = type::kSmall, .colour = kWhite, .bold = true});
        Image* image = slot->GetComponent<Image>();
        // Each slot starts with the first sprite of the pair and its tint, so stars[0] must not be
        // null.
        image->sprite = stars[0];
        image->color = stars[0]->tint;
        annotation->starslots[static_cast<size_t>(i)] = image;
    }
    auto* star = marker->AddComponent<StoryStageStar>();
    star->annotation = annotation;
    star->button = marker->GetComponent<Button>();
    star->image = marker->GetComponent<Image>();
    star->light = glow->GetComponent<Image>();
    return {marker->GetComponent<Button>(), star};
}

}  // namespace

std::array<GameObject*, 3> BuildStageCards(World& world, GameObject* parent, glm::vec2 centre,
                                           const StageChoice& choose) {
    // One StoryStage on the parent serves all three chapters, and all markers share one pair of
    // star sprites.
    auto* stage = parent->AddComponent<StoryStage>();
    const std::array<std::shared_ptr<Sprite>, 2> stars = StarSprites(world);
    std::array<GameObject*, 3> cards{};
    for (int d = 0; d < 3; ++d) {
        const ChapterLook& chapter = kChapterLooks[static_cast<size_t>(d)];
        GameObject* page =
            MakeCard(world, parent, std::string(chapter.name) + "Page", Centred(centre, kPage),
                     "CHAPTER " + std::to_string(d + 1) + "  " + chapter.title,
                     {.banner = chapter.colour, .bannerHeight = 70.0f, .titleSize = type::kLabel});
        cards[static_cast<size_t>(d)] = page;
        std::array<Image*, 7> paths{};
        for (int s = 0; s < 7; ++s) paths[static_cast<size_t>(s)] = Path(world, page, s);
        std::array<Marker, 8> markers{};
        // Every marker of the chapter is made before any is linked, since a link points at the
        // button of the following one.
        for (int s = 0; s < 8; ++s)
            markers[static_cast<size_t>(s)] = MakeMarker(world, page, d, s, stars, choose);
        for (int s = 0; s < 8; ++s) {
            // Buttons go in by chapter, then stage, so a button's index is chapter * 8 + stage:
            // the third chapter's first stage is 16. Keep this order if the loops change.
            stage->Levels.emplace_back(markers[static_cast<size_t>(s)].button);
            // The eighth stage is listed but has no successor or path, so no link crosses from one
            // chapter to the next.
            if (s == 7) continue;
            StoryStageStar* star = markers[static_cast<size_t>(s)].star;
            star->ConnectToMe = markers[static_cast<size_t>(s + 1)].button;
            star->line = paths[static_cast<size_t>(s)];
        }
    }
    return cards;
}

GameObject* BuildStoryPage(World& world, Camera* camera, const std::array<glm::vec3, 3>& stations) {
    GameObject* canvas = MakeCanvas(world, "StoryCanvas", 5);
    MakeLabel(world, canvas, "StoryTitle", At(kTop, kTop, {0, 24}, {600, 70}), "STORY",
              {.size = type::kHeading, .colour = kWhite, .bold = true, .outline = kOutline});
    MakeLabel(world, canvas, "StoryHint", At(kTop, kTop, {0, 88}, {700, 36}),
              "Drag to change the chapter",
              {.size = type::kCaption, .colour = kWhite, .outline = kOutline});
    // The station's chapter is the menu's difficulty; the pre-game stand then starts the stage.
    const StageChoice play = [&world](int difficulty, int stage) {
        // Both objects are looked up at tap time, as the StoryStage is only added by
        // BuildStageCards further down. If either is missing the tap does nothing, and no
        // preference has been written by then.
        StoryStage* page = world.FindObjectOfType<StoryStage>();
        PreGameChoice* stand = PreGameChoice::instance(world);
        if (!page || !stand) return;
        Prefs& prefs = world.prefs();
        // The mode and difficulty are stored first, so they are already in place when the stage is
        // selected and the stand opens.
        WriteRoundMode(prefs, RoundMode::Story);
        prefs.SetInt(keys::kDifficulty, difficulty);
        page->SelectLevel(stage);
        stand->Open();
    };
    const std::array<GameObject*, 3> cards = BuildStageCards(world, canvas, {0, -20}, play);
    for (int d = 0; d < 3; ++d) {
        const std::string name = kChapterLooks[static_cast<size_t>(d)].name;
        // The card's shadow is a separate object found by name, so it gets its own follower with
        // the same point; otherwise it would stay behind when the card moves. A card without a
        // shadow is skipped.
        for (GameObject* pinned :
             {cards[static_cast<size_t>(d)], canvas->Find(name + "PageShadow")}) {
            if (!pinned) continue;
            auto* follower = pinned->AddComponent<WorldPointFollower>();
            follower->camera = camera;
            follower->point = stations[static_cast<size_t>(d)];
        }
    }
    MakeButton(world, canvas, "StoryBackButton", At(kTopLeft, {40, 28}, {200, 64}), "BACK",
               {.colour = kBlue}, [&world] {
                   if (MovingCamera* rig = MovingCamera::instance(world))
                       rig->MoveCameraToGamemode();
               });
    // The canvas starts hidden; whoever receives it has to activate it.
    canvas->SetActive(false);
    return canvas;
}

}  // namespace calcora
