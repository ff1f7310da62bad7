#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/resources.h"

namespace calcora {

class Canvas;
class RectTransform;

// Something drawn in a canvas. With raycastTarget it takes pointer hits. An object shows one
// graphic: a second one on the same object is neither drawn nor hit.
class Graphic : public Behaviour {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour alpha times the alphas of the CanvasGroups above.
    float EffectiveAlpha() const;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Shrinks the font (down to minSize) so that the text fits its rectangle.
    bool bestFit = false;
    // Lines break at the rectangle's width; without, the text stays on one line (a label).
    bool wrap = true;
    int minSize = 10;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0 to 1, for Filled images
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // canvas units; rounded panels
};

}  // namespace calcora
