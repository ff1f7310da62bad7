/*
 * Rows gather in memory frame by frame and reach the disk in one Write, so recording a frame
 * touches no file.
 */
#include "app/frame_stats.h"

#include <cstdio>
#include <fstream>

#include "menus/moving_camera.h"
#include "platform/world.h"

namespace calcora {

void FrameStats::Record(World& world, double milliseconds) {
    const MovingCamera* rig = MovingCamera::instance(world);
    frames_.push_back(
        {milliseconds, world.scenes().GetActiveScene().name, rig != nullptr && rig->moveMe});
}

bool FrameStats::Write(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << "ms\tscene\tcamera\n";
    char ms[32];
    for (const Frame& frame : frames_) {
        std::snprintf(ms, sizeof ms, "%.3f", frame.milliseconds);
        out << ms << '\t' << frame.scene << '\t' << (frame.glide ? "glide" : "still") << '\n';
    }
    // Flushing first lets a late write error, such as a full disk, show in the returned state.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace calcora
