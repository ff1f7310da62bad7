#include "scenes/hud_content.h"

#include <algorithm>
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "hud/hud_button_script.h"
#include "hud/text_echo.h"
#include "menus/fade_away_script.h"
#include "menus/star_reward.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/virtual_stick.h"
#include "platform/world.h"
#include "scenes/joystick_handle.h"
#include "scenes/question_chip.h"

namespace calcora {

namespace {

// Colours: warm cream cards with dark ink, dark glass pills over the board, one bright colour
// per kind of button.
const glm::vec4 kInk{0.14f, 0.16f, 0.24f, 1.0f};
const glm::vec4 kSoftInk{0.38f, 0.40f, 0.50f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kOutline{0.08f, 0.09f, 0.14f, 0.85f};
const glm::vec4 kCream{1.0f, 0.98f, 0.94f, 1.0f};
const glm::vec4 kSlot{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGlass{0.11f, 0.13f, 0.21f, 0.80f};
const glm::vec4 kBarTrack{1.0f, 1.0f, 1.0f, 0.18f};
const glm::vec4 kBarFill{0.42f, 0.86f, 0.50f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.58f, 0.16f, 1.0f};
const glm::vec4 kGreen{0.25f, 0.70f, 0.40f, 1.0f};
const glm::vec4 kBlue{0.24f, 0.52f, 0.93f, 1.0f};
const glm::vec4 kPlum{0.46f, 0.40f, 0.64f, 1.0f};
const glm::vec4 kRed{0.86f, 0.30f, 0.30f, 1.0f};
const glm::vec4 kPurple{0.55f, 0.36f, 0.86f, 1.0f};
const glm::vec4 kGold{1.0f, 0.78f, 0.20f, 1.0f};
const glm::vec4 kDim{0.04f, 0.05f, 0.10f, 0.62f};

// The flash layers stay faint over the whole screen (a strong full-screen blink is hard on the
// eyes); their tick or cross in the middle carries the message.
constexpr const char* kFlashCorrectSprite = "Sprites/HUD/FlashCorrect";
constexpr const char* kFlashWrongSprite = "Sprites/HUD/FlashWrong";
constexpr const char* kFlashNextSprite = "Sprites/HUD/FlashNext";
constexpr const char* kStarEmptySprite = "Sprites/HUD/StarEmpty";
constexpr const char* kStarFullSprite = "Sprites/HUD/StarFull";

// The medal each stage of a chapter gives, as the story tells it: its metal and its name.
struct StageMedal {
    glm::vec4 face;
    glm::vec4 rim;
    const char* name;
};
constexpr std::array<StageMedal, 8> kStageMedals = {{
    {{0.93f, 0.90f, 0.82f, 1.0f}, {0.72f, 0.68f, 0.58f, 1.0f}, "PAPER MEDAL"},
    {{0.70f, 0.48f, 0.28f, 1.0f}, {0.50f, 0.32f, 0.17f, 1.0f}, "WOODEN MEDAL"},
    {{0.62f, 0.64f, 0.66f, 1.0f}, {0.42f, 0.44f, 0.47f, 1.0f}, "STONE MEDAL"},
    {{0.84f, 0.52f, 0.26f, 1.0f}, {0.62f, 0.35f, 0.15f, 1.0f}, "BRONZE MEDAL"},
    {{0.78f, 0.82f, 0.88f, 1.0f}, {0.55f, 0.60f, 0.68f, 1.0f}, "BELL MEDAL"},
    {{1.00f, 0.80f, 0.22f, 1.0f}, {0.80f, 0.58f, 0.08f, 1.0f}, "GOLD MEDAL"},
    {{0.55f, 0.90f, 1.00f, 1.0f}, {0.25f, 0.62f, 0.86f, 1.0f}, "DIAMOND MEDAL"},
    {{1.00f, 0.92f, 0.55f, 1.0f}, {0.92f, 0.55f, 0.20f, 1.0f}, "CALCORA'S MEDAL"},
}};

constexpr const char* kStoryHelp =
    "Read the question at the top, then tap a cube to walk there. Stand on the cube that shows "
    "the answer and press PICK UP.\n\n"
    "A right answer gives 100 points and 7 more seconds. A wrong one costs 100 points and slows "
    "you down for 3 seconds. Falling off the board costs 10 points.\n\n"
    "Answer the questions before the time runs out, or find the cave that leads out of the "
    "stage. The faster you are, the bigger the time bonus and the more stars you earn.";
constexpr const char* kArenaHelp =
    "Make the target number: pick up a number, an operator and a second number so that the "
    "equation at the top comes out right.\n\n"
    "Tap a cube to walk there and press PICK UP. Standing on a cube you already hold, PICK UP "
    "puts it back; UNDO puts back the last one.\n\n"
    "A right equation gives 100 points, a wrong one costs 100 and slows you down. You have "
    "three minutes; the points you make turn into Calculators.";

// Top-left placement: `position` is where the element's pivot sits from the anchor point.
RectTransform* Place(GameObject* object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

GameObject* Element(World& world, GameObject* parent, std::string name, glm::vec2 anchor,
                    glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    Place(object, anchor, pivot, position, size);
    return object;
}

// Centred in its parent, offset by `position`.
GameObject* Centred(World& world, GameObject* parent, std::string name, glm::vec2 position,
                    glm::vec2 size) {
    return Element(world, parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

GameObject* FullScreen(World& world, GameObject* parent, std::string name) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

Image* Paint(GameObject* object, glm::vec4 colour, float cornerRadius) {
    auto* image = object->AddComponent<Image>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    return image;
}

Text* Write(GameObject* object, std::string text, int fontSize, glm::vec4 colour, bool bold,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = object->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = bold;
    t->alignment = alignment;
    t->bestFit = true;
    t->minSize = fontSize < 30 ? fontSize / 2 : 30;
    return t;
}

// A text filling its parent, a few units in from the edges.
Text* Label(World& world, GameObject* parent, std::string name, std::string text, int fontSize,
            glm::vec4 colour, bool bold, TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch();
    rect->sizeDelta = {-16.0f, -8.0f};
    return Write(object, std::move(text), fontSize, colour, bold, alignment);
}

GameObject* MakeButton(World& world, GameObject* parent, std::string name, glm::vec2 anchor,
                       glm::vec2 pivot, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                       std::string label, int fontSize, std::function<void()> onClick) {
    GameObject* object = Element(world, parent, name, anchor, pivot, position, size);
    Image* face = Paint(object, colour, std::min(size.x, size.y) * 0.5f);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = face;
    button->onClick.AddListener(std::move(onClick));
    Text* text = Label(world, object, name + "Label", std::move(label), fontSize, kWhite, true);
    text->outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f);
    text->wrap = false;
    return object;
}

std::shared_ptr<Sprite> HudSprite(World& world, const char* path, glm::vec4 tint) {
    if (auto sprite = world.resources().LoadSprite(path)) return sprite;
    world.resources().RegisterSprite(path, Sprite{path, tint, {64.0f, 64.0f}});
    return world.resources().LoadSprite(path);
}

// Calls an operation of the round's state machine from a button, logging when there is none.
std::function<void()> OnGame(World& world, void (GameManager::*operation)()) {
    return [&world, operation] {
        if (GameManager* game = GameManager::instance(world)) {
            (game->*operation)();
        } else {
            world.log().Error("HUD: no GameManager in the scene");
        }
    };
}

std::function<void()> OnHud(HUDButtonScript* hud, void (HUDButtonScript::*operation)()) {
    Ref<HUDButtonScript> ref(hud);
    return [ref, operation] {
        if (HUDButtonScript* h = ref.get()) (h->*operation)();
    };
}

std::function<void()> LeaveRound(World& world) {
    return [&world] { world.log().Info("PauseMenu not present: skipped leaving the round"); };
}

void BuildTimeAndScore(World& world, GameObject* canvas, HudContent& out) {
    const glm::vec2 topLeft{0.0f, 0.0f};
    GameObject* timer = Element(world, canvas, "TimerPill", topLeft, topLeft, {16, 16}, {260, 76});
    Paint(timer, kGlass, 22.0f);
    GameObject* time = Element(world, timer, "TimeLeft", topLeft, topLeft, {18, 4}, {224, 46});
    time->SetTag("TimeLeft");
    out.timeLeft = Write(time, "0:00", 36, kWhite, true, TextAnchor::MiddleLeft);

    GameObject* track =
        Element(world, timer, "TimeBarTrack", topLeft, topLeft, {18, 54}, {224, 12});
    Paint(track, kBarTrack, 6.0f);
    GameObject* bar = Element(world, timer, "TimeBar", topLeft, topLeft, {18, 54}, {224, 12});
    out.timeBar = Paint(bar, kBarFill, 6.0f);
    out.timeBar->type = Image::Type::Filled;
    out.timeBar->fillMethod = Image::FillMethod::Horizontal;
    out.timeBar->raycastTarget = false;
    // The timer slides this clear strip along as the time runs down; only the bar shows.
    GameObject* strip = Centred(world, bar, "TimeBarBackground", {0, 0}, {5000, 12});
    Paint(strip, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 0.0f)->raycastTarget = false;
    out.timeBarBackground = strip->GetComponent<RectTransform>();

    GameObject* pill = Element(world, canvas, "ScorePill", topLeft, topLeft, {16, 100}, {260, 60});
    Paint(pill, kGlass, 22.0f);
    Write(Element(world, pill, "ScoreLabel", topLeft, topLeft, {18, 0}, {100, 60}), "SCORE", 20,
          glm::vec4(1.0f, 1.0f, 1.0f, 0.75f), true, TextAnchor::MiddleLeft);
    GameObject* score = Element(world, pill, "Score", topLeft, topLeft, {104, 2}, {140, 56});
    score->SetTag("Score");
    out.score = Write(score, "0", 36, kWhite, true, TextAnchor::MiddleRight);

    GameObject* best = Element(world, canvas, "BestLine", topLeft, topLeft, {16, 164}, {260, 30});
    Paint(best, glm::vec4(kGlass.r, kGlass.g, kGlass.b, 0.55f), 15.0f);
    // The high-score manager names this line "Stage: " in a stage and "Player 2: " in the
    // arena, while the number beside it is the stage's best score (or, in the arena, the best
    // round, then the other player's score in a match). The line's own caption says what the
    // number is; the manager's name stays in the scene, unshown.
    GameObject* tag = Element(world, best, "GMTag", topLeft, topLeft, {18, 0}, {120, 30});
    out.gmTag = Write(tag, "", 20, kWhite, false, TextAnchor::MiddleLeft);
    tag->SetActive(false);
    const int32_t mode = world.prefs().GetInt(keys::kMode);
    const char* caption = mode == 2 ? "PLAYER 2" : mode == 3 ? "BEST RUN" : "STAGE BEST";
    Write(Element(world, best, "BestCaption", topLeft, topLeft, {18, 0}, {140, 30}), caption, 18,
          glm::vec4(1.0f, 1.0f, 1.0f, 0.75f), true, TextAnchor::MiddleLeft);
    out.highscore = Write(Element(world, best, "Highscore", topLeft, topLeft, {158, 0}, {86, 30}),
                          "", 20, kGold, true, TextAnchor::MiddleRight);
    // A time-attack run's best is not shown by the manager; it is the kept "Highscore".
    if (mode == 3) out.highscore->text = std::to_string(world.prefs().GetInt(keys::kHighscore));
}

void BuildAnswerSlots(World& world, GameObject* canvas, bool arena, HudContent& out) {
    const glm::vec2 bottom{0.5f, 1.0f};
    const glm::vec2 size = arena ? glm::vec2{520, 104} : glm::vec2{300, 104};
    GameObject* bar = Element(world, canvas, "AnswerBar", bottom, bottom, {0, -18}, size);
    Paint(bar, kCream, 26.0f)->raycastTarget = false;
    Write(Element(world, bar, "AnswerCaption", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 6}, {size.x, 24}),
          arena ? "YOUR EQUATION" : "YOUR ANSWER", 18, kSoftInk, true);
    auto slot = [&world, bar](std::string name, float x, float width) {
        GameObject* box =
            Element(world, bar, name + "Slot", {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -10}, {width, 62});
        Paint(box, kSlot, 14.0f)->raycastTarget = false;
        return Label(world, box, std::move(name), "", 44, kInk, true);
    };
    if (arena) {
        out.answer = slot("Answer", -165, 170);
        out.symbol = slot("SymbolAnswer", 0, 110);
        out.answer2 = slot("Answer2", 165, 170);
    } else {
        out.answer = slot("Answer", 0, 260);
    }
}

void BuildQuestion(World& world, GameObject* canvas, HUDButtonScript* hud, HudContent& out) {
    const glm::vec2 top{0.5f, 0.0f};
    const glm::vec2 centre{0.5f, 0.5f};
    // The panel hangs below the bar it shrinks into, clear of the pills at the sides. The
    // question gets most of it: three lines of the longest question at the smallest size.
    GameObject* panel = Element(world, canvas, "QuestionPanel", top, centre, {0, 188}, {720, 176});
    Image* face = Paint(panel, kCream, 28.0f);
    auto* close = panel->AddComponent<Button>();
    close->targetGraphic = face;
    close->onClick.AddListener(OnHud(hud, &HUDButtonScript::TapClose));
    Write(Element(world, panel, "QuestionCaption", top, {0.5f, 0.0f}, {0, 8}, {680, 22}),
          "QUESTION", 18, kOrange, true);
    out.question = Write(Element(world, panel, "Question", centre, centre, {0, 2}, {680, 118}), "",
                         40, kInk, true);
    out.question->minSize = 30;
    Write(Element(world, panel, "TapHint", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -6}, {600, 20}),
          "Tap to close", 15, kSoftInk, false);

    // The bar repeats the question and brings the panel back; made after the panel, it lies
    // over the shrunken panel and takes the taps there. It spans the room between the pills
    // and the round buttons, and its text shrinks to fit two or three lines.
    GameObject* chip = Element(world, canvas, "QuestionChip", top, centre, {0, 54}, {700, 76});
    Image* chipFace = Paint(chip, kCream, 26.0f);
    auto* chipButton = chip->AddComponent<Button>();
    chipButton->targetGraphic = chipFace;
    chipButton->onClick.AddListener(OnHud(hud, &HUDButtonScript::ManualFade));
    Text* echo = Label(world, chip, "QuestionEcho", "", 26, kInk, true);
    echo->minSize = 15;
    echo->gameObject().GetComponent<RectTransform>()->sizeDelta = {-40.0f, -8.0f};
    echo->gameObject().AddComponent<TextEcho>()->source = out.question;
    chip->AddComponent<CanvasGroup>();
    chip->AddComponent<QuestionChip>()->panel = panel;

    hud->goQuestion = panel;
    hud->EndPosition = glm::vec3(0.0f, 54.0f, 0.0f);
}

void BuildButtons(World& world, GameObject* canvas, HUDButtonScript* hud, bool arena) {
    const glm::vec2 topRight{1.0f, 0.0f};
    const glm::vec2 bottomRight{1.0f, 1.0f};
    MakeButton(world, canvas, "PauseButton", topRight, topRight, {-16, 16}, {84, 84}, kGlass, "❚❚",
               34, OnHud(hud, &HUDButtonScript::PauseButton));
    MakeButton(world, canvas, "HelpButton", topRight, topRight, {-112, 16}, {84, 84}, kGlass, "?",
               44, OnHud(hud, &HUDButtonScript::SetTutorialToTrue));
    MakeButton(world, canvas, "PickDropButton", bottomRight, bottomRight, {-28, -28}, {220, 220},
               kOrange, "PICK UP", 38, OnHud(hud, &HUDButtonScript::PickDrop));
    // The stick is for the joystick scheme alone: with taps on cubes it would only cover the
    // board. It sits right of the power-up column, clear of the answer slots.
    const glm::vec2 bottomLeft{0.0f, 1.0f};
    GameObject* stick =
        Element(world, canvas, "Joystick", bottomLeft, bottomLeft, {150, -24}, {200, 200});
    Paint(stick, glm::vec4(kGlass.r, kGlass.g, kGlass.b, 0.45f), 100.0f);
    auto* joystick = stick->AddComponent<VirtualStick>();
    GameObject* ring = Centred(world, stick, "JoystickRing", {0, 0}, {120, 120});
    Paint(ring, glm::vec4(1.0f, 1.0f, 1.0f, 0.12f), 60.0f)->raycastTarget = false;
    GameObject* knob = Centred(world, stick, "JoystickKnob", {0, 0}, {84, 84});
    Paint(knob, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), 42.0f)->raycastTarget = false;
    knob->AddComponent<JoystickHandle>()->stick = joystick;
    stick->SetActive(world.prefs().GetInt(keys::kJoypad) == 1);

    if (arena) {
        // Above the pick/drop button, in reach of the same thumb.
        MakeButton(world, canvas, "DropButton", bottomRight, bottomRight, {-58, -268}, {160, 84},
                   kBlue, "UNDO", 30, OnHud(hud, &HUDButtonScript::Drop));
    }
}

GameObject* BuildFlash(World& world, GameObject* canvas, std::string name, const char* sprite,
                       glm::vec4 tint, std::string mark, int markSize) {
    GameObject* panel = FullScreen(world, canvas, name);
    Image* image = Paint(panel, kWhite, 0.0f);
    image->sprite = HudSprite(world, sprite, tint);
    image->raycastTarget = false;
    GameObject* badge = Centred(world, panel, name + "Mark", {0, -20}, {600, 300});
    Text* text = Write(badge, std::move(mark), markSize, kWhite, true);
    text->outlineColor = kOutline;
    panel->SetActive(false);
    return panel;
}

GameObject* BuildOverlay(World& world, GameObject* canvas, std::string name) {
    GameObject* overlay = FullScreen(world, canvas, std::move(name));
    Paint(overlay, kDim, 0.0f);  // takes the taps meant for the board behind it
    overlay->SetActive(false);
    return overlay;
}

void BuildHelp(World& world, GameObject* canvas, HUDButtonScript* hud, bool arena) {
    GameObject* help = BuildOverlay(world, canvas, "Help");
    GameObject* card = Centred(world, help, "HelpCard", {0, 0}, {920, 580});
    Paint(card, kCream, 32.0f);
    Write(Element(world, card, "HelpTitle", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {800, 60}),
          "HOW TO PLAY", 44, kOrange, true);
    Write(Element(world, card, "HelpText", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 96}, {820, 340}),
          arena ? kArenaHelp : kStoryHelp, 26, kInk, false, TextAnchor::UpperLeft);
    MakeButton(world, card, "HelpClose", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -28}, {260, 80}, kGreen,
               "GOT IT", 32, OnHud(hud, &HUDButtonScript::SetTutorialToFalse));
    hud->HelpGO = help;
}

void BuildPause(World& world, GameObject* canvas, HUDButtonScript* hud) {
    GameObject* darken = BuildOverlay(world, canvas, "Darken");
    Text* title = Write(Centred(world, darken, "PausedTitle", {0, -90}, {600, 100}), "PAUSED", 72,
                        kWhite, true);
    title->outlineColor = kOutline;
    MakeButton(world, darken, "ResumeButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {300, 92},
               kGreen, "RESUME", 38, OnHud(hud, &HUDButtonScript::PauseButton));
    hud->Darken = darken;
}

// The outcome card: 760 × 600 in the middle of the screen (y 60 to 660), a coloured banner on
// top, the result in the middle, the reward pop-up on the card's lower part and a row of
// buttons along its bottom.
constexpr glm::vec2 kCardSize{760.0f, 600.0f};
// Where the reward pop-up sits, from the screen's centre: on the card, above its buttons.
constexpr glm::vec2 kRewardAt{0.0f, 92.0f};

// A reward pop-up: the pop-up, its card (first child) and the message (the card's first child).
// It is a child of the dimmer, not of the zooming card, and lies on the card's lower part.
GameObject* BuildReward(World& world, GameObject* parent, std::string name, glm::vec4 colour,
                        HUDButtonScript* hud, void (HUDButtonScript::*close)()) {
    GameObject* reward = Centred(world, parent, name, kRewardAt, {460, 84});
    GameObject* card = FullScreen(world, reward, name + "Card");
    Paint(card, colour, 28.0f);
    Text* message = Write(
        Element(world, card, name + "Message", {0.0f, 0.5f}, {0.0f, 0.5f}, {28, 0}, {300, 70}), "",
        34, kWhite, true, TextAnchor::MiddleLeft);
    message->outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f);
    MakeButton(world, card, name + "Close", {1.0f, 0.5f}, {1.0f, 0.5f}, {-14, 0}, {104, 60},
               glm::vec4(1.0f, 1.0f, 1.0f, 0.28f), "OK", 26, OnHud(hud, close));
    reward->SetActive(false);
    return reward;
}

