#include "scenes/hud_content.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "hud/card_fit.h"
#include "hud/hud_button_script.h"
#include "hud/question_chip.h"
#include "hud/round_hotkeys.h"
#include "hud/round_place.h"
#include "hud/text_echo.h"
#include "menus/fade_away_script.h"
#include "menus/pause_menu.h"
#include "menus/star_reward.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/virtual_stick.h"
#include "platform/world.h"
#include "player/camera_controller.h"
#include "player/joystick_handle.h"
#include "scenes/pause_panel.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace palette;
using namespace anchor;

// The flash layers stay faint over the whole screen (a strong full-screen blink is hard on the
// eyes); their tick or cross in the middle carries the message.
constexpr const char* kFlashCorrectSprite = "Sprites/HUD/FlashCorrect";
constexpr const char* kFlashWrongSprite = "Sprites/HUD/FlashWrong";
constexpr const char* kFlashNextSprite = "Sprites/HUD/FlashNext";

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

// Calls an operation of the round's state machine from a button, logging when there is none.
std::function<void()> OnGame(World& world, void (GameManager::*operation)()) {
    return [&world, operation] {
        if (GameManager* game = GameManager::instance(world)) {
            (game->*operation)();
        } else {
            LogSkippedStep(world, "GameManager", "the round button");
        }
    };
}

std::function<void()> OnHud(HUDButtonScript* hud, void (HUDButtonScript::*operation)()) {
    Ref<HUDButtonScript> ref(hud);
    return [ref, operation] {
        if (HUDButtonScript* h = ref.get()) (h->*operation)();
    };
}

// Back to the hub through the pause menu, which knows how a round is left.
std::function<void()> LeaveRound(World& world) {
    return [&world] {
        if (PauseMenu* pause =
                PartOrSkip(world, PauseMenu::instance(world), "PauseMenu", "leaving the round")) {
            pause->LoadScene(kHubScene.buildIndex);
        }
    };
}

// The pills over the board only show: a tap on one reaches the cube behind it.
void BuildTimeAndScore(World& world, GameObject* canvas, HudContent& out) {
    const glm::vec4 caption = WithAlpha(kWhite, 0.75f);
    GameObject* timer = MakePanel(world, canvas, "TimerPill", At(kTopLeft, {16, 16}, {260, 76}),
                                  {kGlass, radius::kPill, false});
    out.timeLeft = MakeLabel(
        world, timer, "TimeLeft", At(kTopLeft, {18, 4}, {224, 46}), "0:00",
        {.size = type::kNumber, .colour = kWhite, .bold = true, .align = TextAnchor::MiddleLeft});
    out.timeLeft->gameObject().SetTag("TimeLeft");
    out.timeBar = MakeBar(world, timer, "TimeBar", At(kTopLeft, {18, 54}, {224, 12}), {});
    // The timer slides this clear strip along as the time runs down; only the bar shows.
    GameObject* strip =
        MakePanel(world, &out.timeBar->gameObject(), "TimeBarBackground",
                  Centred({0, 0}, {5000, 12}), {WithAlpha(kWhite, 0.0f), 0.0f, false});
    out.timeBarBackground = strip->GetComponent<RectTransform>();

    GameObject* pill = MakePanel(world, canvas, "ScorePill", At(kTopLeft, {16, 100}, {260, 60}),
                                 {kGlass, radius::kPill, false});
    MakeLabel(
        world, pill, "ScoreLabel", At(kTopLeft, {18, 0}, {100, 60}), "SCORE",
        {.size = type::kSmall, .colour = caption, .bold = true, .align = TextAnchor::MiddleLeft});
    out.score = MakeLabel(
        world, pill, "Score", At(kTopLeft, {104, 2}, {140, 56}), "0",
        {.size = type::kNumber, .colour = kWhite, .bold = true, .align = TextAnchor::MiddleRight});
    out.score->gameObject().SetTag("Score");

    const glm::vec2 bestSize{260, 30};
    GameObject* best = MakePanel(world, canvas, "BestLine", At(kTopLeft, {16, 164}, bestSize),
                                 {kGlass, Round(bestSize), false});
    // The high-score manager names this line "Stage: " in a stage and "Player 2: " in the
    // arena, while the number beside it is the stage's best score (or, in the arena, the best
    // round, then the other player's score in a match). The line's own caption says what the
    // number is; the manager's name stays in the scene, unshown.
    out.gmTag =
        MakeLabel(world, best, "GMTag", At(kTopLeft, {18, 0}, {120, 30}), "",
                  {.size = type::kSmall, .colour = kWhite, .align = TextAnchor::MiddleLeft});
    out.gmTag->gameObject().SetActive(false);
    const RoundMode mode = ReadRoundMode(world.prefs());
    const char* title = mode == RoundMode::Arena        ? "PLAYER 2"
                        : mode == RoundMode::TimeAttack ? "BEST RUN"
                                                        : "STAGE BEST";
    MakeLabel(
        world, best, "BestCaption", At(kTopLeft, {18, 0}, {140, 30}), title,
        {.size = type::kCaption, .colour = caption, .bold = true, .align = TextAnchor::MiddleLeft});
    out.highscore = MakeLabel(
        world, best, "Highscore", At(kTopLeft, {158, 0}, {86, 30}), "",
        {.size = type::kSmall, .colour = kGold, .bold = true, .align = TextAnchor::MiddleRight});
    // A time-attack run's best is not shown by the manager; it is the kept "Highscore".
    if (mode == RoundMode::TimeAttack)
        out.highscore->text = std::to_string(world.prefs().GetInt(keys::kHighscore));
    // A second player's line is for a match; a round played alone has no one to show there
    // (and no best round: the arena's list is never entered).
    if (mode == RoundMode::Arena) best->SetActive(false);
}

