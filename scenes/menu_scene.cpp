/*
 * Builds the menu as a set of pages on one canvas, over a drifting background and under two rooms
 * with canvases of their own. One NextMenu is the centre: the builders store each page in one of
 * its fields, and the buttons call its methods, which decide what is shown. Choices such as the
 * chapter travel through the saved preferences and the round mode. The build order matters: the
 * stage cards come before the chapter page that switches them, and the title and button bar before
 * the credits that take them. Pages are hidden at the end, once their fields are filled.
 */
#include "scenes/menu_scene.h"

#include <array>
#include <functional>
#include <string>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "menus/audio_script.h"
#include "menus/background_scrolling.h"
#include "menus/new_loader.h"
#include "menus/next_menu.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/chapter_looks.h"
#include "scenes/credits_panel.h"
#include "scenes/hub_score_room.h"
#include "scenes/hub_story_page.h"
#include "scenes/hub_trophy_room.h"
#include "scenes/loading_screen.h"
#include "scenes/options_panel.h"
#include "scenes/ui_kit.h"
#include "story/crawling_credits.h"
#include "story/story_stage.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

constexpr float kTileWidth = backgroundScrolling::kTileWidth;
// Higher orders are drawn over lower ones: the rooms at 12 lie above the menu at 10, and both lie
// above the background at 0.
constexpr int kBackgroundOrder = 0;
constexpr int kMenuOrder = 10;
constexpr int kRoomOrder = 12;

// Turns an action on the menu into a click handler. It holds a Ref and looks the menu up on the
// click, so if the menu is gone by then the click does nothing.
std::function<void()> OnMenu(NextMenu* menu, std::function<void(NextMenu&)> action) {
    return [ref = Ref<NextMenu>(menu), action = std::move(action)] {
        if (NextMenu* m = ref.get()) action(*m);
    };
}

// One tile of the background: a band of sky with the signs of sums drifting in it, wide enough
// that its repeat never shows on a screen.
GameObject* BackgroundTile(World& world, GameObject* canvas, int index) {
    const std::string name = "BackgroundTile" + std::to_string(index + 1);
    GameObject* tile =
        MakePanel(world, canvas, name,
                  At(kLeft, kLeft, {kTileWidth * static_cast<float>(index), 0}, {kTileWidth, 900}),
                  {kDeepBlue, 0.0f, false});
    constexpr std::array<const char*, 10> kSigns = {"+", "7", "×", "3", "÷",
                                                    "9", "−", "5", "=", "2"};
    constexpr int kCount = 30;
    // The signs are scattered by arithmetic and not at random, so both tiles carry the same
    // pattern and one can take the other's place unnoticed. Thirty signs go through the list of
    // ten three times.
    for (int i = 0; i < kCount; ++i) {
        // The middle of the i-th of 30 equal columns. The first and last signs keep half a column
        // from the tile's edges, so the spacing stays even across the join of two tiles.
        const float x = (static_cast<float>(i) + 0.5f) * kTileWidth / kCount;
        // The remainder runs from 0 to 6, which gives heights from -285 to 285 in steps of 95. For
        // i = 1, 37 % 7 = 2, so y = -95. As 37 and 7 share no factor, any seven signs in a row
        // have seven different heights.
        const float y = static_cast<float>((i * 37) % 7 - 3) * 95.0f;
        // Cycles through the sizes 70, 96, 122 and 148; for i = 1, 53 % 4 = 1 gives 96, and a text
        // size of 76 after the cut to a whole number.
        const float size = 70.0f + static_cast<float>((i * 53) % 4) * 26.0f;
        MakeLabel(world, tile, name + "Sign" + std::to_string(i),
                  Around(kLeft, {x, y}, {size, size}),
                  kSigns[static_cast<size_t>(i) % kSigns.size()],
                  {.size = static_cast<int>(size * 0.8f),
                   .colour = WithAlpha(kWhite, 0.16f),
                   .bold = true,
                   .fit = false});
    }
    return tile;
}

