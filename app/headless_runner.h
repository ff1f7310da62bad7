#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/round_choice.h"
#include "platform/screen.h"

namespace calcora {

class World;

struct HeadlessOptions {
    std::string scene;  // empty: the round of `round`; the hub "NewUi" when none was asked for
    RoundChoice round;
    long frames = 600;
    uint64_t seed = 0;
    std::filesystem::path dataDir;
    std::filesystem::path executable;
    bool developerKeys = false;
    // Play the round with the bot until its outcome (the frame count is then a limit); from
    // the hub, walk to a round first and back to the hub after it.
    bool autoplay = false;
    float wrongRate = 0.0f;
    // Seconds the bot of a round or match takes over each question before it sets off.
    float thinkSeconds = 2.0f;
    // Controls tapped in turn, each once it can be reached (without autoplay).
    std::vector<std::string> taps;
    // The window the screens are laid out for.
    Screen screen;
    // Where each frame's time goes as the run ends (FrameStats' lines); empty: nowhere.
    std::filesystem::path frameStats;
};

// Asks the World to load the scene the options name (writing the round's keys when it is a
// round) and returns its name; empty, with a message on stderr, for an unknown scene.
std::string StartScene(World& world, const HeadlessOptions& options);

// Starts a World on the scene and ticks it at a fixed 1/60 s. With autoplay the bot plays and
// each answer ("answer: TEXT right|wrong") and the outcome ("outcome: ...") go to stdout.
// Returns the process exit code: 0 done, 1 the bot found no outcome in time, 2 unknown scene,
// kExitFolderInUse another copy of the game runs on the data folder.
int RunHeadless(const HeadlessOptions& options);
constexpr int kExitFolderInUse = 3;

}  // namespace calcora
