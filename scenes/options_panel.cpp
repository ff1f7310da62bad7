/*
 * Builds two option screens, the hub's side bar and the round's settings card, each around an
 * OptionsScript that does the actual switching. Tables of Switch rows tie a button to the
 * operation it runs and to the script's field for its tick, so building a row also hands the
 * script that tick. Taps reach the script through closures that hold a Ref and do nothing once it
 * yields null. The order of the hub's rows matters twice: it sets their height in the bar and
 * their place among the bar's children.
 */
#include "scenes/options_panel.h"

#include <functional>
#include <span>
#include <string>

#include "flow/pref_keys.h"
#include "menus/bar_reveal.h"
#include "menus/new_loader.h"
#include "menus/options_script.h"
#include "menus/privacy_policy.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/ui_kit.h"
#include "story/crawling_credits.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// One row of a switch table. The name is the button's object name and also the stem for its parts,
// so "MusicSwitch" leads to "MusicSwitchMark", "MusicSwitchTick" and "MusicSwitchCaption".
struct Switch {
    const char* name;
    const char* caption;
    const char* mark;
    glm::vec4 colour;
    // Pointers to members, so that a constant table can name an operation and a field before an
    // OptionsScript exists. The builders apply them to their own script later.
    void (OptionsScript::*flip)();
    Ref<GameObject> OptionsScript::*tick;
};

// Array order is row order in both panels. A fifth entry would make the privacy row the bar's
// eleventh child instead of its tenth, and would give the round's card a seventh row from 432 to
// 488, over the DONE button that starts at 436.
constexpr Switch kSwitches[] = {
    {"SoundEffectSwitch", "Sound effects", "FX", kOrange, &OptionsScript::setSETickToVisible,
     &OptionsScript::soundEffectTickImage},
    {"MusicSwitch", "Music", "♪", kBlue, &OptionsScript::setBGMTickToVisible,
     &OptionsScript::bgmTickImage},
    {"VibrationSwitch", "Vibration", "≋", kPurple, &OptionsScript::setVibrationTickToVisible,
     &OptionsScript::vibrationTickImage},
    {"JoypadSwitch", "Joystick", "✥", kGreen, &OptionsScript::JoyPadToggle,
     &OptionsScript::dPadImage},
};

// For a learner who needs a gentler round; off until chosen.
constexpr Switch kGentleSwitches[] = {
    {"ShowAnswerSwitch", "Show the right answer after a mistake", "=", kGold,
     &OptionsScript::ShowRightAnswerToggle, &OptionsScript::showRightAnswerTick},
    {"RelaxedTimerSwitch", "Relaxed timer", "◷", kDeepBlue, &OptionsScript::RelaxedTimerToggle,
     &OptionsScript::relaxedTimerTick},
};

// Turns a member operation into a click handler. The script is looked up through the Ref at each
// tap, so a handler that outlives its script does nothing.
std::function<void()> On(OptionsScript* options, void (OptionsScript::*operation)()) {
    return [ref = Ref<OptionsScript>(options), operation] {
        if (OptionsScript* o = ref.get()) (o->*operation)();
    };
}

// The handler sets a fixed state and does not toggle, so a repeated tap changes nothing further.
std::function<void()> ShowOnTap(GameObject* object, bool shown) {
    return [ref = Ref<GameObject>(object), shown] {
        if (GameObject* o = ref.get()) o->SetActive(shown);
    };
}

// A round white button with a coloured face and its mark.
GameObject* RoundSwitch(World& world, GameObject* parent, const std::string& name,
                        const Place& place, glm::vec4 colour, const char* mark, int markSize,
                        std::function<void()> onClick) {
    IconButtonStyle style;
    style.iconColour = colour;
    // Leaves a white rim around the face: 36 in the hub's 44 button, 48 in the round's 56 one.
    style.iconSize = place.size.x - 8.0f;
    GameObject* button = MakeIconButton(world, parent, name, place, style, std::move(onClick));
    // The mark is placed inside the face, so this depends on MakeIconButton naming that child
    // "Icon".
    MakeLabel(world, button->Find("Icon"), name + "Mark", Fill({8, 8}), mark,
              {.size = markSize, .colour = kWhite, .bold = true});
    return button;
}

