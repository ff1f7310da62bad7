#pragma once

#include <array>
#include <memory>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
struct Sprite;

// The stars a story stage has earned, as its saved record holds them, shown each time the view
// shows.
class StageRecordStars : public Behaviour {
  public:
    int difficulty = 0;
    int stage = 0;  // 0 to 7
    std::array<Ref<Image>, 3> stars;
    std::array<std::shared_ptr<Sprite>, 2> sprites;  // empty, earned

    void OnEnable() override;
};

}  // namespace calcora
