/*
 * Builds the whole hub: light, camera, set, navigation, home section, game modes and the other
 * sections. The parts are joined through two components: the MovingCamera, which holds the section
 * canvases and navigation buttons, and the GamemodeSelector, which holds the submenus, daily rows
 * and continue button. Callbacks for these two look them up in the world when pressed. The order
 * in BuildHubScene matters, since later steps read fields and find objects by name that earlier
 * steps made. RegisterHubScene ties the builder to the scene's name and index.
 */
#include "scenes/hub_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "flow/round_start.h"
#include "flow/scene_names.h"
#include "menus/audio_script.h"
#include "menus/gamemode_selector.h"
#include "menus/hub_back_key.h"
#include "menus/moving_camera.h"
#include "menus/pre_game_choice.h"
#include "menus/section_fade.h"
#include "menus/set_piece_culling.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "scenes/chapter_looks.h"
#include "scenes/credits_panel.h"
#include "scenes/hub_daily_rows.h"
#include "scenes/hub_match_menu.h"
#include "scenes/hub_pregame.h"
#include "scenes/hub_progress_room.h"
#include "scenes/hub_score_room.h"
#include "scenes/hub_set.h"
#include "scenes/hub_shop_room.h"
#include "scenes/hub_story_page.h"
#include "scenes/hub_top_bar.h"
#include "scenes/hub_trophy_room.h"
#include "scenes/loading_screen.h"
#include "scenes/options_panel.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// The hub's sky: the round scenes' light over a brighter, daytime backdrop.
constexpr glm::vec4 kHubSky{0.53f, 0.77f, 0.95f, 1.0f};

// Wraps a camera move as a button callback. The rig is looked up at the press, and without one
// nothing happens; the world is held by reference and must outlive the button.
std::function<void()> OnRig(World& world, void (MovingCamera::*move)()) {
    return [&world, move] {
        if (MovingCamera* rig = MovingCamera::instance(world)) (rig->*move)();
    };
}

// The same for the menus' component, for buttons that open or toggle something without moving the
// camera directly.
std::function<void()> OnModes(World& world, void (GamemodeSelector::*operation)()) {
    return [&world, operation] {
        if (GamemodeSelector* modes = GamemodeSelector::instance(world)) (modes->*operation)();
    };
}

// A round white button with a coloured picture and, when given, a caption under it.
IconButtonStyle RoundButton(glm::vec4 iconColour, std::string caption = "") {
    // Returns a style by value, so a caller can change its own copy without touching other
    // buttons. The caption's look is set even when the caption is empty.
    IconButtonStyle style;
    style.colour = kWhite;
    style.iconColour = iconColour;
    style.iconSize = 56;
    style.caption = std::move(caption);
    style.captionStyle = {.size = type::kHint, .colour = kWhite, .bold = true, .outline = kOutline};
    style.captionSize = {120, 22};
    style.captionGap = 2;
    return style;
}

// The continue buttons: the highest open stage, once the player is chosen.
std::function<void()> ContinueStory(World& world) {
    // Both components are checked before either is used, so a press never picks a stage without
    // being able to open the stand. LastPlayed comes first so that the stage is chosen by the time
    // the stand opens.
    return [&world] {
        GamemodeSelector* selector = GamemodeSelector::instance(world);
        PreGameChoice* stand = PreGameChoice::instance(world);
        if (!selector || !stand) return;
        selector->LastPlayed();
        stand->Open();
    };
}

// Gives the face of a button, which the rig and the menus keep instead of the object itself.
Image* ImageOf(GameObject* object) {
    return object->GetComponent<Image>();
}

// Expects a button made by MakeIconButton, whose picture is a child called "Icon"; the child is
// used unchecked, so a plain button must not be passed.
RectTransform* IconOf(GameObject* button) {
    return button->Find("Icon")->GetComponent<RectTransform>();
}