// The dimmed screen, its zooming card with a coloured banner, and the card's row of buttons.
struct OutcomeScreen {
    GameObject* parent = nullptr;
    GameObject* panel = nullptr;
};

OutcomeScreen BuildScreen(World& world, GameObject* canvas, const std::string& name,
                          glm::vec4 banner, std::string title) {
    OutcomeScreen screen;
    screen.parent = BuildOverlay(world, canvas, name);
    // A soft drop shadow under the card lifts it off the dimmed round.
    GameObject* shadow = Centred(world, screen.parent, name + "Shadow", {0, 10}, kCardSize);
    Paint(shadow, glm::vec4(0.0f, 0.0f, 0.0f, 0.25f), 38.0f)->raycastTarget = false;
    screen.panel = Centred(world, screen.parent, name + "Panel", {0, 0}, kCardSize);
    Paint(screen.panel, kCream, 36.0f);
    GameObject* band = Element(world, screen.panel, name + "Banner", {0.5f, 0.0f}, {0.5f, 0.0f},
                               {0, 0}, {kCardSize.x, 100});
    Paint(band, banner, 36.0f);
    // Squares off the banner's lower corners where it meets the card.
    GameObject* seam = Element(world, band, name + "BannerSeam", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0},
                               {kCardSize.x, 36});
    Paint(seam, banner, 0.0f)->raycastTarget = false;
    Text* heading = Label(world, band, name + "Title", std::move(title), 52, kWhite, true);
    heading->outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f);
    return screen;
}