// Where the round stands, under the pause and help buttons: the chapter and stage (or the
// mode) and the question of the stage on show.
void BuildPlace(World& world, GameObject* canvas) {
    const glm::vec2 size{248, 76};
    GameObject* pill = MakePanel(world, canvas, "PlacePill", At(kTopRight, {-16, 108}, size),
                                 {kGlass, radius::kChip, false});
    auto* place = pill->AddComponent<RoundPlace>();
    place->place = MakeLabel(
        world, pill, "PlaceText", At(kTopLeft, {18, 6}, {212, 32}), "",
        {.size = type::kSmall, .colour = kWhite, .bold = true, .align = TextAnchor::MiddleLeft});
    GameObject* line =
        MakeElement(world, pill, "QuestionCountLine", At(kTopLeft, {18, 38}, {212, 32}));
    MakeLabel(world, line, "QuestionCountCaption", At(kLeft, {0, 0}, {120, 32}), "QUESTION",
              {.size = type::kCaption,
               .colour = WithAlpha(kWhite, 0.75f),
               .bold = true,
               .align = TextAnchor::MiddleLeft});
    place->count = MakeLabel(
        world, line, "QuestionCount", At(kRight, {0, 0}, {92, 32}), "",
        {.size = type::kSmall, .colour = kGold, .bold = true, .align = TextAnchor::MiddleRight});
    place->countLine = line;
}

void BuildAnswerSlots(World& world, GameObject* canvas, bool arena, HudContent& out) {
    const glm::vec2 size = arena ? glm::vec2{520, 104} : glm::vec2{300, 104};
    GameObject* bar = MakePanel(world, canvas, "AnswerBar", At(kBottom, {0, -18}, size),
                                {kCream, radius::kChip, false});
    MakeLabel(world, bar, "AnswerCaption", At(kTop, {0, 6}, {size.x, 24}),
              arena ? "YOUR EQUATION" : "YOUR ANSWER",
              {.size = type::kCaption, .colour = kSoftInk, .bold = true});
    auto slot = [&world, bar](std::string name, float x, float width) {
        GameObject* box = MakePanel(world, bar, name + "Slot", At(kBottom, {x, -10}, {width, 62}),
                                    {kWhite, radius::kSlot, false});
        return MakeLabel(world, box, std::move(name), Fill({16, 8}), "",
                         {.size = type::kTitle, .colour = kInk, .bold = true});
    };
    if (arena) {
        out.answer = slot("Answer", -165, 170);
        out.symbol = slot("SymbolAnswer", 0, 110);
        out.answer2 = slot("Answer2", 165, 170);
    } else {
        out.answer = slot("Answer", 0, 260);
    }
}

