/*
 * Ties the hub's choices to the round through the preferences: mode, difficulty and stage are read
 * from them to name the round, and gender and name are written to them. `Open` moves the camera
 * rig and records where it came from only once the rig has taken the move. `Back` picks its return
 * glide from that record, and for a story stage a routine completes the way to the chapter. The
 * name line is redrawn every frame from the input field or the stored name.
 */
#include "menus/pre_game_choice.h"

#include <algorithm>
#include <cmath>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "menus/chosen_round.h"
#include "menus/gamemode_selector.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr const char* kDifficultyNames[] = {"EASY", "MEDIUM", "HARD"};

// Every value but 0 and 1, negative ones included, reads as "HARD", which keeps the index inside
// the table: 7 gives index 2.
const char* DifficultyName(int difficulty) {
    return kDifficultyNames[difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2];
}

// The caret blinks at the end of the typed name while the field takes keys.
constexpr double kCaretPeriod = 1.0;

}  // namespace

std::string ChosenRoundTitle(const Prefs& prefs) {
    const int difficulty = prefs.GetInt(keys::kDifficulty);
    switch (ReadRoundMode(prefs)) {
        case RoundMode::Story:
            // The label takes one running number with eight stages to a difficulty: difficulty 1
            // with a stored level of 3 gives 8 + 3 = 11.
            return "STORY  " + ContinueLabel(difficulty * 8 + prefs.GetInt(keys::kLevelToLoad));
        case RoundMode::TimeAttack:
            return std::string("TIME ATTACK  ") + DifficultyName(difficulty);
        case RoundMode::Arena:
            return std::string("ARENA  ") + DifficultyName(difficulty);
    }
    return "";
}

PreGameChoice* PreGameChoice::instance(World& world) {
    return world.instances().Get<PreGameChoice>();
}

void PreGameChoice::Awake() {
    world().instances().Set<PreGameChoice>(this);
}

void PreGameChoice::OnDestroy() {
    world().instances().Clear<PreGameChoice>(this);
}

void PreGameChoice::Start() {
    Prefs& prefs = world().prefs();
    // Fills the stored name before the first `ShowName`, which falls back on it while the field is
    // empty.
    if (prefs.GetString(keys::kPlayerName).empty())
        prefs.SetString(keys::kPlayerName, kDefaultName);
    if (InputField* field = PlayerNameField.get()) field->characterLimit = kNameLimit;
    ShowChoice(prefs.GetInt(keys::kGender));
}

void PreGameChoice::Update() {
    ShowName();
}

void PreGameChoice::ShowName() {
    const InputField* field = PlayerNameField.get();
    Text* shown = NameText.get();
    if (!field || !shown) return;
    // The caret shows in the first half of each second: at 12.3 s the remainder 0.3 shows it, at
    // 12.7 s it is gone. Unscaled time keeps it blinking when the time scale is 0.
    const bool caret = field->isFocused() &&
                       std::fmod(world().time().unscaledTime, kCaretPeriod) < kCaretPeriod * 0.5;
    // The stored name appears faded as a hint. Focusing the empty field removes it and leaves just
    // the blinking caret.
    if (field->text().empty() && !field->isFocused()) {
        shown->text = world().prefs().GetString(keys::kPlayerName);
        shown->color.a = 0.55f;
    } else {
        shown->text = field->text() + (caret ? "|" : "");
        shown->color.a = 1.0f;
    }
}

// Anything other than `kBoy` lights the girl, so one of the two is marked even for an unexpected
// stored value.
void PreGameChoice::ShowChoice(int gender) {
    if (Image* girl = GirlButton.get()) girl->color = gender == kBoy ? unchosen : girlColour;
    if (Image* boy = BoyButton.get()) boy->color = gender == kBoy ? boyColour : unchosen;
}

void PreGameChoice::Open() {
    MovingCamera* rig = MovingCamera::instance(world());
    if (!rig) return;
    // Must be read before the move, which changes what `current()` returns.
    const MovingCamera::Section from = rig->current();
    rig->MoveCameraToPreGame();
    if (rig->current() != MovingCamera::Section::PreGame) return;
    // Opened again while already at the stand, the earlier origin is kept; storing `PreGame` here
    // would send `Back` to its default, the main section.
    if (from != MovingCamera::Section::PreGame) cameFrom_ = from;
    if (Text* title = PlayingTitle.get()) title->text = ChosenRoundTitle(world().prefs());
}

void PreGameChoice::Character(int gender) {
    world().prefs().SetInt(keys::kGender, gender);
    ShowChoice(gender);
}

void PreGameChoice::Play() {
    Prefs& prefs = world().prefs();
    if (const InputField* field = PlayerNameField.get(); field && !field->text().empty())
        prefs.SetString(keys::kPlayerName, field->text());
    // The typed name has to be in the preferences before this save, and the save comes before the
    // round starts.
    world().SaveProgress();
    StartChosenRound(world());
}

void PreGameChoice::Back() {
    MovingCamera* rig = MovingCamera::instance(world());
    if (!rig || rig->current() != MovingCamera::Section::PreGame) return;
    switch (cameFrom_) {
        case MovingCamera::Section::Gamemode:
            rig->MoveCameraToGamemode();
            break;
        case MovingCamera::Section::Legacy:
            // The glide to the story comes first; the chapter routine starts only if
            // `legacyCurrent()` then confirms that the rig took it.
            rig->MoveCameraToStory();
            // Back at the chapter whose stage was chosen, not at the first.
            if (rig->legacyCurrent())
                StartRoutine(ReturnToStation(world().prefs().GetInt(keys::kDifficulty)));
            break;
        default:
            rig->MoveCameraToMain();
            break;
    }
}

Routine PreGameChoice::ReturnToStation(int station) {
    // The wait ends in three ways: the rig is gone, it has arrived, or it has been sent to another
    // section. The last two keep the routine from waiting forever on an arrival that will not
    // come.
    co_await Until([this] {
        const MovingCamera* rig = MovingCamera::instance(world());
        return !rig || rig->atLegacy || !rig->legacyCurrent();
    });
    // The rig is looked up afresh, as it may have gone during the wait, and `atLegacy` is tested
    // again because only an arrival should lead on to the chapter.
    MovingCamera* rig = MovingCamera::instance(world());
    if (rig && rig->atLegacy) rig->MoveCameraToDifficulty(station);
}

}  // namespace calcora
