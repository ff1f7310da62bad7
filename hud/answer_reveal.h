#pragma once

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class MeshRenderer;
class World;
struct Material;

// After a mistake, with the option on: the cube that shows the right answer glows and the
// question bar ends in "= ANSWER", for two seconds of game time (a pause holds them).
class AnswerReveal : public Behaviour {
  public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kObjectName = "AnswerReveal";

    // Starts (or starts again) the reveal of the round on show.
    static void Show(World& world, const std::string& answer);

    void Update() override;
    void OnDestroy() override;
    bool showing() const { return showing_; }

  private:
    void Begin(const std::string& answer);
    void End();

    Ref<MeshRenderer> glowing_;
    std::shared_ptr<Material> before_;
    std::string revealedText_;
    std::string questionText_;
    double until_ = 0.0;
    bool showing_ = false;
};

}  // namespace calcora
