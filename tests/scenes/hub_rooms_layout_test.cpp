/*
 * Opens the shop, achievement and leaderboard rooms at three screen shapes and measures where
 * their parts land. Each pairing of room and screen runs in a new hub, which is resized, tapped
 * into the room and left to finish its glide before the rectangles are read. The parts must stay
 * within the screen's width, and those beside the main panel must not cover the title ribbon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

// Strict comparisons let rectangles touch: one from x 0 to 100 and one starting at x 100 don't
// overlap, since 100 < 100 is false.
bool Overlap(const Rect& r, const Rect& s) {
    return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height &&
           s.y < r.y + r.height;
}

// Every room fits the screen from 4:3 to 21:9, and what stands beside its title stays clear of
// it.
TEST(HubRoomsLayout, EachRoomFitsTheScreenAndKeepsClearOfItsTitle) {
    struct Room {
        const char* button;
        const char* ribbon;
        std::vector<const char*> parts;  // the first is the room's main panel
    };
    const Room rooms[] = {
        {"ShopButton", "ShopCanvasRibbon", {"SkinCard", "SkinsTab", "PowerUpsTab", "ShopWallet"}},
        {"AchievementButton", "AchievementCanvasRibbon", {"TrophyCard"}},
        {"LeaderboardButton", "LeaderboardCanvasRibbon", {"ScoreCard"}},
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
        for (const Room& room : rooms) {
            SCOPED_TRACE(std::string(room.button) + " at " + std::to_string(screen.width));
            hub_test::HubWorld hub;
            hub.world->screen() = screen;
            hub.Tap(room.button);
            // The shop's second tab can be tapped only after the camera has arrived, so this room
            // waits for a glide both before and after the tap.
            if (std::string(room.button) == "ShopButton") {
                hub.AwaitGlide();
                hub.Tap("PowerUpsTab");
            }
            hub.AwaitGlide();
            auto rect = [&](const char* name) {
                return hub.Object(name).GetComponent<RectTransform>()->ScreenRect();
            };
            const Rect title = rect(room.ribbon);
            for (const char* part : room.parts) {
                const Rect r = rect(part);
                EXPECT_GE(r.x, 0.0f) << part;
                EXPECT_LE(r.x + r.width, static_cast<float>(screen.width)) << part;
                // The main panel is exempt from the title check. The pointers themselves are
                // compared, which works because both come from the same list.
                if (part != room.parts.front()) {
                    EXPECT_FALSE(Overlap(r, title)) << part;
                }
            }
            if (std::string(room.button) == "ShopButton") {
                const Rect card = rect("PowerUpCard");
                EXPECT_GE(card.x, 0.0f);
                EXPECT_LE(card.x + card.width, static_cast<float>(screen.width));
            }
        }
    }
}

}  // namespace
}  // namespace calcora
