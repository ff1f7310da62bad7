#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class TaskController;
class Text;

// The hub's three daily-task rows. Each row's controls are set by the scene.
class TaskHandler : public Behaviour {
  public:
    struct SlotView {
        Ref<GameObject> Task;    // the row's button (Button) and background (Image)
        Ref<GameObject> Skip;    // skip control, shown while in progress
        Ref<Text> TaskText;      // the task line
        Ref<Text> StatusText;    // "Claim Reward", "n Hours Left" or nothing
        Ref<GameObject> Slider;  // progress bar, shown while in progress
        Ref<Image> Fill;         // its fill
    };
    std::array<SlotView, 3> slots;  // slot 1 to 3

    glm::vec4 CurrentTask{1.0f};            // status text while in progress
    glm::vec4 ClaimReward{1.0f};            // row background while the claim is offered
    glm::vec4 TextTaskColor{1.0f};          // task text; row background during the cool-down
    glm::vec4 TextNotCompletedColor{1.0f};  // row background while in progress
    glm::vec4 TextCompletedColor{1.0f};     // status text "Claim Reward"
    glm::vec4 TextCoolDown{1.0f};           // status text during the cool-down

    // Binds each row's button to its claim and its skip control (a Button) to a new draw.
    void Awake() override;
    // Sets up the push service and ends what a round left behind.
    void Start() override;

    // Claims the slot's reward: coins, experience, a six-hour cool-down and its reminder.
    void ClaimSlot(int slot);
    void ClaimReward1() { ClaimSlot(1); }
    void ClaimReward2() { ClaimSlot(2); }
    void ClaimReward3() { ClaimSlot(3); }

    // The three row views.
    void ClaimView(int slot);
    void ProgressView(int slot);
    void CoolDownView(int slot);
    // Writes the task key and the completed key of all three slots.
    void SavePrefs();

    // Sets the bar of the slot.
    void SetFill(int slot, float fraction);

  private:
    SlotView* View(int slot);
    void Remind();
};

}  // namespace calcora
