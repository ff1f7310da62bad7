/*
 * Builds the credits panel and hands its parts to the component that runs the crawl. A constant
 * table of lines drives the whole wall of text: the summed line heights size the text element,
 * place the labels and set how far the wall must travel. The wall's mover works in height units of
 * its own, so a second component is given the factor that turns those into screen units. The close
 * button undoes a running crawl itself, and the panel starts inactive, so showing it is up to
 * whoever holds the returned pointers.
 */
#include "scenes/credits_panel.h"

#include <array>
#include <string>

#include "flow/pref_keys.h"
#include "menus/audio_script.h"
#include "menus/height_to_anchor.h"
#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "player/smooth_move.h"
#include "scenes/ui_kit.h"
#include "story/crawling_credits.h"
#include "story/credits_bird.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// The makers, then everything the game ships with and the licence it comes under.
enum class Line { Title, Heading, Name, Gap };
struct CreditLine {
    Line kind;
    const char* text;
};
// Table order is screen order, top to bottom. A new entry needs no other change: one more Name
// adds 36 to the wall's height and so to its travel, which is then covered over the same rise of
// the mover.
constexpr CreditLine kWallOfText[] = {
    {Line::Title, "CALCORA"},
    {Line::Gap, ""},
    {Line::Heading, "A game by"},
    {Line::Name, "The Calcora team"},
    {Line::Gap, ""},
    {Line::Heading, "Made with"},
    {Line::Name, "SDL2 — zlib licence"},
    {Line::Name, "SDL2_image — zlib licence"},
    {Line::Name, "SDL2_mixer — zlib licence"},
    {Line::Name, "SDL2_ttf — zlib licence"},
    {Line::Name, "SQLite — public domain"},
    {Line::Name, "Nettle — GNU LGPL 3 licence"},
    {Line::Name, "OpenSSL — Apache License 2.0"},
    {Line::Name, "ENet — MIT licence"},
    {Line::Name, "nlohmann-json — MIT licence"},
    {Line::Name, "cpp-httplib — MIT licence"},
    {Line::Name, "CLI11 — BSD 3-Clause licence"},
    {Line::Name, "spdlog — MIT licence"},
    {Line::Name, "fmt — MIT licence"},
    {Line::Name, "DejaVu fonts — Bitstream Vera licence"},
    {Line::Gap, ""},
    {Line::Heading, "Tested with"},
    {Line::Name, "GoogleTest — BSD 3-Clause licence"},
    {Line::Gap, ""},
    {Line::Gap, ""},
    {Line::Heading, "Thank you for playing!"},
};

float HeightOf(Line kind) {
    switch (kind) {
        case Line::Title:
            return 96.0f;
        case Line::Heading:
            return 48.0f;
        case Line::Name:
            return 36.0f;
        case Line::Gap:
            break;
    }
    return 28.0f;
}

TextStyle StyleOf(Line kind) {
    switch (kind) {
        case Line::Title:
            return {.size = type::kDisplay,
                    .colour = kGold,
                    .bold = true,
                    .outline = kOutline,
                    .wrap = false};
        case Line::Heading:
            return {.size = type::kLabel,
                    .colour = kAmber,
                    .bold = true,
                    .outline = kOutline,
                    .wrap = false};
        case Line::Name:
        case Line::Gap:
            break;
    }
    // The wall rolls over the hub's bright sky: a dark rim keeps every line readable on it.
    return {.size = type::kBody, .colour = kWhite, .outline = kOutline, .wrap = false};
}

// Adds up the same HeightOf values that BuildCreditsPanel steps through when it places the labels,
// so the element ends exactly where the last line does. The table above comes to 96 + 4 * 48 + 16
// * 36 + 5 * 28 = 1004.
float WallHeight() {
    float height = 0.0f;
    for (const CreditLine& line : kWallOfText) height += HeightOf(line.kind);
    return height;
}

// The wall starts just below the screen and ends with its last line a little above the middle
// when its mover has carried it from the parked height to where the credits hold.
constexpr float kScreenHeight = 720.0f;
constexpr float kLastLineAt = 400.0f;
constexpr float kRise = CrawlingCredits::kTopHeight - CrawlingCredits::kParked.y;

