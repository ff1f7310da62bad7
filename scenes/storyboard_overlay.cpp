#include "scenes/storyboard_overlay.h"

#include <array>
#include <string>

#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "story/storyboard_script.h"

namespace calcora {

namespace {

const glm::vec4 kInk{0.15f, 0.17f, 0.24f, 1.0f};
const glm::vec4 kPaper{1.0f, 0.98f, 0.94f, 0.96f};
const glm::vec4 kBand{0.07f, 0.08f, 0.15f, 0.97f};
const glm::vec4 kAccent{1.0f, 0.66f, 0.25f, 1.0f};
const glm::vec4 kFace{0.12f, 0.12f, 0.18f, 0.9f};

GameObject* Element(World& world, const std::string& name, GameObject* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o;
}

GameObject* Stretched(World& world, const std::string& name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* Panel(GameObject* o, glm::vec4 color, float radius) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Text* Label(GameObject* o, int size, TextAnchor alignment, bool bold, glm::vec4 color = kInk) {
    auto* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->bold = bold;
    text->color = color;
    text->bestFit = true;
    return text;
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

    GameObject* canvas = Stretched(world, "StoryCanvas", nullptr);
    canvas->AddComponent<Canvas>()->sortingOrder = 20;

    // While the story talks the round waits: a light dim sets the board back a little, and
    // the words sit on a band along the bottom, over the controls that are not in use yet.
    GameObject* overlay = Stretched(world, "StoryboardParent", canvas);
    Panel(overlay, {0.03f, 0.04f, 0.09f, 0.22f}, 0);
    overlay->AddComponent<Button>();

    Text* countdown = Label(Element(world, "ReadyGo", overlay, {0.5f, 0.5f}, {0, -40}, {700, 220}),
                            150, TextAnchor::MiddleCenter, true, glm::vec4(1.0f));
    countdown->outlineColor = {0.1f, 0.12f, 0.2f, 0.9f};
    countdown->text = "READY";

    GameObject* box = Element(world, "DialogueBox", overlay, {0.5f, 1.0f}, {0, -100}, {2000, 200});
    Panel(box, kBand, 0);
    GameObject* edge = Element(world, "DialogueEdge", box, {0.5f, 0.0f}, {0, 2}, {2000, 4});
    Panel(edge, kAccent, 0);
    // The words run between the two portraits.
    GameObject* words = Element(world, "DialogueWords", box, {0.5f, 0.5f}, {0, 0}, {820, 200});
    Text* speaker = Label(Element(world, "TextType", words, {0.0f, 0.0f}, {160, 36}, {320, 40}), 28,
                          TextAnchor::MiddleLeft, true, kAccent);
    Text* line = Label(Element(world, "TextArea", words, {0.5f, 0.5f}, {0, 22}, {820, 112}), 30,
                       TextAnchor::UpperLeft, false, glm::vec4(1.0f));
    line->minSize = 18;
    Text* hint = Label(Element(world, "TapToContinue", words, {1.0f, 1.0f}, {-110, -20}, {220, 28}),
                       18, TextAnchor::MiddleRight, true, {1.0f, 1.0f, 1.0f, 0.55f});
    hint->text = "TAP TO CONTINUE  \u25B8";
    box->SetActive(false);

    // The speakers' portraits stand on the band's top edge at either end: a coloured medallion
    // with a simple face, the speaker's colour coming from the portrait sprite.
    std::array<Ref<GameObject>, 2> portraits;
    for (int side = 0; side < 2; ++side) {
        const glm::vec2 anchor = side == 0 ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 1.0f);
        const glm::vec2 at = side == 0 ? glm::vec2(118, -168) : glm::vec2(-118, -168);
        GameObject* portrait = Element(world, "Portrait", overlay, anchor, at, {176, 176});
        Panel(portrait, glm::vec4(1.0f), 88);
        for (float x : {-26.0f, 26.0f}) {
            Panel(Element(world, "PortraitEye", portrait, {0.5f, 0.5f}, {x, -8}, {18, 26}), kFace,
                  9);
        }
        Panel(Element(world, "PortraitMouth", portrait, {0.5f, 0.5f}, {0, 34}, {48, 10}), kFace, 5);
        portrait->SetActive(false);
        portraits[static_cast<size_t>(side)] = portrait;
    }

    // Only the open page shows its card; the container itself stays clear.
    GameObject* tutorial = Element(world, "Tutorial", overlay, {0.5f, 0.5f}, {0, 10}, {920, 540});
    std::vector<Ref<GameObject>> pages;
    for (int i = 0; i < 8; ++i) {
        GameObject* page = Stretched(world, "Page" + std::to_string(i + 1), tutorial);
        Panel(page, kPaper, 28);
        Label(Element(world, "Title", page, {0.5f, 0.0f}, {0, 60}, {820, 70}), 44,
              TextAnchor::MiddleCenter, true, {0.2f, 0.45f, 0.85f, 1});
        Label(Element(world, "Body", page, {0.5f, 0.5f}, {0, 20}, {820, 330}), 30,
              TextAnchor::UpperLeft, false);
        Label(Element(world, "Page", page, {1.0f, 1.0f}, {-90, -40}, {140, 40}), 24,
              TextAnchor::MiddleRight, false, {0.45f, 0.47f, 0.55f, 1});
        page->SetActive(false);
        pages.emplace_back(page);
    }

    GameObject* darken = Stretched(world, "Darken", canvas);
    Panel(darken, {0, 0, 0, 1}, 0);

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