// The green tick on a switch's right side: shown while the switch is on. It stands out to the
// side, so that it hides neither the switch's mark nor the switch above or below.
GameObject* TickBadge(World& world, GameObject* button, const std::string& name, float size) {
    // The badge's centre lies 0.35 of its size beyond the button's right edge. At size 22 that is
    // 7.7 out, so 3.3 of the badge still overlaps the button.
    GameObject* tick = MakePanel(world, button, name + "Tick",
                                 At(kRight, kCentre, {size * 0.35f, 0.0f}, {size, size}),
                                 {kGreen, size * 0.5f, false});
    MakeLabel(world, tick, name + "TickMark", Fill(), "✓",
              {.size = static_cast<int>(size * 0.75f), .colour = kWhite, .bold = true});
    return tick;
}

// The hub's rows: a round button in the bar and its name to the left, over the world.
// The ten rows end clear of the hub's bottom bar, which lies over the open bar's lower end.
constexpr float kHubRowTop = 98.0f;
// Has to stay above kHubButton, or neighbouring rows overlap; 48 against 44 leaves a gap of 4.
constexpr float kHubRowStep = 48.0f;
constexpr float kHubButton = 44.0f;
const TextStyle kHubCaption{.size = type::kSmall,
                            .colour = kWhite,
                            .bold = true,
                            .align = TextAnchor::MiddleRight,
                            .outline = kOutline,
                            .wrap = false};

// Rows count from 0. Row 0 starts 98 below the bar's top and row 9 at 98 + 9 * 48 = 530, so the
// last button ends at 574.
Place HubRow(int row) {
    return At(kTop, kTop, {0.0f, kHubRowTop + kHubRowStep * static_cast<float>(row)},
              {kHubButton, kHubButton});
}

// The caption is a child of the button but lies wholly outside it, its right edge 38 to the left
// of the button's left edge. It therefore moves and hides with the button.
void HubCaption(World& world, GameObject* button, const std::string& name, const char* caption) {
    MakeLabel(world, button, name + "Caption", At(kLeft, kRight, {-38.0f, 0.0f}, {170, 36}),
              caption, kHubCaption);
}

// Returns the button so that the caller can add to it: a tick for a switch, a PrivacyPolicy for
// the privacy row.
GameObject* HubButton(World& world, GameObject* bar, int row, const std::string& name,
                      const char* caption, glm::vec4 colour, const char* mark,
                      std::function<void()> onClick) {
    GameObject* button =
        RoundSwitch(world, bar, name, HubRow(row), colour, mark, type::kBody, std::move(onClick));
    HubCaption(world, button, name, caption);
    return button;
}