// A section's canvas: its title on a ribbon, hidden until the camera goes there.
GameObject* SectionCanvas(World& world, const char* name, const char* title, glm::vec4 colour) {
    // Order 5 keeps a section under the home canvas at 10 and the navigation at 20, so the
    // navigation bar stays on top in every section built here.
    GameObject* canvas = MakeCanvas(world, name, 5);
    GameObject* ribbon = MakePanel(world, canvas, std::string(name) + "Ribbon",
                                   At(kTop, kTop, {0, 28}, {520, 84}), {colour, radius::kChip});
    MakeLabel(world, ribbon, std::string(name) + "Title", Fill({24, 8}), title,
              {.size = type::kTitle, .colour = kWhite, .bold = true, .outline = kTextShade});
    // The canvas is returned hidden, and the room builders add their content to it in that state.
    canvas->SetActive(false);
    return canvas;
}

// One entry of the navigation bar. The move serves both as the button's action and as the key that
// decides which of the rig's fields receives the button.
struct NavButton {
    const char* name;
    const char* caption;
    const char* mark;
    float x;
    void (MovingCamera::*move)();
};

// The navigation bar along the bottom, always shown, with the big play button in its middle.
void BuildNavigation(World& world, MovingCamera& rig) {
    // Order 20 lies over the home canvas and the sections, and under the lobby and the pre-game at
    // 25 and the progress card at 30. The lobby later finds this canvas by its name.
    GameObject* canvas = MakeCanvas(world, "NavigationCanvas", 20);
    // As the pre-game's bar, which lies over this one and has to cover it.
    canvas->GetComponent<Canvas>()->minimumWidth = kPreGameWidth;
    // The buttons ride on the bar, which the hub's opening slides in.
    GameObject* bar =
        MakePanel(world, canvas, "BottomBar", At(kBottom, kBottom, {0, 0}, {1400, 118}),
                  {WithAlpha(kNight, 0.86f), 0.0f});
    // The x values count from the bar's middle. The gap between -300 and 300 is left for the play
    // button, which is 300 wide and so covers -150 to 150.
    const NavButton buttons[] = {
        {"HomeButton", "Home", "⌂", -480, &MovingCamera::MoveCameraToMain},
        {"AchievementButton", "Trophies", "★", -300, &MovingCamera::MoveCameraToAchievement},
        {"LeaderboardButton", "Scores", "#", 300, &MovingCamera::MoveCameraToLeaderboard},
        {"ShopButton", "Shop", "$", 480, &MovingCamera::MoveCameraToShop},
    };
    for (const NavButton& nav : buttons) {
        GameObject* button =
            MakeIconButton(world, bar, nav.name, At(kBottom, kCentre, {nav.x, -64}, {84, 84}),
                           RoundButton(kBlue, nav.caption), OnRig(world, nav.move));
        MakeLabel(world, button->Find("Icon"), std::string(nav.name) + "Mark", Fill(), nav.mark,
                  {.size = type::kLabel, .colour = kWhite, .bold = true});
        Image* face = ImageOf(button);
        // The button is recognised by its member pointer, not by its place in the list, so entries
        // can be reordered freely. A fifth entry would need a branch of its own, because the last
        // one takes whatever is left as the shop.
        if (nav.move == &MovingCamera::MoveCameraToMain) {
            rig.butHome = face;
            rig.iHome = IconOf(button);
        } else if (nav.move == &MovingCamera::MoveCameraToAchievement) {
            rig.butAchievement = face;
            rig.iAchievement = IconOf(button);
        } else if (nav.move == &MovingCamera::MoveCameraToLeaderboard) {
            rig.butLeaderboard = face;
            rig.iLeaderboard = IconOf(button);
        } else {
            // For the shop the face alone is kept, without its icon.
            rig.butShop = face;
        }
    }
    // At 104 high and centred 78 above the bottom edge, the button reaches 130, so it rises 12
    // over the 118 high bar. The pre-game's bar is 140 high and covers that too.
    MakeButton(world, bar, "PlayButton", At(kBottom, kCentre, {0, -78}, {300, 104}), "PLAY",
               {.colour = kOrange, .textSize = type::kTitle},
               OnRig(world, &MovingCamera::MoveCameraToGamemode));
}