void BuildBackground(World& world) {
    GameObject* canvas = MakeCanvas(world, "BackgroundCanvas", kBackgroundOrder);
    auto* scrolling = canvas->AddComponent<backgroundScrolling>();
    scrolling->fSpeed = 60.0f;
    // The tiles start side by side, the first at x = 0 and the second one tile width to the right,
    // and are stored in that order.
    for (int i = 0; i < 2; ++i) {
        scrolling->Background[static_cast<size_t>(i)] =
            BackgroundTile(world, canvas, i)->GetComponent<RectTransform>();
    }
}

// A page: a card in the middle of the screen with its shadow, in a holder of the page's name
// that the menu shows and hides. Returns the card.
GameObject* Page(World& world, GameObject* canvas, const std::string& name, const char* title,
                 glm::vec4 banner, glm::vec2 size) {
    GameObject* holder = MakeElement(world, canvas, name, Fill());
    return MakeCard(world, holder, name + "Card", Centred({0, 30}, size), title,
                    {.banner = banner, .bannerHeight = 84, .titleSize = type::kTitle});
}

// The two texts are plain pointers that are not owned here, so they must outlive the call to
// ButtonGrid; string literals do.
struct PageButton {
    const char* name;
    const char* label;
    glm::vec4 colour;
    std::function<void(NextMenu&)> action;
};

void ButtonGrid(World& world, GameObject* card, NextMenu* menu,
                const std::vector<PageButton>& buttons, float top) {
    constexpr glm::vec2 kSize{270, 66};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Buttons fill two columns row by row, and the last of an odd number is centred. With the
        // main page's seven and a top of 112, i = 2 lands at x = -155, y = 196, and i = 6 at x =
        // 0, y = 364. Buttons 270 wide at ±155 leave a gap of 40 between the columns.
        const bool alone = i + 1 == buttons.size() && buttons.size() % 2 == 1;
        const float x = alone ? 0.0f : (i % 2 == 0 ? -155.0f : 155.0f);
        const float y = top + static_cast<float>(i / 2) * 84.0f;
        MakeButton(world, card, buttons[i].name, At(kTop, {x, y}, kSize), buttons[i].label,
                   {.colour = buttons[i].colour}, OnMenu(menu, buttons[i].action));
    }
}

void MainPage(World& world, GameObject* canvas, NextMenu* menu) {
    GameObject* page = Page(world, canvas, "MainMenuPanel", "MAIN MENU", kGreen, {720, 470});
    ButtonGrid(
        world, page, menu,
        {{"MenuStoryButton", "STORY", kGreen,
          [](NextMenu& m) {
              // Story sets its mode here and goes straight to the chapters. The endless button
              // sets none, because its page still has to ask for time attack or arena.
              m.SetMode(static_cast<int>(RoundMode::Story));
              m.ChangeButtonTextToDifficulty();
          }},
         {"MenuEndlessButton", "ENDLESS", kOrange, [](NextMenu& m) { m.SelectEndless(); }},
         {"MenuSettingsButton", "SETTINGS", kPlum, [](NextMenu& m) { m.SelectSettings(); }},
         {"MenuCreditsButton", "CREDITS", kGold, [](NextMenu& m) { m.SelectCredits(); }},
         {"MenuHighscoreButton", "HIGH SCORES", kDeepBlue,
          [](NextMenu& m) { m.SelectHighscore(); }},
         {"MenuAchievementButton", "TROPHIES", kPurple, [](NextMenu& m) { m.SelectAchivement(); }},
         {"MenuExitButton", "EXIT", kRed, [](NextMenu& m) { m.SelectExit(); }}},
        112);
    // Page returns the card, so its parent is the holder. The menu must be given the holder:
    // hiding just the card would leave the shadow on the screen.
    menu->mainMenu = page->parent();
}

