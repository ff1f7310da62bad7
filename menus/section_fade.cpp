/*
 * Turns the camera rig's glide progress into an opacity and writes it to a canvas's group once a
 * frame.
 */
#include "menus/section_fade.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace calcora {

float SectionAlpha(const MovingCamera& rig, MovingCamera::Section section) {
    const bool here = rig.current() == section;
    if (!rig.moveMe || rig.movediff) return here ? 1.0f : 0.0f;
    // At perc 0.8 this gives (0.8 - 0.6) / 0.4 = 0.5; for the canvas going out, perc 0.2 gives 0.5
    // too.
    if (here) return std::clamp((rig.perc - 0.6f) / 0.4f, 0.0f, 1.0f);
    return std::clamp(1.0f - rig.perc / 0.4f, 0.0f, 1.0f);
}

void AddSectionFade(GameObject& canvas, MovingCamera::Section section) {
    auto* fade = canvas.AddComponent<SectionFade>();
    fade->section = section;
    fade->group = canvas.AddComponent<CanvasGroup>();
}

void SectionFade::LateUpdate() {
    CanvasGroup* fade = group.get();
    const MovingCamera* rig = MovingCamera::instance(world());
    if (fade && rig) fade->alpha = SectionAlpha(*rig, section);
}

}  // namespace calcora
