#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class CameraFollow;
class GameObject;
class World;

// Keeps the main camera's view in step with "TopDown": the angled view follows at distance 10
// and looks across the board at its heading, the top-down view looks straight down.
class CameraController : public Behaviour {
  public:
    static constexpr float kAngledDistance = 10.0f;
    static constexpr float kTopDownDistance = 0.0f;
    static constexpr float kAngledHeading = 46.051f;
    static constexpr float kAngledSize = 2.0f;
    static constexpr float kTopDownSize = 3.0f;

    // The main camera's follow component.
    Ref<CameraFollow> sf;
    float timer = 0.0f;
    // The character the view centres on, and the point the follow component chases in its
    // stead: the follow component keeps the camera on the -z side of what it follows, so the
    // point is set aside by the view's heading. Without them the view follows unturned.
    Ref<GameObject> player;
    Ref<GameObject> pivot;

    // The main camera's controller, if the scene has one.
    static CameraController* OnMainCamera(World& world);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Switches between the two views.
    void ChangeCamera();

  private:
    void PlacePivot();
};

}  // namespace calcora
