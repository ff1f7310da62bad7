#include "menus/start_up.h"

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

namespace {

constexpr glm::vec3 kFadeGrey{0.11f, 0.11f, 0.11f};
// Slack for steps that are not whole numbers and gather rounding on the way.
constexpr float kInPlace = 0.01f;

// Moves a bar `step` up (a negative step: down) unless it has reached `rest` coming that way.
bool Slide(RectTransform* bar, float rest, float step) {
    if (!bar) return true;
    const float height = StartUp::Height(*bar);
    const bool placed = step > 0.0f ? height >= rest - kInPlace : height <= rest + kInPlace;
    if (placed) return true;
    // Anchored positions grow downward.
    bar->anchoredPosition.y -= step;
    return false;
}

}  // namespace

float StartUp::Height(const RectTransform& bar) {
    const Rect rect = bar.rect();
    return -(rect.y + rect.height * bar.pivot.y);
}

void StartUp::Start() {
    ShowFade();
}

void StartUp::Update() {
    if (alpha > 0.0f) {
        alpha -= kAlphaStep;
        // Twenty steps of 0.05 leave a crumb of rounding above 0.
        if (alpha < kAlphaStep * 0.5f) alpha = 0.0f;
        ShowFade();
    }
    if (StartUpDone) return;
    const bool bottom = Slide(BottomBar.get(), fBottomBarRest, kBottomBarStep);
    const bool top = Slide(TopBar.get(), fTopBarRest, -kTopBarStep);
    const bool settings = Slide(Settings.get(), fSettingsRest, -kSettingsStep);
    if (!bottom || !top || !settings) return;
    if (Image* fade = BlackFade.get()) fade->raycastTarget = false;
    StartUpDone = true;
}

void StartUp::ShowFade() {
    if (Image* fade = BlackFade.get()) fade->color = glm::vec4(kFadeGrey, alpha);
}

}  // namespace calcora