// The question's room across the top, however wide the window: from right of the time and
// score pills to left of the help button (the bar), or in the middle as far from either side
// (the panel, which hangs lower, beside the place pill). In a 4:3 window the bar is some 450
// units wide.
constexpr float kQuestionLeft = 292.0f;
constexpr float kBarRight = 212.0f;
constexpr float kPanelRight = kQuestionLeft;
Place AcrossTheTop(float y, float height, float right) {
    return {{0, 0},
            {1, 0},
            kCentre,
            {(kQuestionLeft - right) * 0.5f, y},
            {-(kQuestionLeft + right), height}};
}

void BuildQuestion(World& world, GameObject* canvas, HUDButtonScript* hud, HudContent& out) {
    // The panel hangs below the bar it shrinks into, clear of the pills at the sides. The
    // question gets most of it: three lines of the longest question at the smallest size.
    GameObject* panel = MakePanel(world, canvas, "QuestionPanel",
                                  AcrossTheTop(188, 176, kPanelRight), {kCream, radius::kSheet});
    AddButton(panel, OnHud(hud, &HUDButtonScript::TapClose));
    MakeLabel(world, panel, "QuestionCaption", Place{{0, 0}, {1, 0}, kTop, {0, 4}, {-40, 27}},
              "QUESTION", {.size = type::kSmall, .colour = kOrange, .bold = true});
    out.question =
        MakeLabel(world, panel, "Question", Place{{0, 0}, {1, 1}, kCentre, {0, 2}, {-40, -58}}, "",
                  {.size = 40, .colour = kInk, .bold = true});
    MakeLabel(world, panel, "TapHint", Place{{0, 1}, {1, 1}, kBottom, {0, -6}, {-120, 20}},
              "Tap to close", {.size = type::kHint, .colour = kSoftInk});

    // The bar repeats the question and brings the panel back; made after the panel, it lies
    // over the shrunken panel and takes the taps there. It spans the room between the pills
    // and the round buttons, and its text shrinks to fit two or three lines.
    GameObject* chip = MakePanel(world, canvas, "QuestionChip", AcrossTheTop(54, 76, kBarRight),
                                 {kCream, radius::kChip});
    AddButton(chip, OnHud(hud, &HUDButtonScript::ManualFade));
    Text* echo = MakeLabel(world, chip, "QuestionEcho", Fill({40, 8}), "",
                           {.size = type::kBody, .colour = kInk, .bold = true, .minSize = 15});
    echo->gameObject().AddComponent<TextEcho>()->source = out.question;
    chip->AddComponent<CanvasGroup>();
    chip->AddComponent<QuestionChip>()->panel = panel;

    hud->goQuestion = panel;
    hud->EndPosition = glm::vec3((kQuestionLeft - kBarRight) * 0.5f, 54.0f, 0.0f);
}

