/*
 * Walks from the hub into a round and back again, as a state machine advanced once per frame with
 * at most one tap each time. In the hub it works through whichever section the camera shows; once
 * a round's scene is active, an AutoplayBot takes over until it reports an outcome. Then pop-ups
 * are closed, the menu button is tapped and the return to the hub is awaited. One frame counter
 * serves as the pause between taps, the time to read the outcome and the deadline for the way
 * back, so each phase change must set it to suit.
 */
#include "bot/hub_walker.h"

#include <algorithm>
#include <array>

#include "bot/reachable_control.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/moving_camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "story/story_stage.h"

namespace calcora {

namespace {

// Frames between two taps: the time a person takes to see what came up and reach for it.
constexpr int kLookFrames = 20;
// Frames after the round's end before reaching for MENU: the outcome card zooms in first.
constexpr int kReadOutcomeFrames = 90;
// How long the walk back to the hub may take before it is given up.
constexpr int kWayBackFrames = 60 * 10;

// The order matters: the index is the station number, and the text begins the stage button's name.
constexpr std::array<const char*, 3> kChapters = {"Easy", "Medium", "Hard"};
constexpr std::array<const char*, 4> kNames = {"Robin", "Sam", "Alex", "Kim"};
constexpr std::array<const char*, 3> kOutcomeMenus = {"StageClearMenu", "StageFailedMenu",
                                                      "ClearEndlessMenu"};
constexpr std::array<const char*, 2> kRewardCloses = {"ExpRewardClose", "CoinRewardClose"};

bool InHub(World& world) {
    return world.scenes().GetActiveScene().name == kHubScene.name;
}

bool InRound(World& world) {
    const std::string& scene = world.scenes().GetActiveScene().name;
    return scene == kGameScene.name || scene == kArenaScene.name;
}

// The campaign index of the highest stage that may be played.
int HighestOpenStage(World& world) {
    // The clamp keeps the index on a real stage whatever number was saved.
    return std::clamp(UnlockBound(world.prefs().GetInt(keys::kNewLevel), false), 0,
                      StoryStage::kStages - 1);
}

}  // namespace

// Choices left open are drawn from the seed, so the same options give the same player. Gender is
// drawn before the name, so fixing the gender also changes which name a seed yields.
HubWalker::HubWalker(Options options) : options_(std::move(options)), random_(options_.seed) {
    if (!options_.gender) options_.gender = random_.Range(0, 2);
    if (options_.name.empty())
        options_.name =
            kNames[static_cast<size_t>(random_.Range(0, static_cast<int>(kNames.size())))];
    route_ = options_.route;
    wait_ = kLookFrames;
}

// On false nothing was tapped and the pause is untouched, so the caller can try another control in
// the same frame or this one again in the next.
bool HubWalker::TapIfShown(World& world, const std::string& name) {
    GameObject* object = ReachableControl(world, name);
    if (!object) return false;
    world.input().Tap(object->GetComponent<RectTransform>()->ScreenRect().center());
    wait_ = kLookFrames;
    return true;
}

// Performs one frame of the gesture per call: press on frame 0, hold through 1 to 3, move on 4 to
// 9, release on 10. The direction must stay set until the release, because both end points are
// worked out anew each time.
void HubWalker::Drag(World& world) {
    // Down, held a moment (the press is taken on the next physics step), drawn across in a few
    // moves, and up.
    constexpr int kHold = 3;
    constexpr int kMoves = 6;
    Input& input = world.input();
    const float w = static_cast<float>(world.screen().width);
    const float y = static_cast<float>(world.screen().height) * 0.12f;
    // Dragging leftward brings the next station in from the right.
    const float from = dragDirection_ > 0 ? w * 0.75f : w * 0.25f;
    const float to = dragDirection_ > 0 ? w * 0.35f : w * 0.65f;
    const int frame = dragFrame_++;
    if (frame == 0) {
        input.PressPointer({from, y});
    } else if (frame > kHold && frame <= kHold + kMoves) {
        // Frame 4 gives 1/6 and frame 9 gives 1. Going from 0.75 to 0.35 of the width, frame 6 is
        // halfway, at 0.55.
        const float along = static_cast<float>(frame - kHold) / kMoves;
        input.MovePointer({from + (to - from) * along, y});
    } else if (frame > kHold + kMoves) {
        input.ReleasePointer({to, y});
        dragFrame_ = 0;
        dragDirection_ = 0;
        wait_ = kLookFrames;
    }
}

void HubWalker::Step(World& world) {
    switch (phase_) {
        case Phase::Hub:
            // Tested before the pause, so a round that opens during the wait after a tap is taken
            // over at once. The new bot gets its first step on the next frame.
            if (InRound(world)) {
                phase_ = Phase::Round;
                AutoplayBot::Options play;
                play.seed = options_.seed;
                play.wrongRate = options_.wrongRate;
                play.usePowerups = options_.usePowerups;
                round_ = std::make_unique<AutoplayBot>(play);
                // Looks up the outer callback at each answer, so it may be set or replaced after
                // the round began.
                round_->onAnswer = [this](const std::string& answer, bool right) {
                    if (onAnswer) onAnswer(answer, right);
                };
                return;
            }
            if (wait_ > 0) {
                --wait_;
                return;
            }
            if (InHub(world)) WalkHub(world);
            return;
        case Phase::Round:
            round_->Step(world);
            if (round_->finished()) {
                outcome_ = round_->outcome();
                phase_ = Phase::Ended;
                wait_ = kReadOutcomeFrames;
            }
            return;
        case Phase::Ended:
            if (wait_ > 0) {
                --wait_;
                return;
            }
            // A reward pop-up over the card is closed first, as a player would.
            for (const char* close : kRewardCloses) {
                // Each tap ends the frame and restarts the pause, so a second pop-up is dealt with
                // before the menu button is tried.
                if (TapIfShown(world, close)) return;
            }
            for (const char* menu : kOutcomeMenus) {
                if (TapIfShown(world, menu)) {
                    phase_ = Phase::Leaving;
                    // Replaces the short pause TapIfShown has just set; from here the counter is a
                    // deadline of 600 frames.
                    wait_ = kWayBackFrames;
                    return;
                }
            }
            return;
        case Phase::Leaving:
            // Arrival is checked before counting down, so reaching the hub on the last frame still
            // counts as home.
            if (InHub(world)) phase_ = Phase::Home;
            if (wait_ > 0) --wait_;
            return;
        case Phase::Home:
            return;
    }
}

// Not final: the hub is still looked for after the deadline, and a late arrival turns this false
// again.
bool HubWalker::givenUp() const {
    return phase_ == Phase::Leaving && wait_ == 0;
}

void HubWalker::WalkHub(World& world) {
    // A drag once begun is carried through before the camera is even looked at; otherwise the
    // pointer could be left held down.
    if (dragFrame_ > 0) {
        Drag(world);
        return;
    }
    const MovingCamera* rig = MovingCamera::instance(world);
    if (!rig || rig->moveMe) return;
    // Settled once: a saved stage key means there is a game to continue. A key written later does
    // not change the route.
    if (route_ == Route::Auto)
        route_ = world.prefs().HasKey(keys::kNewLevel) ? Route::Continue : Route::Stages;
    if (rig->current() == MovingCamera::Section::PreGame) {
        ChoosePlayer(world);
        return;
    }
    // Returns even when the button is not reachable yet, so the tap is tried again next frame. In
    // other sections this route falls through to GoToStage, which taps its way on from there.
    if (route_ == Route::Continue && rig->mainCurrent()) {
        TapIfShown(world, "LastPlayedButton");
        return;
    }
    GoToStage(world);
}

void HubWalker::ChoosePlayer(World& world) {
    // Each step is remembered only once its tap has landed, so a control that is slow to appear
    // holds up the ones after it. The last button has no such flag and is tapped again after each
    // pause while this section lasts.
    if (!chosePlayer_) {
        chosePlayer_ = TapIfShown(world, *options_.gender == 1 ? "BoyButton" : "GirlButton");
        return;
    }
    if (!tappedName_) {
        tappedName_ = TapIfShown(world, "PlayerNameField");
        return;
    }
    if (!typedName_) {
        world.input().TypeText(options_.name);
        typedName_ = true;
        wait_ = kLookFrames;
        return;
    }
    TapIfShown(world, "PreGamePlay");
}

void HubWalker::GoToStage(World& world) {
    const MovingCamera* rig = MovingCamera::instance(world);
    switch (rig->current()) {
        case MovingCamera::Section::Gamemode:
            if (!TapIfShown(world, "ChooseStage")) TapIfShown(world, "StoryCardPlay");
            return;
        case MovingCamera::Section::Legacy: {
            if (!rig->atLegacy) return;
            const int stage = HighestOpenStage(world);
            // Eight stages to a station: index 10 gives station 1 and the button "MediumStage3".
            const int station = stage / 8;
            if (TapIfShown(world, std::string(kChapters[static_cast<size_t>(station)]) + "Stage" +
                                      std::to_string(stage % 8 + 1)))
                return;
            // Dragging is the fallback when the stage's button cannot be reached. If the right
            // station is already closest, nothing is done and the tap is tried again next frame.
            const int at = rig->CheckClosest();
            if (at != station) {
                dragDirection_ = station > at ? 1 : -1;
                // Makes the press; WalkHub carries on the remaining frames.
                Drag(world);
            }
            return;
        }
        case MovingCamera::Section::Main:
            TapIfShown(world, "PlayButton");
            return;
        default:
            // Elsewhere in the hub: home first.
            TapIfShown(world, "HomeButton");
            return;
    }
}

}  // namespace calcora
