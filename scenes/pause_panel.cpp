/*
 * Assembles the round's pause screen and wires it to one PauseMenu component. That component comes
 * first, because the button handlers need it; the three round buttons, the settings card and the
 * tutorial pages are then built and stored in its fields. All of these start inactive, and it is
 * left to PauseMenu to bring them out. Taps go back to PauseMenu through Ref-holding closures,
 * except Resume, which goes through the HUD, and the tutorial's page turns, which go to
 * TutorialPages.
 */
#include "scenes/pause_panel.h"

#include <functional>
#include <string>

#include "hud/hud_button_script.h"
#include "hud/round_hotkeys.h"
#include "menus/pause_menu.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "scenes/options_panel.h"
#include "scenes/ui_kit.h"
#include "story/tutorial_pages.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Binds a PauseMenu operation as a click handler; the tap is ignored once the Ref yields null.
std::function<void()> OnPause(PauseMenu* pause, void (PauseMenu::*operation)()) {
    return [ref = Ref<PauseMenu>(pause), operation] {
        if (PauseMenu* p = ref.get()) (p->*operation)();
    };
}

// Makes one button in its resting state: inactive, at the hidden height that PauseMenu defines.
// The RectTransform is returned instead of the object, as that is what has to change for the
// button to rise.
RectTransform* PauseButton(World& world, GameObject* band, const char* name, float x,
                           const char* caption, const char* mark, glm::vec4 colour,
                           std::function<void()> onClick) {
    IconButtonStyle style;
    style.iconColour = colour;
    style.iconSize = 84.0f;
    style.caption = caption;
    style.captionStyle = {
        .size = type::kCaption, .colour = kWhite, .bold = true, .outline = kOutline, .wrap = false};
    // Wider than the 96 button, yet with buttons 160 apart neighbouring captions keep a gap of 20.
    style.captionSize = {140, 26};
    style.captionGap = 10.0f;
    GameObject* button =
        MakeIconButton(world, band, name, At(kBottom, kCentre, {x, PauseMenu::kHiddenY}, {96, 96}),
                       style, std::move(onClick));
    MakeLabel(world, button->Find("Icon"), std::string(name) + "Mark", Fill(), mark,
              {.size = type::kTitle, .colour = kWhite, .bold = true});
    button->SetActive(false);
    return button->GetComponent<RectTransform>();
}

// The texts start empty and are handed to TutorialPages, which sits on the dim panel and is
// therefore active only while the pages are open.
GameObject* BuildTutorialPages(World& world, GameObject* canvas, PauseMenu* pause) {
    GameObject* dim = MakePanel(world, canvas, "PauseTutorial", Fill(), {kDim});
    GameObject* card = MakeCard(world, dim, "PauseTutorialCard", Centred({0, 0}, {860, 540}), "",
                                {.banner = kBlue, .bannerHeight = 96, .titleSize = type::kTitle});
    auto* pages = dim->AddComponent<TutorialPages>();
    // The path follows the names MakeCard derives from the card's own name, so renaming the card
    // means changing it here too. If nothing is found, the title field stays unset.
    if (GameObject* title = card->Find("PauseTutorialCardBanner/PauseTutorialCardTitle")) {
        pages->title = title->GetComponent<Text>();
    }
    pages->body = MakeLabel(world, card, "PauseTutorialBody", At(kTop, {0, 124}, {760, 230}), "",
                            {.size = type::kLabel, .colour = kInk});
    pages->number = MakeLabel(world, card, "PauseTutorialPage", At(kTop, {0, 362}, {200, 36}), "",
                              {.size = type::kCaption, .colour = kSoftInk, .bold = true});
    const Ref<TutorialPages> ref(pages);
    MakeButton(world, card, "PauseTutorialPrevious", At(kBottomLeft, {36, -28}, {200, 72}), "BACK",
               {.colour = kPaleInk}, [ref] {
                   if (TutorialPages* p = ref.get()) p->PreviousPage();
               });
    // Closing goes through PauseMenu and does not hide the panel directly, so the menu takes part
    // in the change as it does in the opening.
    MakeButton(world, card, "PauseTutorialClose", At(kBottom, {0, -28}, {200, 72}), "CLOSE",
               {.colour = kPlum}, OnPause(pause, &PauseMenu::SetTutorialToFalse));
    MakeButton(world, card, "PauseTutorialNext", At(kBottomRight, {-36, -28}, {200, 72}), "NEXT",
               {.colour = kBlue}, [ref] {
                   if (TutorialPages* p = ref.get()) p->NextPage();
               });
    dim->SetActive(false);
    return dim;
}