// A round bird of panels; its wing is the child the flap folds.
Animator* BuildBird(World& world, GameObject* panel) {
    // The corner radius is half the side, 90 of 180, which makes the square a circle; the eye (15
    // of 30) and the pupil (7 of 14) work the same way.
    GameObject* bird = MakePanel(world, panel, "CreditsBird", At(kLeft, {110, -20}, {180, 180}),
                                 {kGold, 90.0f, false});
    MakePanel(world, bird, "CreditsBirdBelly", Centred({8, 30}, {110, 90}),
              {WithAlpha(kWhite, 0.55f), 45.0f, false});
    MakePanel(world, bird, "CreditsBirdEye", Centred({34, -34}, {30, 30}), {kWhite, 15.0f, false});
    MakePanel(world, bird, "CreditsBirdPupil", Centred({40, -34}, {14, 14}),
              {kCharcoal, 7.0f, false});
    MakePanel(world, bird, "CreditsBirdBeak", Centred({96, -6}, {40, 24}), {kOrange, 10.0f, false});
    // Pinned by its top edge near the bird's centre, so that folding leaves the shoulder where it
    // is and moves the lower edge.
    GameObject* wing = MakePanel(world, bird, "CreditsBirdWing",
                                 At(kCentre, kTop, {-30, -6}, {90, 70}), {kAmber, 35.0f, false});
    auto* anim = bird->AddComponent<Animator>();
    auto* flap = bird->AddComponent<CreditsBird>();
    flap->animator = anim;
    flap->wing = wing;
    return anim;
}

}  // namespace

CreditsPanel BuildCreditsPanel(World& world, const CreditsMenuParts& parts) {
    GameObject* canvas = MakeCanvas(world, "CreditsCanvas", 30);
    GameObject* panel = MakePanel(world, canvas, "CreditsPanel", Fill(), {kNight});
    auto* credits = panel->AddComponent<CrawlingCredits>();
    credits->topBar = parts.topBar;
    credits->bottomBar = parts.bottomBar;
    credits->settingsBar = parts.settingsBar;
    credits->animBird = BuildBird(world, panel);

    const float wallHeight = WallHeight();
    // The wall's top edge is anchored to the panel's bottom edge, so at zero offset the whole wall
    // lies below the screen.
    GameObject& text =
        *MakeElement(world, panel, "CreditsText", At(kBottom, kTop, {0, 0}, {900, wallHeight}));
    float y = 0.0f;
    int n = 0;
    for (const CreditLine& line : kWallOfText) {
        const float height = HeightOf(line.kind);
        // A gap makes no label and uses up no number, but it still moves `y` on by its 28.
        if (line.kind != Line::Gap) {
            MakeLabel(world, &text, "CreditsLine" + std::to_string(n++),
                      At(kTop, {0, y}, {900, height}), line.text, StyleOf(line.kind));
        }
        y += height;
    }
    text.transform().SetLocalPosition(CrawlingCredits::kParked);
    text.AddComponent<SmoothMove>();
    auto* rise = text.AddComponent<HeightToAnchor>();
    rise->originHeight = CrawlingCredits::kParked.y;
    // Screen distance divided by mover distance. The wall's lower edge starts 720 + 1004 = 1724
    // below the top of the screen and is to stop at 400, so the full rise has to come to 1324
    // units.
    rise->unitsPerHeight = (kScreenHeight + wallHeight - kLastLineAt) / kRise;
    credits->walloftext = &text;

    // Leaving early stops the crawl and brings the hub's parts back at once: the hub has no
    // other way to show them again.
    MakeButton(
        world, panel, "CreditsClose", At(kTopRight, {-24, 24}, {200, 72}), "CLOSE",
        {.colour = kPlum},
        [&world, credits = Ref<CrawlingCredits>(credits), panel = Ref<GameObject>(panel),
         shown = std::array<Ref<GameObject>, 3>{parts.topBar, parts.bottomBar, parts.settingsBar}] {
            // The button keeps Refs and tests each one when it is pressed, so a part that is gone
            // by then is skipped and the remaining steps still run.
            if (CrawlingCredits* c = credits.get()) c->setCrawlingToFalse();
            for (const Ref<GameObject>& part : shown) {
                if (GameObject* p = part.get()) p->SetActive(true);
            }
            if (GameObject* p = panel.get()) p->SetActive(false);
            // Left while holding at the top: the text's mover must not stay held.
            world.prefs().SetInt(keys::kWait, 0);
            if (AudioScript* audio = AudioScript::instance(world)) audio->playBGMMenu();
        });
    panel->SetActive(false);
    return {panel, credits};
}

}  // namespace calcora
