#include "flow/timer_script.h"

#include <algorithm>
#include <cmath>

#include "flow/round_clock_hold.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "hud/hud_button_script.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

namespace {

// Below this many seconds left the player's own light comes on.
constexpr float kPlayerLightSeconds = 62.0f;

}  // namespace

TimerScript* TimerScript::instance(World& world) {
    return world.instances().Get<TimerScript>();
}

void TimerScript::Awake() {
    world().instances().Set<TimerScript>(this);
}

void TimerScript::Start() {
    if (Light* light = GODirectionLight.get()) fLightIntensity = light->intensity;
    if (RectTransform* background = GOBackground.get()) vStartpos = background->anchoredPosition;
}

float TimerScript::Now() const {
    return static_cast<float>(world().time().time);
}

void TimerScript::PutBackgroundBack() {
    if (RectTransform* background = GOBackground.get()) background->anchoredPosition = vStartpos;
}

void TimerScript::SetTimer(float time) {
    stopped_ = false;
    fLevelStartTime = time * 60.0f;
    fMaxTimerTime = fLevelStartTime;
    PutBackgroundBack();
}

void TimerScript::SetCustomTimer(float time) {
    stopped_ = false;
    fMaxTimerTime = 300.0f;
    fLevelStartTime = time * 60.0f;
    PutBackgroundBack();
}

void TimerScript::StartTimer() {
    fStartTime = Now();
    bIsTimerStarted = true;
    stopped_ = false;
}

void TimerScript::TogglePause() {
    if (!bIsTimerPaused) {
        bIsTimerPaused = true;
        world().time().timeScale = 0.0f;
    } else {
        world().time().timeScale = 1.0f;
        bIsTimerPaused = false;
    }
}

void TimerScript::ToggleUnPause() {
    bIsTimerPaused = !bIsTimerPaused;
    world().time().timeScale = 1.0f;
}

float TimerScript::PercentageDifference() const {
    if (fMaxTimerTime <= 0.0f) return 0.0f;
    return (fMaxTimerTime - GetDuration()) / fMaxTimerTime;
}

float TimerScript::ShareLeft() const {
    return fMaxTimerTime > 0.0f ? std::clamp(fLevelStartTime / fMaxTimerTime, 0.0f, 1.0f) : 0.0f;
}

void TimerScript::StopTimer() {
    // A stage can be ended twice (its exit opens once it is cleared); the second stop finds no
    // time left and must not empty the bar the first one left.
    if (!stopped_) shareAtStop_ = ShareLeft();
    fStopTime = Now();
    fLevelStartTime = 0.0f;
    bIsTimerStarted = false;
    stopped_ = true;
}

void TimerScript::TimesUp() {
    const RoundMode mode = ReadRoundMode(world().prefs());
    if (mode == RoundMode::Story) {
        StopTimer();
        if (HUDButtonScript* hud = RoundHud(world(), "stage failed screen")) hud->StageFailed();
    } else if (mode == RoundMode::Arena || mode == RoundMode::TimeAttack) {
        StopTimer();
        if (HUDButtonScript* hud = RoundHud(world(), "end screen")) hud->ClearEndless();
    }
}

std::string TimerScript::FormatTime(float seconds) {
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int wholeSeconds = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
    return std::to_string(minutes) + (wholeSeconds < 10 ? ":0" : ":") +
           std::to_string(wholeSeconds);
}

void TimerScript::ShowTimeLeft() {
    const float h = fLevelStartTime / fMaxTimerTime;
    if (Light* light = GODirectionLight.get()) light->intensity = h * fLightIntensity;
    if (RectTransform* background = GOBackground.get()) {
        vStartpos = {
            background->anchoredPosition.x - (fMaxTimerTime - fLevelStartTime) / fMaxTimerTime,
            background->anchoredPosition.y};
        background->anchoredPosition = {h * 5000.0f - 2500.0f, 0.0f};
    }
    if (Text* text = TimerText.get()) text->text = FormatTime(fLevelStartTime);
    GameObject* playerLight = PlayerLight.get();
    if (fLevelStartTime < kPlayerLightSeconds) {
        if (playerLight) {
            playerLight->SetActive(true);
            if (GameObject* player = PlayerPos.get()) {
                const glm::vec3 at = player->transform().position();
                playerLight->transform().SetPosition({at.x, 3.0f, at.z});
            }
        }
    } else {
        if (Text* text = TimerText.get()) text->color = glm::vec4(1.0f);
        if (playerLight) playerLight->SetActive(false);
    }
}

void TimerScript::Update() {
    // A stopped timer keeps the bar where the stop left it, beside the time its text still
    // shows: the stage-clear screen reads the two together.
    if (Image* bar = goTimeBar.get()) bar->fillAmount = stopped_ ? shareAtStop_ : ShareLeft();

    Input& input = world().input();
    if (input.developerKeys && input.GetKey(Key::F)) world().time().timeScale = 100.0f;
    if (input.developerKeys && input.GetKey(Key::G)) world().time().timeScale = 1.0f;

    // A count-down that lands exactly on 0 has run out as surely as one that passes it; only a
    // timer that was stopped rests at 0 without timing out.
    bool ranOut = false;
    if (bIsTimerStarted && !bIsTimerPaused && fLevelStartTime > 0.0f && !RoundClockHeld(world())) {
        fLevelStartTime -= world().time().deltaTime;
        ranOut = fLevelStartTime <= 0.0f;
    }

    if (fLevelStartTime > 0.0f && fMaxTimerTime > 0.0f) ShowTimeLeft();

    if (fLevelStartTime < 0.0f || ranOut) {
        fLevelStartTime = 0.0f;
        TimesUp();
    }
}

}  // namespace calcora
