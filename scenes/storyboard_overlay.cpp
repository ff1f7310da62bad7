#include "scenes/storyboard_overlay.h"

#include <array>
#include <string>

#include "platform/camera.h"
#include "platform/ui/page_stack.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/storyboard_pictures.h"
#include "scenes/ui_kit.h"
#include "story/storyboard_script.h"

namespace calcora {

namespace {

using namespace palette;

// The story's texts shrink as far as the engine lets them: a long line of dialogue or a page
// of the tutorial has to fit its box.
TextStyle StoryText(int size, TextAnchor align, bool bold, glm::vec4 colour = kInk) {
    return {
        .size = size, .colour = colour, .bold = bold, .align = align, .minSize = type::kSmallest};
}

}  // namespace

StoryboardScript* BuildStoryboard(World& world) {
    Resources& resources = world.resources();
    resources.RegisterSprite("Portraits/Pebble",
                             Sprite{"Portraits/Pebble", {0.55f, 0.75f, 1.0f, 1}});
    resources.RegisterSprite("Portraits/Calcora",
                             Sprite{"Portraits/Calcora", {1.0f, 0.78f, 0.35f, 1}});
    resources.RegisterSprite("Portraits/Girl", Sprite{"Portraits/Girl", {1.0f, 0.6f, 0.75f, 1}});
    resources.RegisterSprite("Portraits/Boy", Sprite{"Portraits/Boy", {0.5f, 0.8f, 0.6f, 1}});

    GameObject* canvas = MakeCanvas(world, "StoryCanvas", 20);

    // While the story talks the round waits: a light dim sets the board back a little, and
    // the words sit on a band along the bottom, over the controls that are not in use yet.
    GameObject* overlay =
        MakePanel(world, canvas, "StoryboardParent", Fill(), {WithAlpha(kDim, 0.22f)});
    // A button with no face: it only keeps the taps from the board, and a press shows nothing.
    overlay->AddComponent<Button>();

    // The count-down stands in the upper third, under the question bar: the camera keeps the
    // character in the middle, and the player looks there to be ready.
    TextStyle ready = StoryText(120, TextAnchor::MiddleCenter, true, kWhite);
    ready.outline = WithAlpha(kGlass, 0.9f);
    Text* countdown =
        MakeLabel(world, overlay, "ReadyGo", Centred({0, -190}, {700, 140}), "READY", ready);

    GameObject* box = MakePanel(world, overlay, "DialogueBox",
                                Place{{0, 1}, {1, 1}, anchor::kCentre, {0, -100}, {0, 200}},
                                {WithAlpha(kNight, 0.97f)});
    MakePanel(world, box, "DialogueEdge", Place{{0, 0}, {1, 0}, anchor::kCentre, {0, 2}, {0, 4}},
              {kAmber});
    // The words run between the two portraits (whose inner edges stand 206 units in from the
    // window's sides), as wide as the window leaves them.
    GameObject* words =
        MakeElement(world, box, "DialogueWords",
                    Place{{0, 0.5f}, {1, 0.5f}, anchor::kCentre, {0, 0}, {-440, 200}});
    Text* speaker =
        MakeLabel(world, words, "TextType", Around(anchor::kTopLeft, {160, 36}, {320, 40}), "",
                  StoryText(28, TextAnchor::MiddleLeft, true, kAmber));
    TextStyle spoken = StoryText(type::kLabel, TextAnchor::UpperLeft, false, kWhite);
    spoken.minSize = 18;
    Text* line = MakeLabel(world, words, "TextArea",
                           Place{{0, 0}, {1, 1}, anchor::kCentre, {0, 22}, {-20, -88}}, "", spoken);
    MakeLabel(world, words, "TapToContinue", Around(anchor::kBottomRight, {-110, -20}, {220, 28}),
              "TAP TO CONTINUE  \u25B8",
              StoryText(type::kCaption, TextAnchor::MiddleRight, true, WithAlpha(kWhite, 0.55f)));
    box->SetActive(false);

    // The speakers' portraits stand on the band's top edge at either end: a medallion in the
    // speaker's colour (from the portrait sprite) with the speaker's own drawn face.
    std::array<Ref<GameObject>, 2> portraits;
    for (int side = 0; side < 2; ++side) {
        const glm::vec2 corner = side == 0 ? anchor::kBottomLeft : anchor::kBottomRight;
        const glm::vec2 at = side == 0 ? glm::vec2(118, -168) : glm::vec2(-118, -168);
        const glm::vec2 size{176, 176};
        GameObject* portrait =
            MakePanel(world, overlay, "Portrait", Around(corner, at, size), {kWhite, Round(size)});
        AddPortraitFaces(world, portrait);
        portrait->SetActive(false);
        portraits[static_cast<size_t>(side)] = portrait;
    }

    // Only the open page shows its card; the container itself stays clear.
    GameObject* tutorial = MakeElement(world, overlay, "Tutorial", Centred({0, 10}, {920, 540}));
    tutorial->AddComponent<PageStack>();
    std::vector<Ref<GameObject>> pages;
    for (int i = 0; i < 8; ++i) {
        GameObject* page = MakePanel(world, tutorial, "Page" + std::to_string(i + 1), Fill(),
                                     {WithAlpha(kCream, 0.96f), radius::kSheet});
        MakeLabel(world, page, "Title", Around(anchor::kTop, {0, 60}, {820, 70}), "",
                  StoryText(type::kTitle, TextAnchor::MiddleCenter, true, kDeepBlue));
        // The words above, a picture of what they explain below.
        MakeLabel(world, page, "Body", Centred({0, -95}, {820, 150}), "",
                  StoryText(type::kLabel, TextAnchor::UpperLeft, false));
        AddTutorialPicture(world, page, i);
        MakeLabel(world, page, "Page", Around(anchor::kBottomRight, {-90, -40}, {140, 40}), "",
                  StoryText(24, TextAnchor::MiddleRight, false, kPaleInk));
        page->SetActive(false);
        pages.emplace_back(page);
    }

    GameObject* darken = MakePanel(world, canvas, "Darken", Fill(), {kBlack});

    auto* story = world.CreateObject("Storyboard")->AddComponent<StoryboardScript>();
    story->ReadyGo = countdown;
    story->StoryboardParent = overlay;
    story->DialogueBox = box;
    story->CharPos = portraits;
    story->TutorialGo = pages;
    story->Girl = resources.LoadSprite("Portraits/Girl");
    story->Boy = resources.LoadSprite("Portraits/Boy");
    story->Characters = {story->Girl};
    story->TextArea = line;
    story->TextType = speaker;
    story->Darken = darken;
    if (Camera* camera = Camera::main(world)) story->cam = camera->GetComponent<CameraFollow>();
    return story;
}

}  // namespace calcora