void BuildButtons(World& world, GameObject* canvas, HUDButtonScript* hud, bool arena) {
    MakeButton(world, canvas, "PauseButton", At(kTopRight, {-16, 16}, {84, 84}), "❚❚", {kGlass, 34},
               OnHud(hud, &HUDButtonScript::PauseButton));
    MakeButton(world, canvas, "HelpButton", At(kTopRight, {-112, 16}, {84, 84}), "?",
               {kGlass, type::kTitle}, OnHud(hud, &HUDButtonScript::SetTutorialToTrue));
    // Under the pause button and the place pill, clear of the question bar and of the board's
    // middle.
    MakeButton(
        world, canvas, "ViewButton", At(kTopRight, {-16, 196}, {84, 84}), "VIEW",
        {kGlass, type::kSmall}, [&world] {
            if (CameraController* view = PartOrSkip(world, CameraController::OnMainCamera(world),
                                                    "CameraController", "the view button")) {
                view->ChangeCamera();
            }
        });
    canvas->AddComponent<RoundHotkeys>();
    MakeButton(world, canvas, "PickDropButton", At(kBottomRight, {-28, -28}, {220, 220}), "PICK UP",
               {kOrange, 38}, OnHud(hud, &HUDButtonScript::PickDrop));
    // The stick is for the joystick scheme alone: with taps on cubes it would only cover the
    // board. It sits right of the power-up column, clear of the answer slots.
    const glm::vec2 stickSize{200, 200};
    GameObject* stick = MakePanel(world, canvas, "Joystick", At(kBottomLeft, {150, -24}, stickSize),
                                  {WithAlpha(kGlass, 0.45f), Round(stickSize)});
    auto* joystick = stick->AddComponent<VirtualStick>();
    MakePanel(world, stick, "JoystickRing", Centred({0, 0}, {120, 120}),
              {WithAlpha(kWhite, 0.12f), 60.0f, false});
    GameObject* knob = MakePanel(world, stick, "JoystickKnob", Centred({0, 0}, {84, 84}),
                                 {WithAlpha(kWhite, 0.85f), 42.0f, false});
    knob->AddComponent<JoystickHandle>()->stick = joystick;
    stick->SetActive(world.prefs().GetInt(keys::kJoypad) == 1);

    if (arena) {
        // Above the pick/drop button, in reach of the same thumb.
        MakeButton(world, canvas, "DropButton", At(kBottomRight, {-58, -268}, {160, 84}), "UNDO",
                   {kBlue, type::kLabel}, OnHud(hud, &HUDButtonScript::Drop));
    }
}

GameObject* BuildFlash(World& world, GameObject* canvas, std::string name, const char* sprite,
                       glm::vec4 tint, std::string mark, int markSize) {
    GameObject* panel = MakePanel(world, canvas, name, Fill(), {kWhite, 0.0f, false});
    panel->GetComponent<Image>()->sprite = KitSprite(world, sprite, tint);
    MakeLabel(world, panel, name + "Mark", Centred({0, -20}, {600, 300}), std::move(mark),
              {.size = markSize, .colour = kWhite, .bold = true, .outline = kOutline});
    panel->SetActive(false);
    return panel;
}

GameObject* BuildOverlay(World& world, GameObject* canvas, std::string name) {
    // Takes the taps meant for the board behind it.
    GameObject* overlay = MakePanel(world, canvas, std::move(name), Fill(), {kDim});
    overlay->SetActive(false);
    return overlay;
}

void BuildHelp(World& world, GameObject* canvas, HUDButtonScript* hud, bool arena) {
    GameObject* help = BuildOverlay(world, canvas, "Help");
    GameObject* card =
        MakePanel(world, help, "HelpCard", Centred({0, 0}, {920, 580}), {kCream, radius::kDialog});
    MakeLabel(world, card, "HelpTitle", At(kTop, {0, 24}, {800, 60}), "HOW TO PLAY",
              {.size = type::kTitle, .colour = kOrange, .bold = true});
    MakeLabel(world, card, "HelpText", At(kTop, {0, 96}, {820, 340}),
              arena ? kArenaHelp : kStoryHelp,
              {.size = type::kBody, .colour = kInk, .align = TextAnchor::UpperLeft});
    MakeButton(world, card, "HelpClose", At(kBottom, {0, -28}, {260, 80}), "GOT IT", {kGreen, 32},
               OnHud(hud, &HUDButtonScript::SetTutorialToFalse));
    hud->HelpGO = help;
}

