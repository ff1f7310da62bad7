#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class RectTransform;
class World;

// The pause menu of a round: its three buttons (settings, help, resume) slide in while the
// HUD's dimmer shows the round paused and out again after; the settings sub-panel; the tutorial
// pages; and the way out of the round. Escape or P pauses a running round and resumes it again.
class PauseMenu : public Behaviour {
  public:
    // A button slid further down than this has left the screen and is hidden.
    static constexpr float kOutOfView = 170.0f;
    // Where the buttons stand while paused, and where they slide to after.
    static constexpr float kShownY = -340.0f;
    static constexpr float kHiddenY = 260.0f;
    // Canvas units per second of the slide; the slide runs in real time, as the round is held.
    static constexpr float kSlideSpeed = 2400.0f;
    static constexpr glm::vec4 kPressedTint{0.5f, 0.5f, 0.5f, 1.0f};

    static PauseMenu* instance(World& world);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Leaves the round for the scene of build index `level`, in the background behind the
    // round's loading screen; a match with the other player still connected sends both to
    // "LoadScene" instead.
    void LoadScene(int level);
    void OpenSettings();
    void CloseSettings();
    void Tick(GameObject* tick);
    void SetTutorialToTrue();
    void SetTutorialToFalse();

    // Set in the scene.
    Ref<RectTransform> UISettings, UIHelp, UIResume;
    Ref<GameObject> settingsImage;
    // The tutorial's pages, shown while `tutorial` is set.
    Ref<GameObject> tutorialPages;
    bool tutorial = false;

    // The round's network, when it has one: the server's connection count and its switch of
    // every player to another scene. Empty for a round played on one device.
    std::function<int()> connectionCount;
    std::function<void(std::string_view scene)> serverChangeScene;

  private:
    bool Paused() const;
    bool RoundRunning() const;
    void Slide(RectTransform& button, bool paused);
};

}  // namespace calcora