// The chapter chooser: the drop-down shows the chosen chapter; its name beside it is a button
// that slides the two out of the bar and back.
void DifficultyRow(World& world, GameObject* bar, int row, OptionsScript* options) {
    // This plain element holds the row's place in the bar, while the chip inside it is free to
    // slide. It counts as one child of the bar, like each button row.
    GameObject* place = MakeElement(world, bar, "DifficultyRow",
                                    At(kTop, kTop, HubRow(row).position, {100, kHubButton}));
    GameObject* chip = MakePanel(world, place, "DifficultyDropdown", Centred({0, 0}, {88, 42}),
                                 {kWhite, radius::kPill});
    auto* dropdown = chip->AddComponent<Dropdown>();
    dropdown->options = {"Easy", "Medium", "Hard"};
    dropdown->targetGraphic = chip->GetComponent<Image>();
    Text* value = MakeLabel(world, chip, "DifficultyValue", Fill({12, 4}), "",
                            {.size = type::kSmall, .colour = kInk, .bold = true, .wrap = false});
    // Copies the chosen option's text to the chip. The index is checked against the current
    // options, so one out of range leaves the old text standing.
    auto show = [ref = Ref<Text>(value), dropdown = Ref<Dropdown>(dropdown)](int index) {
        Text* t = ref.get();
        Dropdown* d = dropdown.get();
        if (t && d && index >= 0 && index < static_cast<int>(d->options.size())) {
            t->text = d->options[static_cast<size_t>(index)];
        }
    };
    dropdown->onValueChanged.AddListener(show);
    // The listener runs on later changes only, and the label starts empty, so the first value is
    // shown by hand.
    show(dropdown->value());
    // A child of the chip, so both slide together. It ends 44 + 18 = 62 left of the row's centre,
    // close to the 22 + 38 = 60 of the other captions, which keeps the names in one column.
    GameObject* caption = MakePanel(world, chip, "DifficultyCaption",
                                    At(kLeft, kRight, {-18.0f, 0.0f}, {150, 36}), {kClear});
    AddButton(caption, On(options, &OptionsScript::bringOutDropdown));
    MakeLabel(world, caption, "DifficultyCaptionLabel", Fill(), "Difficulty", kHubCaption);
    options->pDropDown = dropdown;
}

// Asks before the records go: one tap on the reset row would otherwise wipe every star.
GameObject* ResetConfirmation(World& world, OptionsScript* options) {
    // The dialog has its own canvas and is not parented to the bar, so it neither slides with the
    // bar nor shifts the count of the bar's children.
    GameObject* canvas = MakeCanvas(world, "ResetConfirmCanvas", 40);
    GameObject* dim = MakePanel(world, canvas, "ResetConfirm", Fill(), {kDim});
    GameObject* card =
        MakeCard(world, dim, "ResetConfirmCard", Centred({0, 0}, {640, 380}), "RESET RECORDS",
                 {.banner = kRed, .bannerHeight = 88, .titleSize = type::kTitle});
    MakeLabel(world, card, "ResetConfirmQuestion", At(kTop, {0, 112}, {560, 50}),
              "Reset all stage records?", {.size = type::kLabel, .colour = kInk, .bold = true});
    MakeLabel(world, card, "ResetConfirmDetail", At(kTop, {0, 166}, {540, 70}),
              "Stars, best scores and times go back to zero. The stages you have opened stay "
              "open.",
              {.size = type::kCaption, .colour = kSoftInk});
    MakeButton(world, card, "ResetConfirmNo", At(kBottom, {-130, -28}, {220, 72}), "NO",
               {.colour = kPaleInk}, ShowOnTap(dim, false));
    // The two Refs are checked separately, so the dialog still closes if the script has gone.
    MakeButton(world, card, "ResetConfirmYes", At(kBottom, {130, -28}, {220, 72}), "YES",
               {.colour = kRed}, [ref = Ref<OptionsScript>(options), dim = Ref<GameObject>(dim)] {
                   if (OptionsScript* o = ref.get()) o->ResetHighScore();
                   if (GameObject* d = dim.get()) d->SetActive(false);
               });
    // Hidden only after it is complete. The dim panel is returned because it is the parent of the
    // card, so switching it shows or hides the whole dialog.
    dim->SetActive(false);
    return dim;
}

}  // namespace

