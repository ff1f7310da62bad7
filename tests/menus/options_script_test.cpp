/*
 * Drives the settings screen of the menus through a MenusWorld, a running game whose hub has
 * already started, and checks both what is shown and what is stored. The usual path is to write
 * preferences, load the hub again so that OptionsScript starts over them, then call a switch or
 * tap a button and read the store, the tick images, the music and the log. The order matters: keys
 * must be in place before the reload, and the script is fetched after it. The last tests build a
 * bare World instead, to put their own browser and settings under the privacy button.
 */
#include "menus/options_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/game_clips.h"
#include "menus/privacy_policy.h"
#include "platform/browser.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/save_load.h"
#include "story/crawling_credits.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using menus_test::MenusWorld;

// The hub loaded again over keys written beforehand, as a player's stored settings would be.
void ReloadHub(MenusWorld& game) {
    // Callers fetch hubOptions() after this and not before, so that the script they look at is the
    // one that started over the new keys.
    game.Load(kHubScene.name);
}

TEST(OptionsStart, AFirstStartWritesTheDefaultsAndTicksTheSwitchesThatAreOn) {
    struct Case {
        const char* stored;  // what the store held before: "" nothing
        // An empty optional leaves its key absent from the store, which is not the same as a
        // stored 0: an absent sound key becomes 1 at the start, a stored 0 stays 0. The text in
        // stored only labels the trace.
        std::optional<int> soundEffect, music, vibration, joypad;
        int wantSoundEffect, wantMusic, wantVibration, wantJoypad;
    };
    // Joypad is the one switch whose default is off. The last row shows that the start fills in
    // only missing keys: a stored 7 is neither reset to 1 nor shown as ticked.
    const Case cases[] = {
        {"nothing", {}, {}, {}, {}, 1, 1, 1, 0},
        {"a player's own choice", 0, 1, 0, 1, 0, 1, 0, 1},
        {"a value no switch writes", 7, {}, {}, {}, 7, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MenusWorld game;
        Prefs& prefs = game.world->prefs();
        // The hub has started once by now and may have written its defaults, so the keys are
        // removed to give the reload a store without them.
        for (auto key :
             {keys::kSoundEffect, keys::kBackgroundMusic, keys::kVibration, keys::kJoypad}) {
            prefs.DeleteKey(key);
        }
        if (c.soundEffect) prefs.SetInt(keys::kSoundEffect, *c.soundEffect);
        if (c.music) prefs.SetInt(keys::kBackgroundMusic, *c.music);
        if (c.vibration) prefs.SetInt(keys::kVibration, *c.vibration);
        if (c.joypad) prefs.SetInt(keys::kJoypad, *c.joypad);
        ReloadHub(game);

        EXPECT_EQ(prefs.GetInt(keys::kSoundEffect), c.wantSoundEffect);
        EXPECT_EQ(prefs.GetInt(keys::kBackgroundMusic), c.wantMusic);
        EXPECT_EQ(prefs.GetInt(keys::kVibration), c.wantVibration);
        EXPECT_EQ(prefs.GetInt(keys::kJoypad), c.wantJoypad);
        const OptionsScript& options = game.hubOptions();
        // A tick shows for exactly 1. In the third case the sound key holds 7, so the expected
        // value of the comparison is false even though 7 is not zero.
        EXPECT_EQ(options.soundEffectTickImage.get()->activeSelf(), c.wantSoundEffect == 1);
        EXPECT_EQ(options.bgmTickImage.get()->activeSelf(), c.wantMusic == 1);
        EXPECT_EQ(options.vibrationTickImage.get()->activeSelf(), c.wantVibration == 1);
        EXPECT_EQ(options.dPadImage.get()->activeSelf(), c.wantJoypad == 1);
    }
}

TEST(OptionsBar, ClosedOnlyTheGearShowsOpenEveryRowFitsAboveTheBottomBarOverTheDailyButton) {
    MenusWorld game;
    const auto& rows = game.Object("OptionsBar").children();
    // The child order is fixed: the gear at 0, the privacy row at kOptionsExtraChild and the
    // classic menu row right after it, hence that index plus 2 rows. A wrong count ends the test
    // here, before the indexing below can run past the end.
    ASSERT_EQ(rows.size(), GamemodeSelector::kOptionsExtraChild + 2);
    EXPECT_EQ(rows[0]->name(), "OptionsButton");
    EXPECT_EQ(rows[GamemodeSelector::kOptionsExtraChild]->name(), "PrivacyButton");
    EXPECT_EQ(rows.back()->name(), "ClassicMenuButton");
    auto shownRows = [&] {
        int shown = 0;
        // Counting starts at 1 to leave out the gear, which stays visible when the bar is closed.
        // activeInHierarchy also counts a row as hidden when only a parent of it is inactive.
        for (size_t i = 1; i < rows.size(); ++i) shown += rows[i]->activeInHierarchy() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownRows(), 0);
    EXPECT_TRUE(game.Shown("DailyButton"));

    game.OpenOptionsBar();
    EXPECT_EQ(shownRows(), static_cast<int>(rows.size()) - 1);
    EXPECT_FALSE(game.Shown("DailyButton")) << "the open bar lies over it";
    const Rect bottomBar = game.Object("BottomBar").GetComponent<RectTransform>()->ScreenRect();
    // Holds the lower edge of the row before, with y growing downwards from the top of the screen.
    // A row at y 10 with height 50 sets it to 60, so the next row must start at 60 or below.
    // Touching edges pass.
    float above = 0.0f;
    for (GameObject* row : rows) {
        const Rect at = row->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(at.y, above) << row->name() << " overlaps the row above";
        EXPECT_LE(at.y + at.height, bottomBar.y) << row->name() << " goes under the bottom bar";
        above = at.y + at.height;
    }

    game.Tap("OptionsButton");
    // The extra tenth of a second carries the clock past the end of the closing slide before the
    // rows are counted.
    game.Seconds(GamemodeSelector::kSlideTime + 0.1);
    EXPECT_EQ(shownRows(), 0);
    EXPECT_TRUE(game.Shown("DailyButton"));
}

TEST(OptionsStart, APausedRoundResumesWhenItsSettingsPanelStarts) {
    MenusWorld game;
    // A time scale of 0 stands for the pause. It is set on the world before the reload, so the 1
    // expected afterwards has to come from the start of the new scene.
    game.world->time().timeScale = 0.0f;
    ReloadHub(game);
    EXPECT_EQ(game.world->time().timeScale, 1.0f);
}

// Ties a preference key to the method that flips it and the image that shows it. The member
// pointers let one loop run the same checks on all four switches.
struct SwitchCase {
    const char* name;
    std::string_view key;
    void (OptionsScript::*flip)();
    Ref<GameObject> OptionsScript::*tick;
};

const SwitchCase kSwitches[] = {
    {"sound effects", keys::kSoundEffect, &OptionsScript::setSETickToVisible,
     &OptionsScript::soundEffectTickImage},
    {"music", keys::kBackgroundMusic, &OptionsScript::setBGMTickToVisible,
     &OptionsScript::bgmTickImage},
    {"vibration", keys::kVibration, &OptionsScript::setVibrationTickToVisible,
     &OptionsScript::vibrationTickImage},
    {"joypad", keys::kJoypad, &OptionsScript::JoyPadToggle, &OptionsScript::dPadImage},
};

TEST(OptionsSwitches, EachSwitchGoesFromOnToOffAndBackAndLeavesAnyOtherValueAlone) {
    struct From {
        int stored;
        int after;
        bool tickAfter;
    };
    // Only 1 and 0 trade places. With 2 stored, the flip matches neither, so the store still holds
    // 2 and the tick stays hidden; -1 goes the same way.
    const From froms[] = {{1, 0, false}, {0, 1, true}, {2, 2, false}, {-1, -1, false}};
    for (const SwitchCase& s : kSwitches) {
        for (const From& from : froms) {
            SCOPED_TRACE(std::string(s.name) + " from " + std::to_string(from.stored));
            // A new world for each pair of switch and value keeps one flip from leaving its result
            // to the next.
            MenusWorld game;
            game.world->prefs().SetInt(s.key, from.stored);
            ReloadHub(game);
            OptionsScript& options = game.hubOptions();
            (options.*s.flip)();
            EXPECT_EQ(game.world->prefs().GetInt(s.key), from.after);
            EXPECT_EQ((options.*s.tick).get()->activeSelf(), from.tickAfter);
        }
    }
}

TEST(OptionsSwitches, MusicStopsAtOnceWhenSwitchedOffAndTheMenuMusicStartsWhenOn) {
    MenusWorld game;
    AudioSource& source = game.music();
    ASSERT_TRUE(source.isPlaying()) << "the hub plays its music";
    ASSERT_EQ(source.clip, clips::kBGMMenu);

    // The music is playing at this point, so the first flip is the one that turns it off. The clip
    // must be emptied as well, not just halted.
    game.hubOptions().setBGMTickToVisible();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.clip.empty());

    // Forgets the start of the music when the hub loaded, so the count of 1 below covers this
    // switch alone.
    game.world->audio().ClearPlayed();
    game.hubOptions().setBGMTickToVisible();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, clips::kBGMMenu);
    EXPECT_EQ(game.world->audio().CountPlayed(std::string(clips::kBGMMenu)), 1);
}

