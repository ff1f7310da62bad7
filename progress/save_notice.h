#pragma once

#include "platform/behaviour.h"

namespace calcora {

class Text;

// Tells the player once, on screen and in the log, that their progress is not being kept (a
// data folder that cannot be written to, a store that failed to commit), instead of letting
// them play on believing it is. Lives across scene loads with the other progress keepers.
class SaveNotice : public Behaviour {
  public:
    static constexpr const char* kMessage = "Progress cannot be saved";
    static constexpr float kShownSeconds = 6.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show();

    bool shown_ = false;
    float remaining_ = 0.0f;
    GameObject* canvas_ = nullptr;
};

}  // namespace calcora
