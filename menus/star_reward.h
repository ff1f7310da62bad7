#pragma once

#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
struct Sprite;

// The stars of the stage-clear screen, counted from the round score when the screen appears.
class StarReward : public Behaviour {
  public:
    void Awake() override;

    // The stars a round score earns: (score + 100) / 300, from 0 to 3.
    static int StarsFor(int score);

    // Set in the scene.
    std::vector<Ref<Image>> starslots;
    std::vector<std::shared_ptr<Sprite>> stars;  // entry 1 is the full star

  private:
    int noOfStars = 0;
};

}  // namespace calcora