TEST(OptionsSwitches, InARoundMusicSwitchedOnIsTheMenuMusicAndTheJoypadSwitchMovesTheStick) {
    MenusWorld game;
    // Stored before the round begins, so that the round starts with the stick hidden and the first
    // JoyPadToggle is a switch to on.
    game.world->prefs().SetInt(keys::kJoypad, 0);
    game.Play({.mode = 1, .difficulty = 0, .stage = 0});
    AudioSource& source = game.music();
    EXPECT_EQ(source.clip, clips::kBGMInGame);
    OptionsScript& options = game.roundOptions();
    options.setBGMTickToVisible();
    EXPECT_FALSE(source.isPlaying());
    options.setBGMTickToVisible();
    // Switching off and on does not bring back the round's own clip: kBGMInGame was playing
    // before, kBGMMenu plays after.
    EXPECT_EQ(source.clip, clips::kBGMMenu);
    EXPECT_TRUE(source.isPlaying());

    EXPECT_FALSE(game.Shown("Joystick"));
    options.JoyPadToggle();
    EXPECT_TRUE(game.Shown("Joystick")) << "the stick comes at once, in this round";
    EXPECT_EQ(game.world->prefs().GetInt(keys::kJoypad), 1);
    options.JoyPadToggle();
    EXPECT_FALSE(game.Shown("Joystick"));
}

