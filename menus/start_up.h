#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
class RectTransform;

// The hub's opening: the screen clears from dark grey in twenty frames while the bottom bar
// rises and the top and settings bars come down into place; until they are there, the dark
// cover takes every touch.
//
// Heights are in canvas units measured up from the canvas's top edge (negative below it): the
// height of a bar's pivot. A bar is in place once it has reached its rest height, which the
// scene sets to where the bar was laid out before moving it out of place.
class StartUp : public Behaviour {
  public:
    static constexpr float kAlphaStep = 0.05f;
    static constexpr float kBottomBarStep = 2.0f;
    static constexpr float kTopBarStep = 1.25f;
    static constexpr float kSettingsStep = 2.2f;

    // Set in the scene.
    Ref<Image> BlackFade;
    Ref<RectTransform> BottomBar, TopBar, Settings;
    float fBottomBarRest = 0.0f, fTopBarRest = 0.0f, fSettingsRest = 0.0f;

    float alpha = 1.0f;
    bool StartUpDone = false;

    static float Height(const RectTransform& bar);

    void Start() override;
    void Update() override;

  private:
    void ShowFade();
};

}  // namespace calcora