// The home section's bars: the title and the continue button on top, the daily and options
// buttons down the right.
void BuildHome(World& world, MovingCamera& rig, GamemodeSelector& modes) {
    // Order 10 places the home bars over the section canvases. This canvas is not hidden here and
    // gets no section fade, as the hub starts at home.
    GameObject* canvas = MakeCanvas(world, "HomeCanvas", 10);
    // Across the whole width: the player's bar sits at its left edge, the title in its middle.
    GameObject* top =
        MakeElement(world, canvas, "TopBar", Place{{0, 0}, {1, 0}, kTop, {0, 0}, {0, 300}});
    MakeLabel(world, top, "GameTitle", At(kTop, kTop, {0, 26}, {400, 110}), "CALCORA",
              {.size = type::kDisplay, .colour = kWhite, .bold = true, .outline = kOutline});
    MakeLabel(world, top, "Tagline", At(kTop, kTop, {0, 126}, {480, 36}),
              "Walk the cubes, make the numbers",
              {.size = type::kBody, .colour = kWhite, .outline = kOutline});
    // Made with an empty text because the button needs two lines: its own label is moved and
    // filled below, and the second line is added as a separate label.
    GameObject* resume =
        MakeButton(world, top, "LastPlayedButton", At(kTop, kTop, {0, 176}, {420, 86}), "",
                   {.colour = kGreen, .textSize = type::kBody}, ContinueStory(world));
    if (GameObject* label = resume->Find("LastPlayedButtonLabel")) {
        AddPlace(label, At(kTop, kTop, {0, 8}, {380, 36}));
        label->GetComponent<Text>()->text = "CONTINUE";
    }
    modes.HighestPlayed =
        MakeLabel(world, resume, "HighestPlayed", At(kBottom, kBottom, {0, -8}, {380, 30}), "",
                  {.size = type::kCaption, .colour = kWhite, .bold = true});
    modes.LastPlayedButton = resume;
    BuildHubTopBar(world, top);
    // Stored for the steps that follow: the credits panel and the progress room both take the top
    // bar from the rig.
    rig.topBar = top;

    GameObject* side =
        MakeElement(world, canvas, "SettingsBar", At(kTopRight, {-24, 24}, {100, 640}));
    // BuildProgressRoom looks for this bar by its name under the side bar, so neither the name nor
    // the parent can change alone.
    GameObject* options = MakePanel(world, side, "OptionsBar", At(kTop, kTop, {0, 0}, {100, 100}),
                                    {WithAlpha(kNight, 0.7f), radius::kCard});
    GameObject* gear =
        MakeIconButton(world, options, "OptionsButton", At(kTop, kTop, {0, 8}, {84, 84}),
                       RoundButton(kPlum), OnModes(world, &GamemodeSelector::OpenOptions));
    MakeLabel(world, gear->Find("Icon"), "OptionsMark", Fill(), "⚙",
              {.size = type::kNumber, .colour = kWhite, .bold = true});
    // The menus keep the bar's RectTransform; the hub's builder goes back from it to the object
    // when it sets up the options.
    modes.OptionsBar = options->GetComponent<RectTransform>();
    // The options bar fills the first 100 units of the side bar, so the daily button at 120 starts
    // 20 below it.
    GameObject* daily =
        MakeIconButton(world, side, "DailyButton", At(kTop, kTop, {0, 120}, {84, 84}),
                       RoundButton(kGold, "Daily"), OnModes(world, &GamemodeSelector::ToggleDaily));
    MakeLabel(world, daily->Find("Icon"), "DailyMark", Fill(), "☀",
              {.size = type::kNumber, .colour = kWhite, .bold = true});
    modes.butDaily = ImageOf(daily);
    rig.settingsBar = side;

    // The panel slides open by its width; what it holds is drawn by its children so that the
    // dark card behind them comes first.
    GameObject* panel =
        MakePanel(world, canvas, "DailyMenu",
                  At(kTopRight, kTopRight, {-140, 272}, GamemodeSelector::kDailyClosed),
                  {WithAlpha(kCream, 0.0f), radius::kSlot, false});
    // The menus keep the panel and its five rows as RectTransforms, which give them their places
    // and sizes. The panel starts at kDailyClosed, its closed size.
    modes.DailyMenu = panel->GetComponent<RectTransform>();
    // The reward rows are sized wider than the task list (1.4 and 1.94 times its width); one card
    // as wide as the widest, centred and growing with the slide, holds it all. It opens under the
    // daily button, clear of the continue button.
    MakePanel(world, panel, "DailyBackdrop",
              Place{{-0.47f, 0.0f}, {1.47f, 0.0f}, {0.5f, 0.0f}, {0.0f, -10.0f}, {20.0f, 334.0f}},
              {WithAlpha(kNight, 0.88f), radius::kCard});
    MakePanel(world, panel, "DailyFace", Fill(), {kCream, radius::kSlot, false});
    // Makes a row of zero width, centred at the panel's top, since the width depends on how far
    // the panel has slid open. Only the height and the offset are fixed here.
    auto row = [&](const char* name, float y, float height) {
        return MakePanel(world, panel, name, At(kTop, kTop, {0, y}, {0, height}),
                         {WithAlpha(kPaleInk, 0.15f), radius::kBar, false})
            ->GetComponent<RectTransform>();
    };
    // The task rows are 74.3 high and 78 apart, so they end at 80.3, 158.3 and 236.3. The reward
    // rows follow at 250 and 284, and the last ends at 314; a change here has to be matched in the
    // backdrop's height.
    modes.Daily1 = row("Daily1", 6, 74.3f);
    modes.Daily2 = row("Daily2", 84, 74.3f);
    modes.Daily3 = row("Daily3", 162, 74.3f);
    modes.DailyReward = row("DailyReward", 250, 30);
    modes.DailyClaim = row("DailyClaim", 284, 30);
    // Called after the rows exist, because it fills the rows it finds under the panel.
    BuildDailyRows(panel);
}

