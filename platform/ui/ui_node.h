#pragma once

namespace calcora {

class Canvas;
class Dropdown;
class GameObject;
class Graphic;
class RectTransform;

// What of one object matters to drawing and hit testing, read in one pass over its components:
// the walks over the UI trees look at every element, and type checks are their main cost.
struct UiNode {
    const Canvas* canvas = nullptr;  // enabled
    bool canvasOff = false;          // a disabled canvas hides its subtree
    const RectTransform* rect = nullptr;
    // An object shows one graphic, as in the editors the layouts come from; a second is ignored.
    const Graphic* graphic = nullptr;
    const Dropdown* dropdown = nullptr;
    float groupAlpha = 1.0f;  // of the enabled groups on this object only
    bool blocksRaycasts = true;
};

// Disabled and dying components are left out (save a disabled canvas, which hides).
UiNode InspectUiNode(const GameObject& object);

}  // namespace calcora