void BuildPause(World& world, GameObject* canvas, HUDButtonScript* hud) {
    GameObject* darken = BuildOverlay(world, canvas, "Darken");
    MakeLabel(world, darken, "PausedTitle", Centred({0, -170}, {600, 100}), "PAUSED",
              {.size = type::kDisplay, .colour = kWhite, .bold = true, .outline = kOutline});
    MakeButton(world, darken, "LeaveButton", Centred({0, 160}, {300, 92}), "MENU", {kPlum, 38},
               LeaveRound(world));
    hud->Darken = darken;
    BuildPauseMenu(world, canvas, canvas->Find("Joystick"));
}

// The outcome card: 760 × 600 in the middle of the screen (y 60 to 660), a coloured banner on
// top, the result in the middle, the reward pop-up under it and a row of buttons along its
// bottom, under a rule.
constexpr glm::vec2 kCardSize{760.0f, 600.0f};
// The reward pop-up's place from the card's top, and the room it takes there: a card whose
// pop-up is closed is that much shorter.
constexpr float kRewardTop = 360.0f;
constexpr glm::vec2 kRewardSize{460.0f, 84.0f};
constexpr float kRewardRoom = kRewardSize.y + 20.0f;
// The rule over the buttons, from the card's bottom.
constexpr float kRuleBottom = 122.0f;

// A reward pop-up: the pop-up, its card (first child) and the message (the card's first child).
// It lies on the zooming card, so it grows with it and never stands over a button still small;
// the card draws in once the pop-up is closed.
GameObject* BuildReward(World& world, GameObject* panel, std::string name, glm::vec4 colour,
                        HUDButtonScript* hud, void (HUDButtonScript::*close)()) {
    GameObject* reward = MakeElement(world, panel, name, At(kTop, {0, kRewardTop}, kRewardSize));
    GameObject* card = MakePanel(world, reward, name + "Card", Fill(), {colour, radius::kSheet});
    MakeLabel(world, card, name + "Message", At(kLeft, {28, 0}, {300, 70}), "",
              {.size = 34,
               .colour = kWhite,
               .bold = true,
               .align = TextAnchor::MiddleLeft,
               .outline = kTextShade});
    // A darker chip on the card: its white OK reads on a light card too.
    MakeButton(world, card, name + "Close", At(kRight, {-14, 0}, {104, 60}), "OK",
               {WithAlpha(kBlack, 0.3f), type::kBody}, OnHud(hud, close));
    reward->SetActive(false);
    CardFit* fit = panel->GetComponent<CardFit>();
    fit->reward = reward;
    fit->rewardRoom = kRewardRoom;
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
    screen.panel = MakeCard(world, screen.parent, name + "Panel", Centred({0, 0}, kCardSize),
                            std::move(title), {.banner = banner});
    auto* fit = screen.panel->AddComponent<CardFit>();
    fit->shadow = screen.parent->Find(name + "PanelShadow");
    fit->fullHeight = kCardSize.y;
    return screen;
}

Text* ScreenLine(World& world, GameObject* panel, std::string name, float y, int fontSize,
                 glm::vec4 colour) {
    return MakeLabel(world, panel, std::move(name),
                     At(kTop, {0, y}, {680, static_cast<float>(fontSize) + 18.0f}), "",
                     {.size = fontSize, .colour = colour, .bold = true});
}

// A thin rule that sets the result apart from the buttons, and stays with them when the card
// draws in.
void Rule(World& world, GameObject* panel, const std::string& name) {
    MakePanel(world, panel, name, At(kBottom, {0, -kRuleBottom}, {600, 2}),
              {WithAlpha(kSoftInk, 0.25f), 0.0f, false});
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
        made.push_back(MakeButton(world, panel, b.name, At(kBottom, {x, -30}, {width, 80}), b.label,
                                  {b.colour, type::kLabel}, std::move(b.onClick)));
        x += width + gap;
    }
    return made;
}

GameObject* Badge(World& world, GameObject* parent, std::string name, glm::vec2 position,
                  float size, glm::vec4 colour, std::string mark, int fontSize) {
    GameObject* badge = MakePanel(world, parent, name, At(kTop, kCentre, position, {size, size}),
                                  {colour, size * 0.5f});
    MakeLabel(
        world, badge, name + "Mark", Fill({16, 8}), std::move(mark),
        {.size = fontSize, .colour = kWhite, .bold = true, .outline = WithAlpha(kBlack, 0.3f)});
    return badge;
}

