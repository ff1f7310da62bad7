#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace calcora {

class World;

// Taps named controls one after another, each once it can be reached and the hub's camera is
// at rest, with a look's pause between two: a way to bring the game to a given screen by taps
// alone, for demonstrations and the README's pictures. An entry NAME=TEXT fills the input field
// NAME with TEXT, as if typed.
class TapList {
  public:
    explicit TapList(std::vector<std::string> names) : names_(std::move(names)) {}

    // Called once before each frame.
    void Step(World& world);
    bool done() const { return next_ == names_.size(); }

  private:
    std::vector<std::string> names_;
    size_t next_ = 0;
    int wait_ = 0;
};

}  // namespace calcora