Text* ScreenLine(World& world, GameObject* panel, std::string name, float y, int fontSize,
                 glm::vec4 colour, bool bold) {
    return Write(Element(world, panel, std::move(name), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, y},
                         {680, static_cast<float>(fontSize) + 18.0f}),
                 "", fontSize, colour, bold);
}

// A thin rule that sets the result apart from the buttons.
void Rule(World& world, GameObject* panel, const std::string& name, float y) {
    Paint(Element(world, panel, name, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, y}, {600, 2}),
          glm::vec4(kSoftInk.r, kSoftInk.g, kSoftInk.b, 0.25f), 0.0f)
        ->raycastTarget = false;
}

struct ScreenButton {
    std::string name;
    std::string label;
    glm::vec4 colour;
    std::function<void()> onClick;
};

std::vector<GameObject*> ScreenButtons(World& world, GameObject* panel,
                                       std::vector<ScreenButton> buttons) {
    std::vector<GameObject*> made;
    const float width = 214.0f;
    const float gap = 22.0f;
    const float total =
        static_cast<float>(buttons.size()) * width + static_cast<float>(buttons.size() - 1) * gap;
    float x = -total * 0.5f + width * 0.5f;
    for (ScreenButton& b : buttons) {
        made.push_back(MakeButton(world, panel, b.name, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -30},
                                  {width, 80}, b.colour, b.label, 30, std::move(b.onClick)));
        x += width + gap;
    }
    return made;
}