void BuildStageClear(World& world, GameObject* canvas, HUDButtonScript* hud, HudContent& out) {
    OutcomeScreen screen = BuildScreen(world, canvas, "StageClear", kGreen, "STAGE CLEAR!");
    GameObject* stars =
        MakeElement(world, screen.panel, "Stars", At(kTop, kCentre, {0, 168}, {360, 110}));
    auto* reward = stars->AddComponent<StarReward>();
    const auto starSprites = StarSprites(world);
    reward->stars = {starSprites.begin(), starSprites.end()};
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
    hud->SCscore = ScreenLine(world, screen.panel, "SCscore", 228, 46, kInk);
    hud->SCTime = ScreenLine(world, screen.panel, "SCTime", 294, 28, kSoftInk);
    Rule(world, screen.panel, "StageClearRule");
    std::vector<GameObject*> buttons = ScreenButtons(
        world, screen.panel,
        {{"StageClearMenu", "MENU", kPlum, LeaveRound(world)},
         {"StageClearRetry", "RETRY", kBlue, OnGame(world, &GameManager::StateRetry)},
         {"StageClearNext", "NEXT", kGreen, OnGame(world, &GameManager::StateNextLevel)}});
    out.nextButton = buttons.back();
    hud->StageClearParentGO = screen.parent;
    hud->StageClearGO = screen.panel;
    hud->RewardGO2 =
        BuildReward(world, screen.panel, "ExpReward", kPurple, hud, &HUDButtonScript::CloseReward2);
}

// A medal: a rim, its face and the stage's number, with the medal's name under it.
void BuildMedal(World& world, GameObject* medals, int stage) {
    const StageMedal& look = kStageMedals[static_cast<size_t>(stage)];
    const std::string number = std::to_string(stage + 1);
    GameObject* medal = Badge(world, medals, "Medal" + number, {0, 66}, 132, look.rim, number, 56);
    // The badge's first child is its number; the face goes under it.
    GameObject* face = MakePanel(world, medal, "Medal" + number + "Face",
                                 Centred({0, 0}, {108, 108}), {look.face, 54.0f, false});
    face->SetAsFirstSibling();
    RectTransform* digits = medal->children()[1]->GetComponent<RectTransform>();
    digits->anchoredPosition = {0, -10};
    // A dark rim round the white type: the light metals would not carry it.
    digits->GetComponent<Text>()->outlineColor = kOutline;
    MakeLabel(world, medal, "Medal" + number + "Caption", At(kBottom, {0, -22}, {100, 24}), "STAGE",
              {.size = 17, .colour = kWhite, .bold = true, .outline = kOutline});
    MakeLabel(world, medal, "Medal" + number + "Name", At(kBottom, kTop, {0, 10}, {420, 30}),
              look.name, {.size = 22, .colour = kSoftInk, .bold = true});
    medal->SetActive(false);
}

