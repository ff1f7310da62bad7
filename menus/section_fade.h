#pragma once

#include "menus/moving_camera.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class CanvasGroup;
class GameObject;

// A section's canvas comes in over the last part of the camera's glide to its section and goes
// over the first part of the glide away. The canvas of the section left stays up for most of a
// glide, so without this the two would lie over each other in full, and both be drawn for
// nearly a second of every section change.
class SectionFade : public Behaviour {
  public:
    MovingCamera::Section section = MovingCamera::Section::Main;
    Ref<CanvasGroup> group;

    void LateUpdate() override;
};

// The canvas's opacity for where the camera is: its section's while the camera stands (or
// glides between stations), coming in over the last 40 % of the glide to it, going over the
// first 40 % of the glide away.
float SectionAlpha(const MovingCamera& rig, MovingCamera::Section section);

// Gives a section's canvas its fade.
void AddSectionFade(GameObject& canvas, MovingCamera::Section section);

}  // namespace calcora
