#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/component.h"

namespace calcora {

class Dropdown;
class GameObject;
class World;

// Root of a UI tree. The canvas covers the screen and scales a layout made for
// referenceResolution by the screen's short side, yet never so far that the canvas is narrower
// than minimumWidth: a layout that holds from 4:3 to 21:9 holds upright too, with more height. A
// canvas inside another lays out its own subtree but draws as part of the outer one, so only the
// outermost sortingOrder counts.
class Canvas : public Component {
  public:
    int sortingOrder = 0;  // higher draws on top and takes hits first
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // In canvas units; 0 is the width of a 4:3 window, what every layout holds at. A layout
    // wider than that names its width here and shows smaller in narrower windows.
    float minimumWidth = 0.0f;
    float scaleFactor() const;
    glm::vec2 size() const;  // in canvas units

    // The active, enabled outermost canvases, bottom first: rising sortingOrder, and of equal
    // orders the one made first.
    static std::vector<Canvas*> InDrawOrder(World& world);
    // The dropdown whose list was last opened over this canvas (check that it is still open).
    Dropdown* openDropdown() const;

  protected:
    void OnAttached() override;
    void OnDetached() override;

  private:
    friend class Dropdown;
    // Every canvas of a World is on one list, newest first, headed by the World's Canvas
    // instance slot, so finding them takes no walk over every object of the scene.
    Ref<Canvas> next_;
    Ref<Dropdown> openDropdown_;
};

// Fades and gates a UI subtree: alpha multiplies every graphic below; with interactable off its
// controls ignore presses (yet still take hits, so nothing behind them does); with
// blocksRaycasts off the subtree takes no hits at all. A disabled group has no effect.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the enabled groups on the object and above it.
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on the object or above it is not interactable.
    static bool InteractableAt(const GameObject& object);
};

}  // namespace calcora