GameObject* Badge(World& world, GameObject* parent, std::string name, glm::vec2 position,
                  float size, glm::vec4 colour, std::string mark, int fontSize) {
    GameObject* badge =
        Element(world, parent, name, {0.5f, 0.0f}, {0.5f, 0.5f}, position, {size, size});
    Paint(badge, colour, size * 0.5f);
    Text* text = Label(world, badge, name + "Mark", std::move(mark), fontSize, kWhite, true);
    text->outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.3f);
    return badge;
}

void BuildStageClear(World& world, GameObject* canvas, HUDButtonScript* hud, HudContent& out) {
    OutcomeScreen screen = BuildScreen(world, canvas, "StageClear", kGreen, "STAGE CLEAR!");
    GameObject* stars =
        Element(world, screen.panel, "Stars", {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 168}, {360, 110});
    auto* reward = stars->AddComponent<StarReward>();
    reward->stars = {HudSprite(world, kStarEmptySprite, glm::vec4(0.62f, 0.62f, 0.70f, 0.45f)),
                     HudSprite(world, kStarFullSprite, kGold)};
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and larger, as on a podium.
        const bool middle = i == 1;
        GameObject* star = Badge(world, stars, "Star" + std::to_string(i + 1),
                                 {static_cast<float>(i - 1) * 118.0f, middle ? 48.0f : 60.0f},
                                 middle ? 104 : 88, kWhite, "★", middle ? 66 : 56);
        Image* slot = star->GetComponent<Image>();
        slot->sprite = reward->stars[0];
        reward->starslots.emplace_back(slot);
    }
    hud->SCscore = ScreenLine(world, screen.panel, "SCscore", 228, 46, kInk, true);
    hud->SCTime = ScreenLine(world, screen.panel, "SCTime", 294, 28, kSoftInk, true);
    Rule(world, screen.panel, "StageClearRule", 478);
    std::vector<GameObject*> buttons = ScreenButtons(
        world, screen.panel,
        {{"StageClearMenu", "MENU", kPlum, LeaveRound(world)},
         {"StageClearRetry", "RETRY", kBlue, OnGame(world, &GameManager::StateRetry)},
         {"StageClearNext", "NEXT", kGreen, OnGame(world, &GameManager::StateNextLevel)}});
    out.nextButton = buttons.back();
    hud->StageClearParentGO = screen.parent;
    hud->StageClearGO = screen.panel;
    hud->RewardGO2 = BuildReward(world, screen.parent, "ExpReward", kPurple, hud,
                                 &HUDButtonScript::CloseReward2);
}

