#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Button;
class GameObject;
class Image;
class ParticleSystem;
class RewardController;
class Text;

// The daily-reward panel of the hub: today's claim of the streak, or on wheel days the prize
// wheel with its win display. The controls below are set by the scene.
class RewardHandler : public Behaviour {
  public:
    Ref<GameObject> Claim;    // the claim control: a Button and an Image
    Ref<Image> ClaimTime;     // status plate; its child Text shows the label
    Ref<Text> ClaimDay;       // "Day  n"
    Ref<GameObject> DayFive;  // the fifth day tile; its child Text shows the day on wheel days
    glm::vec4 CompletedColor{1.0f};
    glm::vec4 ClaimColor{1.0f};
    glm::vec4 NotTimeUp{1.0f};
    glm::vec4 TimeClaim{1.0f};
    Ref<GameObject> Wheel;  // carries the WheelController
    Ref<GameObject> Bird;   // its Animator runs while the wheel spins
    Ref<GameObject> BlackBG;
    Ref<GameObject> TapText;
    Ref<Button> BigButton;
    Ref<GameObject> particlesSystem;  // the coin burst of a wheel win
    Ref<GameObject> WinningAmt;
    Ref<Text> WinningTxt;
    Ref<GameObject> RewardTab;  // fixed-claim panel; its child 0 of child 0 shows the amount
    std::vector<Ref<Button>> disabledButtons;
    // Slides the hub's daily panel closed when the wheel is offered over it (mode selector).
    std::function<void()> closeDailyPanel;

    // Binds the claim control to ClaimReward and BigButton to CloseReward. The scene starts
    // with the claim control unusable in CompletedColor, so that days with nothing to claim stay
    // unclaimable.
    void Awake() override;
    void Update() override;

    void CheckReward();
    void ClaimReward();
    void CloseReward();
    void DisableAllButtons();
    void EnableAllButtons();

  private:
    void SetClaimControl(bool usable, const glm::vec4& color);
    void SetClaimUsable(bool usable);
    void SetPlate(const glm::vec4& color, const std::string& label);
    void OfferWheel();
    void HideWheel();
    void SetBirdAnimation(bool running);
    int32_t WheelReward() const;

    bool wheelClaimed = false;
    Ref<ParticleSystem> ps;
};

}  // namespace calcora
