#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class Light;
class RectTransform;
class Text;
class World;

// The seconds a right answer adds to the round's time.
inline constexpr float kAnswerSeconds = 7.0f;

// The round's count-down: draws the time left as a bar, a text and a dimming scene light, and
// ends the round when the time is gone. Minutes in SetTimer, SetCustomTimer and GetTime;
// seconds everywhere else.
class TimerScript : public Behaviour {
  public:
    static TimerScript* instance(World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetTimer(float time);
    void SetCustomTimer(float time);
    void StartTimer();
    void PauseTimer() { bIsTimerPaused = true; }
    void UnpauseTimer() { bIsTimerPaused = false; }
    void TogglePause();
    void ToggleUnPause();
    // No upper bound: the time left may pass the full time. A stopped round takes no more: the
    // answer that ends a stage adds its seconds after the stop, which would put them back on
    // the clock of a round that is over (and light it again, dimly).
    void AddTime(float time) {
        if (!stopped_) fLevelStartTime += time;
    }
    float GetTime() const { return fLevelStartTime / 60.0f; }
    float GetDuration() const { return fStopTime - fStartTime; }
    // The share of the full time left over; 0 for a timer that was never set.
    float PercentageDifference() const;
    void StopTimer();
    void TimesUp();

    // "m:ss" of a number of seconds, whole minutes and whole seconds cut toward zero.
    static std::string FormatTime(float seconds);

    float fLevelStartTime = 0.0f;
    float fMaxTimerTime = 0.0f;
    bool bIsTimerStarted = false;
    bool bIsTimerPaused = false;
    float fStartTime = 0.0f;
    float fStopTime = 0.0f;
    float fLightIntensity = 1.0f;
    glm::vec2 vStartpos{0.0f};

    // Set in the scene.
    Ref<Light> GODirectionLight;
    Ref<GameObject> PlayerLight;
    Ref<GameObject> PlayerPos;
    Ref<RectTransform> GOBackground;
    Ref<Image> goTimeBar;
    Ref<Text> TimerText;

  private:
    bool stopped_ = false;
    // The bar's fill when the timer was stopped.
    float shareAtStop_ = 0.0f;
    float Now() const;
    float ShareLeft() const;
    void PutBackgroundBack();
    void ShowTimeLeft();
};

}  // namespace calcora
