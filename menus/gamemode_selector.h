#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class RectTransform;
class Text;
class World;

// The label of the continue button for a "NewLevel" value: the chapter and stage of the highest
// open stage, by whole-number division truncated toward zero.
std::string ContinueLabel(int newLevel);

// The hub's mode panel: the slide-out daily panel and options bar, the submenus of the modes
// and the continue button with its chapter and stage.
class GamemodeSelector : public Behaviour {
  public:
    static GamemodeSelector* instance(World& world);
    static constexpr float kSlideTime = 0.5f;
    static constexpr glm::vec2 kDailyOpen{176.93f, 250.0f};
    static constexpr glm::vec2 kDailyClosed{0.0f, 250.0f};
    static constexpr glm::vec2 kOptionsOpen{100.0f, 630.0f};
    static constexpr glm::vec2 kOptionsClosed{100.0f, 100.0f};
    // The child of the options bar that shows only while it is open.
    static constexpr size_t kOptionsExtraChild = 9;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void OpenLegacy();
    void OpenArena();
    void OpenTimeAttack();
    void ToggleDaily();
    void OpenOptions();
    // The continue button: the keys of the highest open stage.
    void LastPlayed();
    void LerpMe(glm::vec2 pos1, glm::vec2 pos2, bool reverse, RectTransform* image);

    // Set in the scene.
    Ref<GameObject> LegacyMenu, TimeAttackMenu, ArenaMenu;
    Ref<RectTransform> DailyMenu, Daily1, Daily2, Daily3, DailyReward, DailyClaim;
    Ref<Image> butDaily;
    Ref<RectTransform> OptionsBar;
    Ref<GameObject> LastPlayedButton;
    Ref<Text> HighestPlayed;

    // Shared slide time and eased progress of the daily panel and the options bar.
    float currentLerpTime = 0.0f;
    float perc = 0.0f;
    bool lerpOptions = false, isOpen_Options = false;
    bool isOpen_Daily = false, lerpDaily = false;
    int level = 0;

  private:
    bool Sliding() const { return perc != 0.0f && perc != 1.0f; }
    void ShowOptionsExtra(bool shown);
};

}  // namespace calcora