TEST(OptionsSwitches, VibrationSwitchedOnShakesTheDeviceOnceAndOffDoesNot) {
    MenusWorld game;
    OptionsScript& options = game.hubOptions();
    // The checks compare against this count, so shakes from before the test would not disturb
    // them.
    const int before = game.world->device().vibrationCount();
    options.setVibrationTickToVisible();  // off
    EXPECT_EQ(game.world->device().vibrationCount(), before);
    options.setVibrationTickToVisible();  // on
    EXPECT_EQ(game.world->device().vibrationCount(), before + 1);
}

TEST(OptionsDifficulty, TheDropdownShowsTheStoredChapterAndAChoiceIsStoredAndLogged) {
    MenusWorld game;
    game.world->prefs().SetInt(keys::kDifficulty, 2);
    ReloadHub(game);
    Dropdown& dropdown = *game.hubOptions().pDropDown.get();
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(game.Object("DifficultyValue").GetComponent<Text>()->text, "Hard");

    // One change of value has three effects to check: the key, the log line and the label, which
    // goes from Hard for 2 to Medium for 1.
    dropdown.SetValue(1);
    EXPECT_EQ(game.world->prefs().GetInt(keys::kDifficulty), 1);
    EXPECT_TRUE(game.world->log().Contains("Selected: 1"));
    EXPECT_EQ(game.Object("DifficultyValue").GetComponent<Text>()->text, "Medium");
}