// Describes one mode's card as data, with the GamemodeSelector method that its play button calls.
struct ModeCard {
    const char* name;
    const char* title;
    const char* blurb;
    glm::vec4 colour;
    float x;
    void (GamemodeSelector::*open)();
};

// Makes a dimmed full-screen layer with a card on it and returns the card, so that callers can add
// to it. The menu to show or hide is the layer, which callers reach as the card's parent.
GameObject* Submenu(World& world, GameObject* canvas, const char* name, const char* title,
                    glm::vec4 colour) {
    GameObject* dim = MakePanel(world, canvas, name, Fill(), {kDim, 0.0f});
    GameObject* card = MakeCard(world, dim, std::string(name) + "Card",
                                Centred({0, -20}, {560, 460}), title, {.banner = colour});
    // The close button switches the layer off itself, without going through the menus' component.
    // It holds the layer by a Ref and does nothing when that gives null.
    MakeButton(world, card, std::string(name) + "Close", At(kBottom, kBottom, {0, -28}, {220, 64}),
               "CLOSE", {.colour = kPaleInk}, [dim = Ref<GameObject>(dim)] {
                   if (GameObject* menu = dim.get()) menu->SetActive(false);
               });
    dim->SetActive(false);
    return card;
}

// A mode's three difficulties, each choosing a round of that mode from its first stage.
void DifficultyChoice(World& world, GameObject* card, const std::string& name, RoundMode mode) {
    // The buttons stand at -60, 10 and 80 for the first three difficulties, 60 high with 10
    // between. Their names join the menu's name and the chapter's title, by which the arena's
    // match menu finds them again.
    for (int d = 0; d < static_cast<int>(kChapterLooks.size()); ++d) {
        const ChapterLook& look = kChapterLooks[static_cast<size_t>(d)];
        MakeButton(world, card, name + look.title,
                   Centred({0.0f, -60.0f + 70.0f * static_cast<float>(d)}, {300, 60}), look.title,
                   {.colour = look.colour}, [&world, mode, d] {
                       // The stand is checked before anything is written, so a press that cannot
                       // open it leaves the stored round start as it was.
                       PreGameChoice* stand = PreGameChoice::instance(world);
                       if (!stand) return;
                       // Stores the mode, the difficulty d and stage index 0. This has to come
                       // before the stand opens, since the round is then set up from what is
                       // stored.
                       WriteRoundStart(world.prefs(), mode, d, 0);
                       stand->Open();
                   });
    }
}