void DifficultyPage(World& world, GameObject* canvas, NextMenu* menu,
                    const std::array<GameObject*, 3>& chapters) {
    GameObject* page =
        Page(world, canvas, "DifficultyPanel", "CHOOSE A CHAPTER", kBlue, {600, 420});
    // A chapter card and its shadow, shown together.
    std::array<std::array<Ref<GameObject>, 2>, 3> cards{};
    for (size_t d = 0; d < 3; ++d) {
        GameObject* card = chapters[d];
        // The shadow is found by the card's name with "Shadow" added, so this relies on the names
        // given where the cards are built. If none is found, the click handler below skips it.
        cards[d] = {card, card->parent()->Find(card->name() + "Shadow")};
    }
    for (int d = 0; d < 3; ++d) {
        const ChapterLook& c = kChapterLooks[static_cast<size_t>(d)];
        // The handler keeps its own copy of `cards` and `d`, as the locals are gone by the time of
        // a click, but holds the world by reference, so the world must outlive the button. The
        // buttons stand 92 apart, at y = 116, 208 and 300.
        MakeButton(world, page, std::string(c.name) + "Button",
                   At(kTop, {0, 116.0f + 92.0f * static_cast<float>(d)}, {340, 70}), c.title,
                   {.colour = c.colour}, OnMenu(menu, [&world, cards, d](NextMenu& m) {
                       // The stage page shows the chosen chapter's card only.
                       for (size_t i = 0; i < cards.size(); ++i)
                           for (const Ref<GameObject>& part : cards[i])
                               if (GameObject* p = part.get())
                                   p->SetActive(static_cast<int>(i) == d);
                       // The cards are switched first, so the right one is ready when the stage
                       // page appears: d = 1 turns on the second card and its shadow and turns off
                       // the others. The page is asked for after this call because the test below
                       // concerns where the choice has led.
                       m.SelectDifficulty(d);
                       // The endless path skips the stage page, which names the player.
                       if (Text* name = m.PlayerName1.get(); name && m.page() == eMenuPage::Endless)
                           name->text = world.prefs().GetString(keys::kPlayerName);
                   }));
    }
    menu->difficultyMenu = page->parent();
}

void LevelsPage(World& world, NextMenu* menu, GameObject* page) {
    MakeLabel(world, page, "LevelsTitle", At(kTop, kTop, {0, 110}, {700, 60}), "CHOOSE A STAGE",
              {.size = type::kTitle, .colour = kWhite, .bold = true, .outline = kOutline});
    // Unlike the other pages this one is made by the caller and has no card around it, so the
    // element itself is stored and not its parent.
    menu->levelMenu = page;
}

void CharacterPage(World& world, GameObject* canvas, NextMenu* menu) {
    GameObject* page = Page(world, canvas, "CharacterPanel", "WHO PLAYS?", kPurple, {680, 440});
    MakeLabel(world, page, "PlayingAs", At(kTop, {0, 98}, {560, 28}), "PLAYING AS",
              {.size = type::kCaption, .colour = kSoftInk, .bold = true});
    menu->PlayerName1 = MakeLabel(world, page, "PlayerName", At(kTop, {0, 124}, {560, 40}), "",
                                  {.size = type::kLabel, .colour = kInk, .bold = true});
    GameObject* field = MakePanel(world, page, "NameField", At(kTop, {0, 176}, {460, 64}),
                                  {WithAlpha(kInk, 0.08f), radius::kSlot});
    // The field only takes the typing; what the player sees is the separate label below, kept in
    // step by the listener. The menu gets the field as PlayerName2 and the label showing the
    // current name as PlayerName1.
    auto* input = field->AddComponent<InputField>();
    input->placeholder = "Type a new name";
    input->characterLimit = 16;
    input->targetGraphic = field->GetComponent<Image>();
    Text* typed = MakeLabel(world, field, "NameFieldText", Fill({24, 8}), input->placeholder,
                            {.size = type::kLabel, .colour = kPaleInk, .wrap = false});
    input->onValueChanged.AddListener([ref = Ref<Text>(typed)](const std::string& text) {
        if (Text* t = ref.get()) {
            // Clearing the field brings back the hint in pale ink, and typing turns the text dark.
            // The hint is written out here as well as in `placeholder`, so the two must be changed
            // together.
            t->text = text.empty() ? "Type a new name" : text;
            t->color = text.empty() ? kPaleInk : kInk;
        }
    });
    menu->PlayerName2 = input;
    ButtonGrid(world, page, menu,
               {{"GirlButton", "GIRL", kRed, [](NextMenu& m) { m.Character(0); }},
                {"BoyButton", "BOY", kBlue, [](NextMenu& m) { m.Character(1); }}},
               272);
    MakeLabel(world, page, "CharacterHint", At(kTop, {0, 352}, {560, 50}),
              "Pick a character to start the round", {.size = type::kCaption, .colour = kSoftInk});
    menu->CharacterImage = page->parent();
}