TEST(OptionsDifficulty, TheDropdownSlidesOutTwoUnitsAFrameToMinusFortyAndBack) {
    MenusWorld game;
    OptionsScript& options = game.hubOptions();
    RectTransform& rect = *game.Object("DifficultyDropdown").GetComponent<RectTransform>();
    // Each call reverses the direction, and the movement then goes on frame by frame. Five frames
    // of 2 units give -10; thirty more would give -70, but the slide stops at -40.
    options.bringOutDropdown();
    game.Frames(5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -10.0f);
    game.Frames(30);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -40.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0.0f);
    options.bringOutDropdown();
    // On the way back three frames give -40 + 6 = -34. Thirty more would overshoot to 26, so the 0
    // below proves the stop at this end too.
    game.Frames(3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -34.0f);
    game.Frames(30);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0.0f);
}

// Stage records as a player who has cleared a few stages would have them.
void PlayedSomeStages(World& world) {
    // The record lists are dereferenced without a null check below, so the load has to come before
    // they are filled.
    SaveLoad::Load(world);
    SaveLoad& records = SaveLoad::Of(world);
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (LevelHighscoreSaveData& stage : *records.HighScores(difficulty)) {
            stage = {.Highscore = 1200, .Minutes = 2, .Seconds = 5, .Stars = 3};
        }
    }
    // These two values are outside what the reset may touch. They are set to numbers of their own
    // so that a reset reaching too far shows up.
    records.savedEndless.at(0).Highscore = 4321;
    world.prefs().SetInt(keys::kNewLevel, 13);
    SaveLoad::Save(world);
}

TEST(OptionsReset, TheResetAsksFirstAndOnlyYesZeroesTheStageRecordsKeepingTheOpenStages) {
    struct Case {
        const char* answer;
        int32_t wantHighscore;
        int32_t wantStars;
    };
    const Case cases[] = {{"ResetConfirmNo", 1200, 3}, {"ResetConfirmYes", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        MenusWorld game;
        PlayedSomeStages(*game.world);
        game.OpenOptionsBar();
        game.Tap("ResetButton");
        EXPECT_TRUE(game.Shown("ResetConfirm"));
        // Sampled between the tap on the reset button and the answer: merely asking must not have
        // changed a record.
        EXPECT_EQ(SaveLoad::Of(*game.world).HighScores(1)->at(4).Stars, 3) << "not before asked";

        game.Tap(c.answer);
        EXPECT_FALSE(game.Shown("ResetConfirm"));
        // Read again after the answer, so the loop sees the records as the reset left them.
        SaveLoad& records = SaveLoad::Of(*game.world);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            for (const LevelHighscoreSaveData& stage : *records.HighScores(difficulty)) {
                EXPECT_EQ(stage.Highscore, c.wantHighscore);
                EXPECT_EQ(stage.Stars, c.wantStars);
                // wantStars also tells the two answers apart here: 0 stars means Yes and a time of
                // 0:00, 3 stars means No and the untouched 2:05.
                EXPECT_EQ(stage.Minutes, c.wantStars == 0 ? 0 : 2);
                EXPECT_EQ(stage.Seconds, c.wantStars == 0 ? 0 : 5);
            }
        }
        EXPECT_EQ(records.savedEndless.at(0).Highscore, 4321);
        EXPECT_EQ(game.world->prefs().GetInt(keys::kNewLevel), 13) << "the stages stay open";
    }
}