// Builds the three mode cards first and the submenus after them on the same canvas, so a submenu's
// dim layer lies over the cards.
void BuildGameModes(World& world, MovingCamera& rig, GamemodeSelector& modes) {
    GameObject* canvas = SectionCanvas(world, "GameModeCanvas", "GAME MODES", kBlue);
    // Three cards of 340 side by side, 60 apart.
    canvas->GetComponent<Canvas>()->minimumWidth = 1180.0f;
    const ModeCard cards[] = {
        {"StoryCard", "STORY", "24 stages in three chapters", kGreen, -400,
         &GamemodeSelector::OpenLegacy},
        {"TimeAttackCard", "TIME ATTACK", "Beat the clock, stage after stage", kOrange, 0,
         &GamemodeSelector::OpenTimeAttack},
        {"ArenaCard", "ARENA", "A board of numbers and operators", kPurple, 400,
         &GamemodeSelector::OpenArena},
    };
    for (const ModeCard& mode : cards) {
        GameObject* card =
            MakeCard(world, canvas, mode.name, Centred({mode.x, 10}, {340, 380}), mode.title,
                     {.banner = mode.colour, .bannerHeight = 84, .titleSize = type::kLabel});
        MakeLabel(world, card, std::string(mode.name) + "Blurb", Centred({0, 0}, {280, 110}),
                  mode.blurb, {.size = type::kBody, .colour = kSoftInk});
        MakeButton(world, card, std::string(mode.name) + "Play",
                   At(kBottom, kBottom, {0, -28}, {220, 68}), "PLAY", {.colour = mode.colour},
                   OnModes(world, mode.open));
    }
    GameObject* story = Submenu(world, canvas, "LegacyMenu", "STORY", kGreen);
    // Works as the continue button on the home section does, through the same callback.
    MakeButton(world, story, "ContinueStory", Centred({0, 40}, {360, 76}), "CONTINUE",
               {.colour = kGreen}, ContinueStory(world));
    // Moves the camera to the story section, where a stage can be picked, instead of opening the
    // stand straight away.
    MakeButton(world, story, "ChooseStage", Centred({0, -50}, {360, 76}), "CHOOSE STAGE",
               {.colour = kBlue}, [&world] {
                   if (MovingCamera* camera = MovingCamera::instance(world))
                       camera->MoveCameraToStory();
               });
    // The parent is kept because it is the layer that covers the screen; hiding the card alone
    // would leave the dimming behind.
    modes.LegacyMenu = story->parent();
    GameObject* timeAttack = Submenu(world, canvas, "TimeAttackMenu", "TIME ATTACK", kOrange);
    DifficultyChoice(world, timeAttack, "TimeAttackMenu", RoundMode::TimeAttack);
    modes.TimeAttackMenu = timeAttack->parent();
    GameObject* arena = Submenu(world, canvas, "ArenaMenu", "ARENA", kPurple);
    DifficultyChoice(world, arena, "ArenaMenu", RoundMode::Arena);
    // Has to follow DifficultyChoice, since it finds the arena's difficulty buttons by name and
    // moves them into a row. It also builds the lobby, which needs the navigation canvas.
    BuildArenaMatchMenu(world, arena);
    modes.ArenaMenu = arena->parent();
    rig.GameModeCanvas = canvas;
}

}  // namespace