// The desktop's keys, under the pause screen's buttons: two rows of three, each key in gold
// beside what it does.
void BuildKeysCard(World& world, GameObject* darken) {
    constexpr int kColumns = 3;
    constexpr glm::vec2 kCell{296, 34};
    // Three cells of 296 and a margin of 16 on both sides make 920.
    const glm::vec2 size{kCell.x * kColumns + 32, 118};
    GameObject* card = MakePanel(world, darken, "KeysCard", At(kBottom, {0, -14}, size),
                                 {kNight, radius::kSheet, false});
    MakeLabel(world, card, "KeysTitle", At(kTop, {0, 8}, {200, 24}), "KEYS",
              {.size = type::kCaption, .colour = WithAlpha(kWhite, 0.75f), .bold = true});
    // Fills row by row: hint 4 lands in column 1, row 1, at x = 16 + 296 = 312 and y = 36 + 34 =
    // 70. Two rows end at 104 within the height of 118; a seventh hint would start a third row
    // that ends at 138, so the card would have to grow.
    for (size_t i = 0; i < kRoundKeyHints.size(); ++i) {
        const KeyHint& hint = kRoundKeyHints[i];
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const glm::vec2 at{16 + kCell.x * static_cast<float>(column),
                           36 + kCell.y * static_cast<float>(row)};
        const std::string name = "Key" + std::to_string(i);
        MakeLabel(world, card, name, At(kTopLeft, at, {146, kCell.y}), hint.keys,
                  {.size = type::kCaption,
                   .colour = kGold,
                   .bold = true,
                   .align = TextAnchor::MiddleRight,
                   .wrap = false});
        // Starts 10 after the 146 wide key text and ends at 156 + 138 = 294, just inside the 296
        // cell.
        MakeLabel(world, card, name + "Action",
                  At(kTopLeft, at + glm::vec2(156, 0), {138, kCell.y}), hint.action,
                  {.size = type::kCaption,
                   .colour = kWhite,
                   .align = TextAnchor::MiddleLeft,
                   .wrap = false});
    }
}

}  // namespace

// The keys card hangs under "Darken", so it shows and hides with it; on a canvas without that
// object the card is left out and the rest is still built.
PauseMenu* BuildPauseMenu(World& world, GameObject* canvas, GameObject* joystick) {
    if (GameObject* darken = canvas->Find("Darken")) BuildKeysCard(world, darken);
    GameObject* holder = MakeElement(world, canvas, "PauseMenu", Fill());
    auto* pause = holder->AddComponent<PauseMenu>();
    // Leaving a match with the other device there takes both through "LoadScene".
    pause->connectionCount = [&world] { return world.network().connectionCount(); };
    // Both network callbacks keep a reference to the World, which therefore has to outlive them.
    pause->serverChangeScene = [&world](std::string_view scene) {
        world.network().ServerChangeScene(scene);
    };
    // The buttons rise into a band as high as a landscape window, centred: in a taller window
    // (held upright) they stay between "PAUSED" and MENU.
    GameObject* band = MakeElement(world, canvas, "PauseButtons",
                                   Place{{0, 0.5f}, {1, 0.5f}, kCentre, {0, 0}, {0, 720}});
    // The offsets are from the band's centre, so the three buttons stand symmetrically whatever
    // the window's width.
    pause->UISettings = PauseButton(world, band, "PauseSettings", -160, "Settings", "⚙", kPlum,
                                    OnPause(pause, &PauseMenu::OpenSettings));
    pause->UIHelp = PauseButton(world, band, "PauseHelp", 0, "Help", "?", kBlue,
                                OnPause(pause, &PauseMenu::SetTutorialToTrue));
    // Resume runs the HUD's own pause operation, looked up at the tap, so no HUD has to exist
    // while this menu is being built.
    pause->UIResume =
        PauseButton(world, band, "ResumeButton", 160, "Resume", "▶", kGreen, [&world] {
            if (HUDButtonScript* hud = HUDButtonScript::instance(world)) hud->PauseButton();
        });
    // The settings' OptionsScript joins PauseMenu on the holder. DONE saves first and then calls
    // CloseSettings.
    pause->settingsImage = BuildRoundSettings(world, canvas, holder, joystick,
                                              OnPause(pause, &PauseMenu::CloseSettings));
    pause->tutorialPages = BuildTutorialPages(world, canvas, pause);
    return pause;
}

}  // namespace calcora