TEST(OptionsRestart, TheRestartReachesTheHubWhateverTheCaseOfItsName) {
    struct Case {
        std::string_view asked;
        std::string_view reached;
    };
    // Upper and lower case do not matter, GameScene2 leads to the arena, and a name that matches
    // no scene ends in the empty one.
    const Case cases[] = {
        {"NewUI", kHubScene.name},        {"newui", kHubScene.name},
        {"NewUi", kHubScene.name},        {"gamescene", kGameScene.name},
        {"GameScene2", kArenaScene.name}, {"Nowhere", kEmptyScene.name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked));
        MenusWorld game;
        game.Load(kEmptyScene.name);
        LoadMenuScene(*game.world, c.asked);
        // The scene is looked at one frame after the request, which gives the load time to take
        // effect.
        game.Frame();
        EXPECT_EQ(game.scene(), c.reached);
    }
    // The same way back, now from inside a round and through the script's own restart.
    MenusWorld game;
    game.Play({.mode = 1, .difficulty = 0, .stage = 0});
    game.roundOptions().RestartApp();
    game.Frame();
    EXPECT_EQ(game.scene(), kHubScene.name);
}

TEST(OptionsCredits, ShowCreditsOpensThePanelWithItsMusicOnceAndStartsTheCrawl) {
    MenusWorld game;
    game.OpenOptionsBar();
    game.world->audio().ClearPlayed();
    game.Tap("CreditsButton");
    EXPECT_TRUE(game.Shown("CreditsPanel"));
    EXPECT_TRUE(game.hubOptions().CC.get()->crawling);
    EXPECT_EQ(game.music().clip, clips::kBGMCredit);
    // Called directly while the panel is already open. The count stays at 1 only if this second
    // call leaves the running music alone.
    game.hubOptions().ShowCredits();
    EXPECT_EQ(game.world->audio().CountPlayed(std::string(clips::kBGMCredit)), 1)
        << "shown credits are not started again";
}

// Notes each address it is asked to open. The world takes ownership of the browser, so the list
// lives outside and is held by reference; it must outlive the world.
class RecordingBrowser final : public Browser {
  public:
    explicit RecordingBrowser(std::vector<std::string>& opened) : opened_(opened) {}
    bool Open(std::string_view url) override {
        opened_.emplace_back(url);
        return true;
    }

  private:
    std::vector<std::string>& opened_;
};

TEST(PrivacyPolicy, TheAddressOfTheSettingsIsOpenedAndAMissingOneIsLogged) {
    struct Case {
        const char* address;
        bool browser;
        std::vector<std::string> opened;
        const char* logged;
    };
    const Case cases[] = {
        {"https://calcora.example.org/privacy", true, {"https://calcora.example.org/privacy"}, ""},
        {"", true, {}, "privacy_policy_url is null"},
        {"https://calcora.example.org/privacy",
         false,
         {},
         "No browser to open https://calcora.example.org/privacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        std::vector<std::string> opened;
        WorldOptions options = QuietWorldOptions(1);
        // Without this the options carry no browser, which is the third case.
        if (c.browser) options.browser = std::make_unique<RecordingBrowser>(opened);
        World world(std::move(options));
        // An empty address leaves the setting unset, so the second case tests a missing entry
        // rather than a blank one.
        if (*c.address) world.settings().Set(PrivacyPolicy::kAddressSetting, c.address);
        auto* policy = world.CreateObject("PrivacyButton")->AddComponent<PrivacyPolicy>();
        // One frame lets the new component start before it is used.
        world.Tick(1.0f / 60.0f);
        policy->OpenPrivacyPolicy();
        // Compares the whole list, so an address opened twice fails as surely as one not opened.
        EXPECT_EQ(opened, c.opened);
        if (*c.logged) {
            EXPECT_TRUE(world.log().Contains(c.logged));
        }
    }
}

TEST(PrivacyPolicy, TheShippedSettingsNameAnAddressTheBrowserWillOpen) {
    MenusWorld game;
    // Reads the settings MenusWorld brings along, with nothing set by the test, and checks only
    // the form of the address without opening it.
    EXPECT_TRUE(IsOpenableUrl(game.world->settings().GetString(PrivacyPolicy::kAddressSetting)));
}

}  // namespace
}  // namespace calcora