// A medal: a rim, its face and the stage's number, with the medal's name under it.
void BuildMedal(World& world, GameObject* medals, int stage) {
    const StageMedal& look = kStageMedals[static_cast<size_t>(stage)];
    const std::string number = std::to_string(stage + 1);
    GameObject* medal = Badge(world, medals, "Medal" + number, {0, 66}, 132, look.rim, number, 56);
    // The badge's first child is its number; the face goes under it.
    GameObject* face = Centred(world, medal, "Medal" + number + "Face", {0, 0}, {108, 108});
    Paint(face, look.face, 54.0f)->raycastTarget = false;
    face->SetAsFirstSibling();
    RectTransform* digits = medal->children()[1]->GetComponent<RectTransform>();
    digits->anchoredPosition = {0, -10};
    Text* caption = Write(Element(world, medal, "Medal" + number + "Caption", {0.5f, 1.0f},
                                  {0.5f, 1.0f}, {0, -22}, {100, 24}),
                          "STAGE", 17, kWhite, true);
    caption->outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f);
    Write(Element(world, medal, "Medal" + number + "Name", {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 10},
                  {420, 30}),
          look.name, 22, kSoftInk, true);
    medal->SetActive(false);
}

void BuildStageFailed(World& world, GameObject* canvas, HUDButtonScript* hud) {
    OutcomeScreen screen = BuildScreen(world, canvas, "StageFailed", kRed, "STAGE FAILED");
    GameObject* medals =
        Element(world, screen.panel, "Medals", {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 184}, {140, 132});
    for (int stage = 0; stage < static_cast<int>(kStageMedals.size()); ++stage) {
        BuildMedal(world, medals, stage);
    }
    hud->SCscore2 = ScreenLine(world, screen.panel, "SCscore2", 300, 46, kInk, true);
    hud->SCTime2 = ScreenLine(world, screen.panel, "SCTime2", 366, 28, kSoftInk, true);
    Rule(world, screen.panel, "StageFailedRule", 478);
    ScreenButtons(
        world, screen.panel,
        {{"StageFailedMenu", "MENU", kPlum, LeaveRound(world)},
         {"StageFailedRetry", "TRY AGAIN", kBlue, OnGame(world, &GameManager::StateRetry)}});
    hud->StageFailedParentGO = screen.parent;
    hud->StageFailedGO = screen.panel;
    hud->goMedal2 = medals;
}

