#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace calcora {

class World;

// The shipped client's own frame times, one line a frame: the milliseconds the frame took (the
// window's events, the bot, the tick with its draw, the swap), the scene it was drawn in, and
// "glide" while the hub's camera moves between sections or "still" otherwise. scripts/measure.sh
// reads the file; a tab between fields.
class FrameStats {
  public:
    void Record(World& world, double milliseconds);
    // False when the file cannot be written.
    bool Write(const std::filesystem::path& file) const;

  private:
    struct Frame {
        double milliseconds;
        std::string scene;
        bool glide;
    };
    std::vector<Frame> frames_;
};

}  // namespace calcora
