#include "progress/wheel_face.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace calcora {
namespace {

// The segment a painter shows at `clockwise` degrees from the top: the last disc drawn that
// reaches that far round.
int PaintedAt(const std::vector<WheelLayer>& layers, float clockwise) {
    int shown = -1;
    for (const WheelLayer& layer : layers) {
        if (clockwise / 360.0f < layer.share) shown = layer.segment;
    }
    return shown;
}

// Where segment i lies, worked out from the turn alone: its middle is i segments clockwise
// from the top before the wheel turns anticlockwise.
int SegmentUnder(float clockwise, float turn, int count) {
    const float each = 360.0f / static_cast<float>(count);
    const int nearest = static_cast<int>(std::lround((clockwise + turn) / each));
    return ((nearest % count) + count) % count;
}

TEST(WheelLayers, EveryPointRoundTheWheelShowsTheSegmentThatLiesThere) {
    struct Case {
        int count;
        float turn;
    };
    const Case cases[] = {
        {8, 0.0f},   {8, 10.0f}, {8, 22.5f},   {8, 45.0f},  {8, 200.0f}, {8, 2017.3f},
        {8, -30.0f}, {7, 51.0f}, {7, 1803.4f}, {3, 100.0f}, {1, 77.0f},
    };
    for (const Case& c : cases) {
        const std::vector<WheelLayer> layers = WheelLayers(c.turn, c.count);
        ASSERT_EQ(layers.size(), static_cast<size_t>(c.count + 1));
        // Samples off the borders, where either neighbour is right.
        for (float at = 0.7f; at < 360.0f; at += 3.1f) {
            const float each = 360.0f / static_cast<float>(c.count);
            const float intoSegment = std::fmod(at + c.turn + each * 0.5f + 3600.0f, each);
            if (c.count > 1 && (intoSegment < 0.5f || intoSegment > each - 0.5f)) continue;
            EXPECT_EQ(PaintedAt(layers, at), SegmentUnder(at, c.turn, c.count))
                << c.count << " segments turned " << c.turn << ", " << at << " degrees round";
        }
        EXPECT_EQ(SegmentAtTop(c.turn, c.count), SegmentUnder(0.0f, c.turn, c.count))
            << c.count << " segments turned " << c.turn;
    }
}

TEST(WheelLayers, NoSegmentsPaintNothing) {
    EXPECT_TRUE(WheelLayers(30.0f, 0).empty());
}

}  // namespace
}  // namespace calcora