// Runs the build in an order set by its lookups: camera and rig, set, menus' component,
// navigation, home, modes, then the rooms that take the bars from the rig. Fades, the home
// button's colour and the opening come last, as they work on finished pieces.
void BuildHubScene(World& world) {
    GameObject* sun = world.CreateObject("Directional Light");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->type = Light::Type::Directional;
    light->intensity = 1.0f;

    // The camera comes before the menus, because the lobby's name tags ask for the main camera
    // while they are built.
    GameObject* view = world.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    view->transform().SetPosition(MovingCamera::kMainPos);
    // Looking a little down onto each island keeps the one above out of the picture.
    view->transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
    auto* camera = view->AddComponent<Camera>();
    camera->backgroundColor = kHubSky;
    // The rig sits on the camera's own object and starts at kMainPos, the home view. The builders
    // below fill its fields with the canvases and buttons.
    auto* rig = view->AddComponent<MovingCamera>();
    rig->camera = camera;

    const HubSet set = BuildHubSet(world);
    // BuildHubSet has to run first, as the set's root is found by its name.
    view->AddComponent<SetPieceCulling>()->set = world.Find("HubSet");
    rig->StoryBack = set.storyBack;
    rig->characterM = set.characterM;
    rig->characterF = set.characterF;

    // The menus' component gets an object of its own, so it does not depend on a canvas being
    // shown or hidden.
    auto* modes = world.CreateObject("GamemodeSelector")->AddComponent<GamemodeSelector>();
    BuildNavigation(world, *rig);
    BuildHome(world, *rig, *modes);
    BuildGameModes(world, *rig, *modes);
    // The navigation canvas is found by name, and the two other bars come from the rig, so both
    // BuildNavigation and BuildHome have to be done.
    const CreditsPanel credits =
        BuildCreditsPanel(world, {.topBar = rig->topBar.get(),
                                  .bottomBar = world.Find("NavigationCanvas"),
                                  .settingsBar = rig->settingsBar.get()});
    // Comes before the progress room, which looks for the OptionsScript on this bar and leaves its
    // switches out when there is none.
    BuildHubOptions(world, &modes->OptionsBar->gameObject(), credits.panel, credits.credits);
    BuildProgressRoom(world, rig->topBar.get(), rig->settingsBar.get());
    // The story page makes its own canvas and needs the camera and the set's stations; the three
    // rooms below are given a section canvas to fill.
    rig->StoryCanvas = BuildStoryPage(world, camera, set.stations);
    rig->AchievementCanvas =
        BuildTrophyRoom(world, SectionCanvas(world, "AchievementCanvas", "TROPHIES", kDeepGold));
    rig->LeaderboardCanvas =
        BuildScoreRoom(world, SectionCanvas(world, "LeaderboardCanvas", "HIGH SCORES", kDeepBlue));
    rig->ShopCanvas = BuildShopRoom(world, SectionCanvas(world, "ShopCanvas", "SHOP", kRed),
                                    set.characterF, set.characterM);
    // The returned canvas can be dropped, as BuildPreGame stores it in the rig, from where the
    // loop below takes it.
    BuildPreGame(world, *rig);
    using Section = MovingCamera::Section;
    // Pairs each canvas with the section it belongs to. This must follow all the builders above,
    // since a canvas read too early would be null and go without its fade.
    for (auto [canvas, section] : {std::pair{rig->GameModeCanvas.get(), Section::Gamemode},
                                   {rig->StoryCanvas.get(), Section::Legacy},
                                   {rig->PreGameCanvas.get(), Section::PreGame},
                                   {rig->AchievementCanvas.get(), Section::Achievement},
                                   {rig->LeaderboardCanvas.get(), Section::Leaderboard},
                                   {rig->ShopCanvas.get(), Section::Shop}}) {
        // A canvas that was not made is skipped, so one absent section does not stop the others.
        if (canvas) AddSectionFade(*canvas, section);
    }
    world.CreateObject("HubBackKey")->AddComponent<HubBackKey>();
    // The camera starts at home without a press on the home button, so the button is given its
    // pressed colour by hand.
    if (Image* home = rig->butHome.get()) home->color = rig->pressed;
    // The hub's music, which the options switch and the credits change.
    GameObject* sound = world.CreateObject("SoundSource");
    // The source is added before the script, so it is already on the object when the script joins
    // it.
    sound->AddComponent<AudioSource>();
    sound->AddComponent<AudioScript>();
    // Last, so that the loading screen and the opening find the bars and canvases in place.
    BuildHubLoadingAndOpening(world);
}

// Hands the world the builder under the scene's name and index. Nothing is built here; the scene's
// name is copied into a string for the call.
void RegisterHubScene(World& world) {
    world.scenes().Register(std::string(kHubScene.name), kHubScene.buildIndex, BuildHubScene);
}

}  // namespace calcora
