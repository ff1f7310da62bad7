#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Animator;
class GameObject;
class Image;
class RectTransform;
class WheelController;

// One disc of the painted wheel: a pie from the top, clockwise, over `share` of the turn, in the
// colour of `segment`. Painted in order, each over the ones before.
struct WheelLayer {
    float share = 1.0f;
    int segment = 0;
};

// The discs that show `count` equal segments turned `turn` degrees anticlockwise (segment 0 at
// the top when unturned, the others following it clockwise). A pie always starts at the top, so
// every segment is the largest pie that ends where it ends, laid over the larger ones.
std::vector<WheelLayer> WheelLayers(float turn, int count);
// The segment under a pointer at the top of a wheel turned `turn` degrees anticlockwise.
int SegmentAtTop(float turn, int count);

// The face of the prize wheel: paints its segments, labels and rim pegs as the wheel turns, and
// holds the stage in sight from the start of a spin until the win display is closed.
//
// The wheel's turn is drawn without the part of a whole turn that the spin's random length
// adds, taken out as the spin eases, so that the pointer comes to rest on the segment that pays.
class WheelFace : public Behaviour {
  public:
    Ref<WheelController> wheel;
    Ref<GameObject> stage;     // shown while the wheel is in play
    Ref<GameObject> backdrop;  // the dimming backdrop; the win display's close hides it
    Ref<Animator> bird;        // the figure beside the wheel hops on while its animation runs
    std::vector<Ref<Image>> layers;
    std::vector<Ref<RectTransform>> labels;
    std::vector<Ref<RectTransform>> pegs;
    std::vector<glm::vec4> colours;  // one per segment
    float labelRadius = 100.0f;
    float pegRadius = 150.0f;

    void LateUpdate() override;

    // The turn as drawn, in degrees anticlockwise.
    float shownTurn() const { return shown_; }
    bool inPlay() const { return inPlay_; }

  private:
    void Paint(int count);

    bool inPlay_ = false;
    bool spinSeen_ = false;
    float startTurn_ = 0.0f;
    float shown_ = 0.0f;
    float travelled_ = 0.0f;  // degrees turned since the spin began
    float lastZ_ = 0.0f;
};

}  // namespace calcora
