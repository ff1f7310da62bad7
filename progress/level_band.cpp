/*
 * Looks a level up in a table of lower bounds, taking the first bound it reaches; the order from
 * highest to lowest makes that the right one.
 */
#include "progress/level_band.h"

namespace calcora {

namespace {

struct Band {
    float from;
    std::string_view name;
};

// Highest first.
constexpr Band kBands[] = {
    {100.0f, "The True Calcoran"},       {75.0f, "Mathematician"},
    {50.0f, "Human Calculator"},         {25.0f, "Mental Sum Expert"},
    {10.0f, "Counting without fingers"}, {5.0f, "Realising Potential"},
};

}  // namespace

std::string_view LevelBand(float level) {
    // Level 30 passes over 100, 75 and 50 and stops at 25.
    for (const Band& band : kBands)
        if (level >= band.from) return band.name;
    return {};
}

std::string_view LevelBandTitle(float level) {
    const std::string_view band = LevelBand(level);
    return band.empty() ? "Newcomer" : band;
}

}  // namespace calcora
