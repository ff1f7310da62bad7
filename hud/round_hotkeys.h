#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/input.h"

namespace calcora {

// The desktop's keys of a round. Space is the pick/drop button and T the view button; they
// answer only while those buttons can be pressed: the count-down is over, the round is not
// settled, not paused and the help does not cover it. (Escape and P pause, in the pause menu.)
class RoundHotkeys : public Behaviour {
  public:
    static constexpr Key kPickDrop = Key::Space;
    static constexpr Key kView = Key::T;
    static constexpr Key kPause = Key::P;

    void Update() override;

  private:
    bool ButtonsReachable() const;
};

// One line of the keys card on the pause screen.
struct KeyHint {
    const char* keys;
    const char* action;
};
// What the desktop's keys and mouse do in a round, as the pause screen lists them.
inline constexpr std::array<KeyHint, 6> kRoundKeyHints = {{
    {"Space", "pick up / drop"},
    {"T", "top-down view"},
    {"Esc / P", "pause"},
    {"WASD / arrows", "walk (joystick)"},
    {"Wheel", "zoom"},
    {"Right drag", "look around"},
}};

}  // namespace calcora