void EndlessPage(World& world, GameObject* canvas, NextMenu* menu) {
    GameObject* page = Page(world, canvas, "EndlessPanel", "ENDLESS", kOrange, {680, 300});
    ButtonGrid(world, page, menu,
               {{"TimeAttackButton", "TIME ATTACK", kOrange,
                 [](NextMenu& m) {
                     // The mode is set before moving on to the chapters, as on the main page, so
                     // both paths share one chapter page and differ by the stored mode.
                     m.SetMode(static_cast<int>(RoundMode::TimeAttack));
                     m.ChangeButtonTextToDifficulty();
                 }},
                {"ArenaButton", "ARENA", kPurple,
                 [](NextMenu& m) {
                     m.SetMode(static_cast<int>(RoundMode::Arena));
                     m.ChangeButtonTextToDifficulty();
                 }}},
               130);
    MakeLabel(world, page, "EndlessHint", At(kTop, {0, 208}, {560, 60}),
              "Play against the clock until the time runs out",
              {.size = type::kCaption, .colour = kSoftInk});
    menu->Endless = page->parent();
}

// A room of the hub on a canvas of its own; it hides the menu's title and bar, so it brings
// its own way back.
GameObject* RoomCanvas(World& world, const char* name, const char* title, glm::vec4 colour,
                       NextMenu* menu) {
    // The part names begin with the canvas name, which keeps the two rooms' ribbons, titles and
    // back buttons apart when objects are looked up by name.
    GameObject* canvas = MakeCanvas(world, name, kRoomOrder);
    GameObject* ribbon = MakePanel(world, canvas, std::string(name) + "Ribbon",
                                   At(kTop, kTop, {0, 28}, {520, 84}), {colour, radius::kChip});
    MakeLabel(world, ribbon, std::string(name) + "Title", Fill({24, 8}), title,
              {.size = type::kTitle, .colour = kWhite, .bold = true, .outline = kTextShade});
    MakeButton(world, canvas, std::string(name) + "Back", At(kTopLeft, {40, 38}, {160, 64}), "BACK",
               {.colour = kCharcoal}, OnMenu(menu, [](NextMenu& m) { m.ReturnToMainMenu(); }));
    return canvas;
}

}  // namespace

