/*
 * Works each frame from one fact, whether the HUD's `Darken` object is active; no pause flag is
 * kept here, so the buttons follow a pause whoever began it. `Update` first passes the pause key
 * on, then reads that fact again and slides, shows or hides the buttons by it. The settings panel
 * can stay open only while the round is paused. Leaving the round is a separate path: it resets
 * the time scale, then either the server switches the scene or the game manager runs the load.
 */
#include "menus/pause_menu.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "hud/round_hotkeys.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

PauseMenu* PauseMenu::instance(World& world) {
    return world.instances().Get<PauseMenu>();
}

void PauseMenu::Awake() {
    world().instances().Set<PauseMenu>(this);
}

void PauseMenu::OnDestroy() {
    world().instances().Clear<PauseMenu>(this);
}

bool PauseMenu::Paused() const {
    HUDButtonScript* hud = HUDButtonScript::instance(world());
    GameObject* darken = hud ? hud->Darken.get() : nullptr;
    return darken && darken->activeSelf();
}

// Gates only the start of a pause. `Update` also accepts the key while `Paused()` holds, so a
// round already held can be resumed whatever the timer says.
bool PauseMenu::RoundRunning() const {
    World& w = world();
    TimerScript* timer = TimerScript::instance(w);
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    return timer && hud && timer->bIsTimerStarted && !hud->RoundSettled();
}

// The clamp to the target stops the button from overshooting and swinging back. At 60 frames a
// second a step is 2400 / 60 = 40 units, so the 600 units between 260 and -340 take 15 frames, a
// quarter of a second.
void PauseMenu::Slide(RectTransform& button, bool paused) {
    const float target = paused ? kShownY : kHiddenY;
    const float step = kSlideSpeed * world().time().unscaledDeltaTime;
    float& y = button.anchoredPosition.y;
    y = y < target ? std::min(y + step, target) : std::max(y - step, target);
}

void PauseMenu::Update() {
    World& w = world();
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    const Input& input = w.input();
    const bool pauseKey = input.GetKeyDown(Key::Escape) || input.GetKeyDown(RoundHotkeys::kPause);
    if (hud && pauseKey && (Paused() || RoundRunning())) {
        if (tutorial) {
            // With the tutorial open the key closes only its pages and the HUD is not told; the
            // next press reaches it.
            SetTutorialToFalse();
        } else {
            hud->PauseButton();
        }
    }
    const bool paused = Paused();
    // A round resumed with its settings open would play on under them.
    if (!paused) CloseSettings();
    for (RectTransform* button : {UISettings.get(), UIHelp.get(), UIResume.get()}) {
        if (!button) continue;
        Slide(*button, paused);
        GameObject& object = button->gameObject();
        if (paused) {
            object.SetActive(true);
        } else if (button->anchoredPosition.y > kOutOfView) {
            // Past 170 the button is switched off but goes on sliding to 260, since `Slide` moves
            // it whether it is active or not.
            object.SetActive(false);
        }
        // Comes last so that it overrides the `SetActive(true)` above. The positions still
        // advance, so the buttons are in place when the pages close.
        if (tutorial) object.SetActive(false);
    }
}

void PauseMenu::LoadScene(int level) {
    World& w = world();
    // Stands ahead of the branches so that the early returns, too, leave with time at normal
    // speed.
    w.time().timeScale = 1.0f;
    GameManager* game = GameManager::instance(w);
    if (ReadRoundMode(w.prefs()) == RoundMode::Arena) {
        // Calling an empty `std::function` throws, so each is tested first; a round without a
        // network falls through to the load below.
        if (connectionCount && connectionCount() > 1) {
            if (serverChangeScene) serverChangeScene(kLoadScene.name);
            return;
        }
        // A match left alone ignores the caller's `level` and loads build index 0, without the
        // loading screen.
        level = 0;
    } else if (GameObject* loading = game ? game->goLoading.get() : nullptr) {
        loading->SetActive(true);
    }
    if (!game) {
        LogSkippedStep(w, "GameManager", "leaving the round");
        return;
    }
    game->StartRoutine(game->LoadAsynchronously(level));
}

void PauseMenu::OpenSettings() {
    GameObject* panel = settingsImage.get();
    if (!panel) return;
    const bool open = !panel->activeSelf();
    panel->SetActive(open);
    if (RectTransform* button = UISettings.get()) {
        if (Image* face = button->GetComponent<Image>()) {
            face->color = open ? kPressedTint : glm::vec4(1.0f);
        }
    }
}

// Sets fixed states instead of toggling, because `Update` calls it on every frame that is not
// paused.
void PauseMenu::CloseSettings() {
    if (GameObject* panel = settingsImage.get()) panel->SetActive(false);
    if (RectTransform* button = UISettings.get()) {
        if (Image* face = button->GetComponent<Image>()) face->color = glm::vec4(1.0f);
    }
}

void PauseMenu::Tick(GameObject* tick) {
    if (tick) tick->SetActive(!tick->activeSelf());
}

void PauseMenu::SetTutorialToTrue() {
    tutorial = true;
    if (GameObject* pages = tutorialPages.get()) pages->SetActive(true);
}

void PauseMenu::SetTutorialToFalse() {
    tutorial = false;
    if (GameObject* pages = tutorialPages.get()) pages->SetActive(false);
}

}  // namespace calcora