OptionsScript* BuildHubOptions(World& world, GameObject* bar, GameObject* creditsPanel,
                               CrawlingCredits* credits) {
    auto* options = bar->AddComponent<OptionsScript>();
    options->creditsPanel = creditsPanel;
    options->CC = credits;
    auto* reveal = bar->AddComponent<BarReveal>();
    if (GameObject* side = bar->parent()) reveal->covered.push_back(side->Find("DailyButton"));
    // Each row takes the next number, so a row put in between moves the later ones down by itself.
    int row = 0;
    for (const Switch& s : kSwitches) {
        GameObject* button =
            HubButton(world, bar, row++, s.name, s.caption, s.colour, s.mark, On(options, s.flip));
        // Fills the script's field for this switch. The two gentle switches have no row in the
        // hub, so their tick fields are not set here.
        options->*s.tick = TickBadge(world, button, s.name, 22.0f);
    }
    DifficultyRow(world, bar, row++, options);
    HubButton(world, bar, row++, "CreditsButton", "Credits", kGold, "★",
              On(options, &OptionsScript::ShowCredits));
    HubButton(world, bar, row++, "ResetButton", "Reset records", kRed, "↺",
              ShowOnTap(ResetConfirmation(world, options), true));
    HubButton(world, bar, row++, "RestartButton", "Restart", kDeepBlue, "⌂",
              On(options, &OptionsScript::RestartApp));
    // Built without a handler, because the PrivacyPolicy that the handler calls sits on the button
    // itself and can only be added once the button exists.
    GameObject* privacy =
        HubButton(world, bar, row++, "PrivacyButton", "Privacy", kSoftInk, "§", nullptr);
    auto* policy = privacy->AddComponent<PrivacyPolicy>();
    privacy->GetComponent<Button>()->onClick.AddListener([ref = Ref<PrivacyPolicy>(policy)] {
        if (PrivacyPolicy* p = ref.get()) p->OpenPrivacyPolicy();
    });
    // After the privacy row: the selector hides the bar's tenth child while the bar is closed.
    HubButton(world, bar, row++, "ClassicMenuButton", "Classic menu", kAmber, "☰", [&world] {
        if (NewLoader* loader = NewLoader::instance(world)) loader->LoadOldMenu();
    });
    return options;
}

// Uses the same switch table as the hub, with the gentle switches after it. The script sits on the
// holder and not on the panel, so hiding the panel does not deactivate the script's object.
GameObject* BuildRoundSettings(World& world, GameObject* parent, GameObject* holder,
                               GameObject* joystick, std::function<void()> close) {
    auto* options = holder->AddComponent<OptionsScript>();
    options->joystick = joystick;
    GameObject* panel = MakeElement(world, parent, "SettingsPanel", Fill());
    // Six rows between the page menu's title and its back button, clear of the round's
    // question bar.
    GameObject* card =
        MakeCard(world, panel, "SettingsCard", Centred({0, 9}, {520, 520}), "SETTINGS",
                 {.banner = kPlum, .bannerHeight = 80, .titleSize = type::kTitle});
    // Starts just below the 80 high banner and runs on through both tables: 84, 142, 200, 258,
    // 316, 374. The sixth row ends at 430, and DONE starts at 520 - 20 - 64 = 436.
    float y = 84.0f;
    // The arrays differ in length and so in type; spans let one loop take both.
    for (std::span<const Switch> table :
         {std::span<const Switch>(kSwitches), std::span<const Switch>(kGentleSwitches)}) {
        for (const Switch& s : table) {
            MakeLabel(world, card, std::string(s.name) + "Caption",
                      At(kTopLeft, {48, y}, {320, 56}), s.caption,
                      {.size = type::kLabel,
                       .colour = kInk,
                       .bold = true,
                       .align = TextAnchor::MiddleLeft});
            GameObject* button = RoundSwitch(world, card, s.name, At(kTopRight, {-56, y}, {56, 56}),
                                             s.colour, s.mark, type::kNumber, On(options, s.flip));
            options->*s.tick = TickBadge(world, button, s.name, 26.0f);
            y += 58.0f;  // a switch's height and a little: the rows do not overlap
        }
    }
    MakeButton(world, card, "SettingsDone", At(kBottom, {0, -20}, {220, 64}), "DONE",
               {.colour = kGreen}, [ref = Ref<OptionsScript>(options), close = std::move(close)] {
                   // Saves before closing, so the choices are stored by the time the caller's
                   // close runs. An empty close is allowed and skipped, since calling an empty
                   // std::function throws.
                   if (OptionsScript* o = ref.get()) o->SavePrefs();
                   if (close) close();
               });
    panel->SetActive(false);
    return panel;
}

}  // namespace calcora
