#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"

namespace calcora {

// Root of a UI tree. The canvas covers the screen and scales a layout made for
// referenceResolution to fit the screen's height.
class Canvas : public Component {
  public:
    int sortingOrder = 0;  // higher draws on top and takes hits first
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float scaleFactor() const;
    glm::vec2 size() const;  // in canvas units
};

// Fades and gates a UI subtree: alpha multiplies every graphic below; with interactable or
// blocksRaycasts off, the subtree takes no hits.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace calcora
