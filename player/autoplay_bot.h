#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/random.h"

namespace calcora {

class World;
class CubeNode;

// Plays a round the way a person does, only through the World's input: taps through the
// storyboard, taps the cube that shows the answer, waits for the character to arrive, presses
// the pick button, and reads the verdict off the flashes and the outcome off the end screens.
// Like a player who has solved the word problem in their head, it takes the answer to look for
// from the round's current question.
class AutoplayBot {
  public:
    struct Options {
        uint64_t seed = 1;
        float wrongRate = 0.0f;  // chance of going for a wrong number on purpose
    };
    explicit AutoplayBot(Options options) : options_(options), random_(options.seed) {}

    // Called once before each frame. Reports each answer ("TEXT", right) and the end.
    void Step(World& world);
    bool finished() const { return outcome_.has_value(); }
    // "stage-clear score=N", "stage-failed score=N" or "end score=N".
    const std::optional<std::string>& outcome() const { return outcome_; }

    std::function<void(const std::string& answer, bool right)> onAnswer;

  private:
    enum class Phase { Story, Choose, Walking, Picked };
    void Tap(World& world, const std::string& object);
    bool CheckEnd(World& world);
    CubeNode* ChooseCube(World& world, bool& wantRight);

    Options options_;
    Random random_;
    Phase phase_ = Phase::Story;
    int wait_ = 0;
    int stuck_ = 0;
    std::string target_;  // the number on the cube being walked to
    float targetX_ = 0, targetZ_ = 0;
    bool steppingAside_ = false;  // walking off the answer's cell to come back onto it
    std::optional<std::string> outcome_;
};

}  // namespace calcora
