#pragma once

#include <array>
#include <memory>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
struct Sprite;

// The stars of one stage button, from the save files.
class StoryAnnotation : public Behaviour {
  public:
    void Start() override;

    // Set in the scene.
    int difficultyNo = 0;                          // 0 Easy, 1 Medium, any other value Hard
    int stageNo = 1;                               // 1 to 8
    std::array<std::shared_ptr<Sprite>, 2> stars;  // entry 1 is the full star
    std::array<Ref<Image>, 3> starslots;

    // The stage's stars as read at set-up; its marker takes its colour from them.
    int noOfStars = 0;
};

}  // namespace calcora