void BuildClearEndless(World& world, GameObject* canvas, HUDButtonScript* hud) {
    OutcomeScreen screen = BuildScreen(world, canvas, "ClearEndless", kOrange, "TIME'S UP!");
    GameObject* trophy = Badge(world, screen.panel, "Trophy", {0, 172}, 116, kGold, "★", 66);
    trophy->GetComponent<Image>()->color = kGold;
    hud->Player1Text = ScreenLine(world, screen.panel, "Player1Text", 244, 38, kInk, true);
    hud->Player2Text = ScreenLine(world, screen.panel, "Player2Text", 300, 34, kSoftInk, true);
    Rule(world, screen.panel, "ClearEndlessRule", 478);
    ScreenButtons(
        world, screen.panel,
        {{"ClearEndlessMenu", "MENU", kPlum, LeaveRound(world)},
         {"ClearEndlessRetry", "PLAY AGAIN", kBlue, OnGame(world, &GameManager::StateRetry)}});
    hud->ClearEndlessParentGO = screen.parent;
    hud->ClearEndlessGO = screen.panel;
    hud->RewardGO =
        BuildReward(world, screen.parent, "CoinReward", kGold, hud, &HUDButtonScript::CloseReward);
}

}  // namespace

HudContent BuildHud(World& world, bool arena) {
    HudContent out;
    GameObject* canvas = world.CreateObject("HUD");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>()->referenceResolution = {1280.0f, 720.0f};
    HUDButtonScript* hud = canvas->AddComponent<HUDButtonScript>();
    out.canvas = canvas;
    out.hud = hud;

    // Later children draw over earlier ones: the play controls first, the overlays last.
    BuildTimeAndScore(world, canvas, out);
    BuildAnswerSlots(world, canvas, arena, out);
    BuildQuestion(world, canvas, hud, out);
    BuildButtons(world, canvas, hud, arena);

    GameObject* spawnText = Centred(world, canvas, "SpawnText", {0, -60}, {900, 80});
    Write(spawnText, "", 44, kInk, true)->outlineColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);
    spawnText->AddComponent<FadeAwayScript>();
    spawnText->SetActive(false);
    hud->goSpawnText = spawnText;

    hud->CorrectPanel = BuildFlash(world, canvas, "CorrectPanel", kFlashCorrectSprite,
                                   glm::vec4(0.35f, 0.90f, 0.50f, 0.22f), "✓", 260);
    hud->WrongPanel = BuildFlash(world, canvas, "WrongPanel", kFlashWrongSprite,
                                 glm::vec4(0.95f, 0.40f, 0.40f, 0.20f), "✗", 260);
    hud->NextPanel = BuildFlash(world, canvas, "NextPanel", kFlashNextSprite,
                                glm::vec4(0.40f, 0.65f, 1.00f, 0.20f), "NEW QUESTION", 72);

    BuildHelp(world, canvas, hud, arena);
    BuildPause(world, canvas, hud);
    BuildStageClear(world, canvas, hud, out);
    BuildStageFailed(world, canvas, hud);
    BuildClearEndless(world, canvas, hud);
    return out;
}

}  // namespace calcora
