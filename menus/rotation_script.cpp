/*
 * Adds a fixed step to a running angle each frame and writes it to the target; the axis is chosen
 * once in `Start`, so a later change of `Axis` has no effect.
 */
#include "menus/rotation_script.h"

#include "platform/world.h"

namespace calcora {

void RotationScript::Start() {
    switch (Axis) {
        case Rotationaxis::x:
            vRotationAxis = {1, 0, 0};
            break;
        case Rotationaxis::y:
            vRotationAxis = {0, 1, 0};
            break;
        case Rotationaxis::z:
            vRotationAxis = {0, 0, 1};
            break;
        default:
            world().log().Error("error in RotationScript");
            vRotationAxis = glm::vec3(0.0f);
            break;
    }
}

void RotationScript::LateUpdate() {
    vTemp += vRotationAxis * fSpeed;
    if (GameObject* target = RotationGO.get()) target->transform().SetEulerAngles(vTemp);
    // Runs after the angle is written: at 1 degree a frame, 360 is kept and 361 is shown once
    // before the reset to 0.
    for (int i = 0; i < 3; ++i) {
        if (vTemp[i] > 360.0f) vTemp[i] = 0.0f;
    }
}

}  // namespace calcora
