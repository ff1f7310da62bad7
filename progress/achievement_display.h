#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;

// The pop-up that announces a completed achievement, on the controller's object. It fades in,
// stays `displayTime` seconds and fades out.
class AchievementDisplay : public Behaviour {
  public:
    Ref<GameObject> displayUI;  // the panel; its second child carries the title text
    Ref<Text> displayText;
    Ref<Text> displayDesc;
    Ref<Text> displayExp;
    Ref<Text> displayCalc;
    Ref<Image> iconn;
    std::string completeSound = "AchievementComplete";
    int displayTime = 3;
    Ref<GameObject> particlesSystem;

    void Awake() override;
    void Update() override;

    void DisplayAchievement(const std::string& name, const std::string& description,
                            const std::string& icon, int32_t calReward, float expReward);
    // Destroys every list entry (objects tagged "AchievementClone").
    void RemoveAchievementClones();

    bool shown() const { return shown_; }
    float opacity() const;

  private:
    Routine ShowAchievementUI();

    bool shown_ = false;
    Ref<CanvasGroup> group_;
    Ref<ParticleSystem> ps_;
};

}  // namespace calcora
