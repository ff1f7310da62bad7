/*
 * Drives the options panel: each switch is an int field mirrored by a preference key and a tick
 * image. Start reads the keys into the fields and sets the images to match, and from then on the
 * toggles go through Flip, which changes field, image and key together. In the hub scene it also
 * binds the difficulty drop-down and slides it in and out frame by frame. The rest reloads scenes,
 * clears the high scores and opens the credits.
 */
#include "menus/options_script.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "flow/gentle_options.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/audio_script.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/save_load.h"
#include "story/crawling_credits.h"

namespace calcora {

namespace {

// How far the drop-down slides out, and by how much each frame.
constexpr float kDropdownOut = -40.0f;
// Counted per frame, not per second: 40 / 2 gives a slide of 20 frames. A step that does not
// divide 40 would stop a little beyond the end position.
constexpr float kDropdownStep = 2.0f;

// The spellings LoadMenuScene falls back on when a name differs only in case.
constexpr SceneName kScenes[] = {kHubScene,  kGameScene, kArenaScene,
                                 kMenuScene, kLoadScene, kEmptyScene};

// Given both end iterators, std::equal returns false for different lengths instead of reading past
// the shorter one. The casts matter because tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// Writes the fallback only when the key is missing, so a switch the player turned off stays off at
// the next start.
int DefaultOnce(Prefs& prefs, std::string_view key, int fallback) {
    if (!prefs.HasKey(key)) prefs.SetInt(key, fallback);
    return prefs.GetInt(key);
}

// One switch: from 1 it goes off, from 0 on; any other value leaves it as it is. True when it
// changed.
bool Flip(World& world, std::string_view key, int& value, const Ref<GameObject>& tick) {
    if (value != 0 && value != 1) return false;
    value = 1 - value;
    Show(tick, value == 1);
    world.prefs().SetInt(key, value);
    return true;
}

}  // namespace

// A name the scene manager knows is used as given. Otherwise "gamescene" becomes "GameScene"
// through the table, and a name that matches nothing is passed on unchanged.
void LoadMenuScene(World& world, std::string_view name) {
    SceneManager& scenes = world.scenes();
    if (!scenes.Has(name)) {
        for (const SceneName& scene : kScenes) {
            if (SameIgnoringCase(scene.name, name)) {
                name = scene.name;
                break;
            }
        }
    }
    scenes.LoadScene(name);
}

bool OptionsScript::InHub() const {
    return world().scenes().GetActiveScene().name == kHubScene.name;
}

void OptionsScript::Start() {
    World& w = world();
    // Puts time back to normal speed in case the previous scene left it slowed or stopped.
    w.time().timeScale = 1.0f;
    Prefs& prefs = w.prefs();
    iSESwitch = DefaultOnce(prefs, keys::kSoundEffect, 1);
    iBGMSwitch = DefaultOnce(prefs, keys::kBackgroundMusic, 1);
    iVSwitch = DefaultOnce(prefs, keys::kVibration, 1);
    JoyPad = DefaultOnce(prefs, keys::kJoypad, 0);
    // Read, not written: a player who never chose them has no such keys.
    iShowRightAnswer = prefs.GetInt(keys::kShowRightAnswer);
    iRelaxedTimer = prefs.GetInt(keys::kRelaxedTimer);
    if (InHub()) {
        if (Dropdown* dropdown = pDropDown.get()) {
            // The listener holds a Ref and looks it up on each call, so a change that arrives when
            // the reference is empty does nothing.
            dropdown->onValueChanged.AddListener([self = Ref<OptionsScript>(this)](int index) {
                if (OptionsScript* options = self.get()) options->OnDifficultyChanged(index);
            });
            dropdown->SetValue(prefs.GetInt(keys::kDifficulty));
        }
    }
    // Only 1 counts as on; any other stored value shows no tick, and Flip will leave a value other
    // than 0 or 1 alone.
    Show(soundEffectTickImage, iSESwitch == 1);
    Show(bgmTickImage, iBGMSwitch == 1);
    Show(vibrationTickImage, iVSwitch == 1);
    Show(dPadImage, JoyPad == 1);
    Show(showRightAnswerTick, iShowRightAnswer == 1);
    Show(relaxedTimerTick, iRelaxedTimer == 1);
    ShowJoystick();
}

void OptionsScript::Update() {
    if (!InHub()) return;
    Dropdown* dropdown = pDropDown.get();
    RectTransform* rect = dropdown ? dropdown->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const float x = rect->anchoredPosition.x;
    // Moves one step towards the side _dropdown asks for: 0, -2, -4 and so on to -40, where the
    // test fails and the slide stops. The way back ends at 0 in the same manner.
    if (_dropdown && x > kDropdownOut) {
        rect->anchoredPosition = {x - kDropdownStep, 0.0f};
    } else if (!_dropdown && x < 0.0f) {
        rect->anchoredPosition = {x + kDropdownStep, 0.0f};
    }
}

void OptionsScript::OnDifficultyChanged(int index) {
    World& w = world();
    w.prefs().SetInt(keys::kDifficulty, index);
    w.log().Info("Selected: " + std::to_string(w.prefs().GetInt(keys::kDifficulty)));
}

void OptionsScript::setSETickToVisible() {
    Flip(world(), keys::kSoundEffect, iSESwitch, soundEffectTickImage);
}

void OptionsScript::ShowRightAnswerToggle() {
    Flip(world(), keys::kShowRightAnswer, iShowRightAnswer, showRightAnswerTick);
}

void OptionsScript::RelaxedTimerToggle() {
    Flip(world(), keys::kRelaxedTimer, iRelaxedTimer, relaxedTimerTick);
}

void OptionsScript::setBGMTickToVisible() {
    World& w = world();
    // Flip has already stored the new value, so 0 below means the music was just turned off.
    // Turning it on starts the menu loop, whatever played before.
    if (!Flip(w, keys::kBackgroundMusic, iBGMSwitch, bgmTickImage)) return;
    AudioScript* audio = AudioScript::instance(w);
    if (!audio) return;
    if (iBGMSwitch == 0) {
        audio->RemoveMusic();
    } else {
        audio->playBGMMenu();
    }
}

void OptionsScript::setVibrationTickToVisible() {
    World& w = world();
    // Vibrates only when switched on, so the player feels the setting at once.
    if (Flip(w, keys::kVibration, iVSwitch, vibrationTickImage) && iVSwitch == 1) {
        w.device().Vibrate();
    }
}

void OptionsScript::JoyPadToggle() {
    if (Flip(world(), keys::kJoypad, JoyPad, dPadImage)) ShowJoystick();
}

// Shared by Start and the toggle, so the joystick follows the JoyPad value in both.
void OptionsScript::ShowJoystick() {
    Show(joystick, JoyPad == 1);
}

// Only changes the direction; Update does the moving. A press in mid-slide turns the drop-down
// round from where it is.
void OptionsScript::bringOutDropdown() {
    _dropdown = !_dropdown;
}

// The toggles only set values in the store; this asks the store to save them.
void OptionsScript::SavePrefs() {
    world().prefs().Save();
}

void OptionsScript::RestartApp() {
    LoadMenuScene(world(), kRestartScene);
}

// Loads the records, zeroes them in place and saves them. Only these four fields are cleared, and
// the preferences are untouched.
void OptionsScript::ResetHighScore() {
    World& w = world();
    SaveLoad::Load(w);
    SaveLoad& records = SaveLoad::Of(w);
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        std::vector<LevelHighscoreSaveData>* stages = records.HighScores(difficulty);
        if (!stages) continue;
        // A shorter list is cleared as far as it goes, and entries beyond kStagesPerDifficulty
        // keep their values.
        const size_t count = std::min(stages->size(), SaveLoad::kStagesPerDifficulty);
        for (size_t stage = 0; stage < count; ++stage) {
            LevelHighscoreSaveData& record = (*stages)[stage];
            record.Highscore = 0;
            record.Minutes = 0;
            record.Seconds = 0;
            record.Stars = 0;
        }
    }
    SaveLoad::Save(w);
}

void OptionsScript::ShowCredits() {
    GameObject* panel = creditsPanel.get();
    // While the panel is open, another press must not restart the music and the crawl.
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    if (AudioScript* audio = AudioScript::instance(world())) audio->playBGMCredit();
    if (CrawlingCredits* credits = CC.get()) credits->setCrawlingToTrue();
}

}  // namespace calcora