void BuildStageFailed(World& world, GameObject* canvas, HUDButtonScript* hud) {
    OutcomeScreen screen = BuildScreen(world, canvas, "StageFailed", kRed, "STAGE FAILED");
    GameObject* medals =
        MakeElement(world, screen.panel, "Medals", At(kTop, kCentre, {0, 184}, {140, 132}));
    for (int stage = 0; stage < static_cast<int>(kStageMedals.size()); ++stage) {
        BuildMedal(world, medals, stage);
    }
    hud->SCscore2 = ScreenLine(world, screen.panel, "SCscore2", 300, 46, kInk);
    hud->SCTime2 = ScreenLine(world, screen.panel, "SCTime2", 366, 28, kSoftInk);
    Rule(world, screen.panel, "StageFailedRule");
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
    // A round that made points earns the gold star; one that made none, a plain one.
    hud->goTrophy = Badge(world, screen.panel, "Trophy", {0, 172}, 116, kGold, "★", 66);
    hud->goNoTrophy =
        Badge(world, screen.panel, "NoTrophy", {0, 172}, 116, WithAlpha(kSoftInk, 0.35f), "★", 66);
    hud->goNoTrophy->SetActive(false);
    hud->Player1Text = ScreenLine(world, screen.panel, "Player1Text", 244, 38, kInk);
    hud->Player2Text = ScreenLine(world, screen.panel, "Player2Text", 300, 34, kSoftInk);
    Rule(world, screen.panel, "ClearEndlessRule");
    ScreenButtons(
        world, screen.panel,
        {{"ClearEndlessMenu", "MENU", kPlum, LeaveRound(world)},
         {"ClearEndlessRetry", "PLAY AGAIN", kBlue, OnGame(world, &GameManager::StateRetry)}});
    hud->ClearEndlessParentGO = screen.parent;
    hud->ClearEndlessGO = screen.panel;
    hud->RewardGO = BuildReward(world, screen.panel, "CoinReward", kDeepGold, hud,
                                &HUDButtonScript::CloseReward);
}

// Between a chapter's last stage and the next chapter's first: a short card over the
// stage-clear screen, before the next stage loads.
void BuildChapterComplete(World& world, GameObject* canvas, HudContent& out) {
    GameObject* overlay = BuildOverlay(world, canvas, "ChapterComplete");
    GameObject* card = MakeCard(world, overlay, "ChapterCompletePanel", Centred({0, 0}, {720, 360}),
                                "CHAPTER COMPLETE!", {.banner = kDeepGold});
    Badge(world, card, "ChapterStar", {0, 176}, 104, kOrange, "★", 62);
    out.chapterCompleteText = ScreenLine(world, card, "ChapterCompleteText", 248, 30, kInk);
    out.chapterComplete = overlay;
}

}  // namespace

HudContent BuildHud(World& world, bool arena) {
    HudContent out;
    GameObject* canvas = MakeElement(world, nullptr, "HUD", Fill());
    canvas->AddComponent<Canvas>()->referenceResolution = {1280.0f, 720.0f};
    HUDButtonScript* hud = canvas->AddComponent<HUDButtonScript>();
    out.canvas = canvas;
    out.hud = hud;

    // Later children draw over earlier ones: the play controls first, the overlays last.
    BuildTimeAndScore(world, canvas, out);
    BuildPlace(world, canvas);
    BuildAnswerSlots(world, canvas, arena, out);
    BuildQuestion(world, canvas, hud, out);
    BuildButtons(world, canvas, hud, arena);

    Text* spawnText = MakeLabel(
        world, canvas, "SpawnText", Centred({0, -60}, {900, 80}), "",
        {.size = type::kTitle, .colour = kInk, .bold = true, .outline = WithAlpha(kWhite, 0.8f)});
    spawnText->gameObject().AddComponent<FadeAwayScript>();
    spawnText->gameObject().SetActive(false);
    hud->goSpawnText = &spawnText->gameObject();

    hud->CorrectPanel = BuildFlash(world, canvas, "CorrectPanel", kFlashCorrectSprite,
                                   glm::vec4(0.35f, 0.90f, 0.50f, 0.22f), "✓", 260);
    hud->WrongPanel = BuildFlash(world, canvas, "WrongPanel", kFlashWrongSprite,
                                 glm::vec4(0.95f, 0.40f, 0.40f, 0.20f), "✗", 260);
    hud->NextPanel =
        BuildFlash(world, canvas, "NextPanel", kFlashNextSprite,
                   glm::vec4(0.40f, 0.65f, 1.00f, 0.20f), "NEW QUESTION", type::kDisplay);

    BuildHelp(world, canvas, hud, arena);
    BuildPause(world, canvas, hud);
    BuildStageClear(world, canvas, hud, out);
    BuildStageFailed(world, canvas, hud);
    BuildClearEndless(world, canvas, hud);
    BuildChapterComplete(world, canvas, out);
    return out;
}

}  // namespace calcora