void BuildMenuScene(World& world) {
    BuildBackground(world);
    GameObject* canvas = MakeCanvas(world, "MenuCanvas", kMenuOrder);
    auto* menu = canvas->AddComponent<NextMenu>();
    menu->Title =
        &MakeLabel(world, canvas, "MenuTitle", At(kTop, kTop, {0, 12}, {700, 90}), "CALCORA",
                   {.size = type::kDisplay, .colour = kWhite, .bold = true, .outline = kOutline})
             ->gameObject();

    // The stage page is built before the chapter page, which shows one of its cards.
    GameObject* levels = MakeElement(world, canvas, "LevelsPanel", Fill());
    const Ref<GameObject> levelsRef(levels);
    const std::array<GameObject*, 3> chapters = BuildStageCards(
        world, levels, {0, 40}, [&world, ref = Ref<NextMenu>(menu), levelsRef](int d, int s) {
            // The menu, the page and its StoryStage are looked up on the click, and if one is
            // missing nothing is saved, so a chapter is never stored without its stage being
            // selected.
            NextMenu* m = ref.get();
            GameObject* page = levelsRef.get();
            StoryStage* stage = page ? page->GetComponent<StoryStage>() : nullptr;
            if (!m || !stage) return;
            // The cards of the three chapters share this handler, so the chapter is saved along
            // with the stage. Both are set before the menu moves on, and a card's d is what counts
            // even if another chapter was stored earlier.
            world.prefs().SetInt(keys::kDifficulty, d);
            stage->SelectLevel(s);
            m->SelectLevel();
        });
    LevelsPage(world, menu, levels);

    MainPage(world, canvas, menu);
    DifficultyPage(world, canvas, menu, chapters);
    CharacterPage(world, canvas, menu);
    EndlessPage(world, canvas, menu);
    menu->settingsMenu =
        BuildRoundSettings(world, canvas, canvas, nullptr, [ref = Ref<NextMenu>(menu)] {
            if (NextMenu* m = ref.get()) m->ReturnToMainMenu();
        });

    // Over the whole screen, so its buttons keep to the corners of any screen's shape.
    GameObject* bar = MakeElement(world, canvas, "MenuButtonBar", Fill());
    MakeButton(world, bar, "MenuBackButton", At(kBottomLeft, {40, -20}, {200, 64}), "BACK",
               {.colour = kCharcoal}, OnMenu(menu, [](NextMenu& m) { m.ReturnToMainMenu(); }));
    // The loader is created at the very end of this build, so it has to be looked up on the click;
    // looked up here, it would not exist yet.
    MakeButton(world, bar, "MenuHubButton", At(kBottomRight, {-40, -20}, {200, 64}), "HOME",
               {.colour = kPlum}, [&world] {
                   if (NewLoader* loader = NewLoader::instance(world)) loader->LoadNewMenu();
               });
    menu->ButtonHolder = bar;

    GameObject* scores = RoomCanvas(world, "MenuHighscoreCanvas", "HIGH SCORES", kOrange, menu);
    menu->HighscoreMenuCampaign = BuildScoreRoom(world, scores);
    GameObject* trophies = RoomCanvas(world, "MenuTrophyCanvas", "TROPHIES", kGold, menu);
    menu->AchivementMenu = BuildTrophyRoom(world, trophies);

    // The credits are handed the title and the button bar, so both must have been built by now.
    // This menu has no settings bar, hence the null.
    const CreditsPanel credits = BuildCreditsPanel(
        world, {.topBar = menu->Title.get(), .bottomBar = bar, .settingsBar = nullptr});
    menu->creditsMenu = credits.panel;
    menu->CC = credits.credits;
    // The close button is made inside the credits panel and is reached by name, so this must
    // follow BuildCreditsPanel. The listener is added to bring the menu back to its main page when
    // the credits are closed.
    if (GameObject* close = world.Find("CreditsClose", true)) {
        close->GetComponent<Button>()->onClick.AddListener(
            OnMenu(menu, [](NextMenu& m) { m.ReturnToMainMenu(); }));
    }

    // Runs after the builders above have filled these fields, since an empty one is simply skipped
    // and its page would stay visible. The main page is left out because it is the first one
    // shown; settings and credits come from builders of their own and are not switched here.
    for (const Ref<GameObject>& page :
         {menu->difficultyMenu, menu->levelMenu, menu->CharacterImage, menu->Endless,
          menu->HighscoreMenuCampaign, menu->AchivementMenu}) {
        if (GameObject* p = page.get()) p->SetActive(false);
    }

    GameObject* sound = world.CreateObject("SoundSource");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<AudioScript>();
    BuildLoaderAndCanvas(world);
}

// Passes the function and does not call it, so registering costs no objects.
void RegisterMenuScene(World& world) {
    world.scenes().Register(std::string(kMenuScene.name), kMenuScene.buildIndex, BuildMenuScene);
}

}  // namespace calcora
