// What each power-up does to the round, on boards drawn for the case at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/pointer_event.h"
#include "powerups/powerup_board.h"

namespace calcora {
namespace {

using powerup_test::PowerupBoard;
using test_support::BoardPicture;
using Cell = std::pair<int, int>;

// Thirteen number cubes (one shows the answer), a used number cube at (3, 7), gaps along the
// edge, a lone inner gap at (4, 5) and a block of gaps at the lower right whose inner cells
// (7, 7), (8, 7), (7, 8) and (8, 8) touch only gaps.
const BoardPicture kBoard = {
    "..........",  //
    ".oooooooo.",  //
    ".NNNNNNoo.",  //
    ".NNNNNNoo.",  //
    ".Aooooooo.",  //
    ".ooo.oooo.",  //
    ".ooooo....",  //
    ".oouoo....",  //
    ".ooooo....",  //
    "..........",
};
// The gaps of kBoard next to a cell that is not a gap of the layout, away from the edge.
const std::set<Cell> kBorderGaps = {{4, 5}, {3, 7}, {6, 6}, {7, 6}, {8, 6}, {6, 7}, {6, 8}};

// No gap inside the edge at all.
const BoardPicture kClosedBoard = {
    "..........",  //
    ".oooooooo.",  //
    ".NNNNNNoo.",  //
    ".NNNNNNoo.",  //
    ".Aooooooo.",  //
    ".oooooooo.",  //
    ".oooooooo.",  //
    ".oooooooo.",  //
    ".oooooooo.",  //
    "..........",
};

// Collects the cells that pass the test into a set, so the result compares with an expected set
// whatever the scan order.
std::set<Cell> Where(const PowerupBoard& board, bool (*test)(const PowerupBoard&, int, int)) {
    std::set<Cell> cells;
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            if (test(board, x, y)) cells.insert({x, y});
        }
    }
    return cells;
}

// JumpOverGap marks the cubes it brings in through nID and puts -1 back when it ends.
bool Bridged(const PowerupBoard& board, int x, int y) {
    return board.Cube(x, y).nID == 777;
}

// Wraps the member function so that it fits the plain function pointer Where takes.
bool Glowing(const PowerupBoard& board, int x, int y) {
    return board.Glows(x, y);
}

struct HideRow {
    const char* powerup;
    int32_t id;
    // RemoveHalf takes half of 13 rounded down, 6; ThreePossibleAnswers leaves three, so it takes
    // 13 - 3 = 10.
    int hidden;        // of the 13 number cubes
    int effectFrames;  // quarter seconds
};

class HideNumbers : public ::testing::TestWithParam<HideRow> {};

// Presses the button, checks the hidden cubes at once, then steps to the last frame of the effect
// and one past it, which pins the end to a single frame.
TEST_P(HideNumbers, HidesTheirShareNeverTheAnswerAndShowsThemAgainAtTheEnd) {
    const HideRow& row = GetParam();
    PowerupBoard board({row.id, 0, 0}, kBoard);
    ASSERT_EQ(board.NumberCubes().size(), 13u);
    board.ButtonOf(0).Press();

    EXPECT_EQ(board.CountShowing(), 13 - row.hidden);
    int marked = 0;
    for (const CubeNode* cube : board.NumberCubes()) {
        if (cube->nNumber == PowerupBoard::kAnswer) {
            EXPECT_TRUE(PowerupBoard::ShowsNumber(*cube));
        }
        marked += cube->nID == 666 ? 1 : 0;
        // Checks the mark both ways: a hidden cube carries 666, and a cube that carries it is
        // hidden.
        EXPECT_EQ(PowerupBoard::ShowsNumber(*cube), cube->nID != 666) << cube->nNumber;
    }
    EXPECT_EQ(marked, row.hidden);

    // For RemoveHalf this is 39 frames, or 9.75 seconds, so the effect is still on; the next frame
    // reaches ten.
    board.Frames(row.effectFrames - 1);
    EXPECT_EQ(board.CountShowing(), 13 - row.hidden);
    board.Frame();
    EXPECT_EQ(board.CountShowing(), 13);
    for (const CubeNode* cube : board.NumberCubes()) EXPECT_EQ(cube->nID, -1);
}

INSTANTIATE_TEST_SUITE_P(
    OnThirteen, HideNumbers,
    ::testing::Values(HideRow{"RemoveHalf", powerup_test::kRemoveHalf, 6, 40},
                      HideRow{"ThreePossibleAnswers", powerup_test::kThreePossibleAnswers, 10, 20}),
    [](const ::testing::TestParamInfo<HideRow>& info) { return info.param.powerup; });

// The counts run 13, then 13 - 6 = 7, then 7 - 6 = 1, the answer alone. The second effect must
// settle for fewer cubes than its share.
TEST(HideNumbers, StopWhenNoCubeIsLeftToHideAndEitherShowsWhatTheOtherHid) {
    PowerupBoard board({powerup_test::kRemoveHalf, powerup_test::kThreePossibleAnswers, 0}, kBoard);
    board.ButtonOf(0).Press();  // six of the twelve decoys
    ASSERT_EQ(board.CountShowing(), 7);
    board.ButtonOf(1).Press();  // wants ten more, finds six
    EXPECT_EQ(board.CountShowing(), 1);

    // Five seconds end ThreePossibleAnswers while RemoveHalf still has five to run, so the six
    // cubes RemoveHalf hid come back early.
    board.Frames(20);  // the end of the second restores the numbers of both
    EXPECT_EQ(board.CountShowing(), 13);
}

// Eight answers and five decoys make 13 number cubes, so the share is six. A search that insisted
// on a sixth decoy would not end; this one hides five and leaves 13 - 5 = 8 showing.
TEST(HideNumbers, ABoardFullOfAnswersEndsTheSearch) {
    const BoardPicture kManyAnswers = {
        "..........",  //
        ".oooooooo.",  //
        ".AAAAAAAA.",  //
        ".NNNNNooo.",  //
        ".oooooooo.",  //
        ".oooooooo.",  //
        ".oooooooo.",  //
        ".oooooooo.",  //
        ".oooooooo.",  //
        "..........",
    };
    PowerupBoard board({powerup_test::kRemoveHalf, 0, 0}, kManyAnswers);
    board.ButtonOf(0).Press();  // wants six, only five may go
    EXPECT_EQ(board.CountShowing(), 8);
}

// Checks the bridged cells right after the press, then that ten seconds later they are gaps again.
// The used cube at (3, 7) counts as a gap and is bridged like the others.
TEST(JumpOverGap, BridgesTheInnerGapsThatBorderTheBoardAndRemovesThemAfterTenSeconds) {
    PowerupBoard board({powerup_test::kJumpOverGap, 0, 0}, kBoard);
    board.ButtonOf(0).Press();

    EXPECT_EQ(Where(board, Bridged), kBorderGaps);
    for (const auto& [x, y] : kBorderGaps) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const CubeNode& cube = board.Cube(x, y);
        EXPECT_TRUE(cube.gameObject().activeSelf());
        EXPECT_TRUE(cube.Node.bIsWalkable);
        // A bridge can be walked on but not seen: the cube is active while its first child is
        // switched off.
        EXPECT_FALSE(cube.gameObject().children().front()->activeSelf());  // nothing shows
        EXPECT_EQ(cube.nNumber, "");
    }
    // This cell touches the board at (1, 5), so lying on the edge is all that rules it out.
    EXPECT_FALSE(board.CubeObject(0, 5).activeSelf());  // the edge stays open
    // Its neighbours are bridged by the same press. The choice must therefore rest on the layout
    // as it was before, or bridges would spread across the whole block.
    EXPECT_FALSE(board.CubeObject(7, 7).activeSelf());  // gaps all round

    board.Frames(40);
    EXPECT_TRUE(Where(board, Bridged).empty());
    for (const auto& [x, y] : kBorderGaps) {
        const CubeNode& cube = board.Cube(x, y);
        EXPECT_FALSE(cube.gameObject().activeSelf());
        EXPECT_FALSE(cube.Node.bIsWalkable);
        EXPECT_EQ(cube.nID, -1);
        // The child hidden for the bridge is switched on again, so a cube brought back here later
        // is visible.
        EXPECT_TRUE(cube.gameObject().children().front()->activeSelf());
    }
}

struct SpeedRow {
    const char* what;
    float during;  // the speed something else set during the effect; 0: left alone
    float after;
};

class SpeedEffect : public ::testing::TestWithParam<SpeedRow> {};

TEST_P(SpeedEffect, DoublesTheSpeedAndHalvesTheOneInForceAtTheEnd) {
    const SpeedRow& row = GetParam();
    PowerupBoard board({powerup_test::kSpeed, 0, 0}, kBoard);
    board.ButtonOf(0).Press();
    EXPECT_EQ(board.control->fSpeed, 5.0f);
    // Half of the ten seconds, so the change below falls in the middle of the effect.
    board.Frames(20);
    if (row.during > 0.0f) board.control->fSpeed = row.during;
    board.Frames(20);
    EXPECT_EQ(board.control->fSpeed, row.after);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedEffect,
                         ::testing::Values(SpeedRow{"Untouched", 0.0f, 2.5f},
                                           SpeedRow{"SlowDownEnded", 2.5f, 1.25f}),
                         [](const ::testing::TestParamInfo<SpeedRow>& info) {
                             return info.param.what;
                         });

// One power-up that works by holding a flag. The flag is read through a plain function pointer, so
// the lambdas in the table must not capture.
struct FlagRow {
    const char* powerup;
    int32_t id;
    bool (*flag)(const PowerupBoard&);
    // In quarter seconds: 80 is twenty seconds, 20 is five.
    int effectFrames;
};

class FlagEffect : public ::testing::TestWithParam<FlagRow> {};

TEST_P(FlagEffect, SetsItsFlagForItsTime) {
    const FlagRow& row = GetParam();
    PowerupBoard board({row.id, 0, 0}, kBoard);
    // Makes sure the press sets the flag, and that it was not on from the start.
    EXPECT_FALSE(row.flag(board));
    board.ButtonOf(0).Press();
    EXPECT_TRUE(row.flag(board));
    board.Frames(row.effectFrames - 1);
    EXPECT_TRUE(row.flag(board));
    board.Frame();
    EXPECT_FALSE(row.flag(board));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagEffect,
    ::testing::Values(FlagRow{"NoSlowDown", powerup_test::kNoSlowDown,
                              [](const PowerupBoard& b) { return b.control->noSlowDown; }, 80},
                      FlagRow{"SnipeAnswer", powerup_test::kSnipeAnswer,
                              [](const PowerupBoard& b) { return b.control->snipeAnswer; }, 20},
                      FlagRow{"Teleport", powerup_test::kTeleport,
                              [](const PowerupBoard& b) { return b.control->teleport; }, 20},
                      FlagRow{"BonusReward", powerup_test::kBonusReward,
                              [](const PowerupBoard& b) { return b.answers->BonusReward; }, 80}),
    [](const ::testing::TestParamInfo<FlagRow>& info) { return info.param.powerup; });

// SetTimer(5.0f) gives 300 seconds, so one use makes 310 and a second 320.
TEST(AddTime, AddsTenSecondsEachUse) {
    PowerupBoard board({powerup_test::kAddTime, 0, 0}, kBoard);
    board.timer->SetTimer(5.0f);
    board.ButtonOf(0).Press();
    EXPECT_EQ(board.timer->fLevelStartTime, 310.0f);
    // 240 frames are the 60 seconds of the cool-down, after which the button works again.
    board.Frames(240);  // the timer was never started: only the cool-down ran
    board.ButtonOf(0).Press();
    EXPECT_EQ(board.timer->fLevelStartTime, 320.0f);
}

TEST(SpawnCube, LightsTheGapsThatCanTakeACubeAndATapBringsOneBack) {
    PowerupBoard board({powerup_test::kSpawnCube, 0, 0}, kBoard);
    board.ButtonOf(0).Press();
    EXPECT_TRUE(board.hud->IsSelectableBlock);
    EXPECT_EQ(Where(board, Glowing), kBorderGaps);

    PointerEvent tap;
    // Calls the placeholder's handler directly, so no pointer position or hit test is involved.
    board.Cube(4, 5).Selectable->GetComponent<SelectCube>()->OnPointerUp(tap);
    EXPECT_TRUE(board.CubeObject(4, 5).activeSelf());
    // One tap ends the selection: the six gaps that were not tapped go dark as well.
    EXPECT_TRUE(Where(board, Glowing).empty());
    EXPECT_FALSE(board.hud->IsSelectableBlock);
    EXPECT_EQ(board.world.audio().CountPlayed(std::string(clips::kSpawn1)), 1);

    board.Frames(40);
    EXPECT_TRUE(board.CubeObject(4, 5).activeSelf());  // the end takes nothing back
    // Still the full 60 after the ten seconds of the effect: the cool-down does not run down until
    // the effect is over.
    EXPECT_EQ(board.Powerup("SpawnCube").coolDownTimer, 60.0f);
}

TEST(SpawnCube, AnEffectThatEndsUntappedEndsTheSelectionSoTheNextUseLightsTheGapsAgain) {
    PowerupBoard board({powerup_test::kSpawnCube, 0, 0}, kBoard);
    board.ButtonOf(0).Press();
    board.Frames(40);
    EXPECT_TRUE(Where(board, Glowing).empty());
    EXPECT_FALSE(board.hud->IsSelectableBlock);

    // With the 40 frames above, this covers the effect and then the whole cool-down, so the next
    // press is accepted.
    board.Frames(240);
    board.ButtonOf(0).Press();
    EXPECT_TRUE(board.hud->IsSelectableBlock);
    EXPECT_EQ(Where(board, Glowing), kBorderGaps);
}

// The gaps on the edge of this board do not count as places for a cube. The use is spent all the
// same: both timers start although nothing lights up.
TEST(SpawnCube, WithNoGapToFillStillStartsItsEffectAndCoolDown) {
    PowerupBoard board({powerup_test::kSpawnCube, 0, 0}, kClosedBoard);
    board.ButtonOf(0).Press();
    EXPECT_FALSE(board.hud->IsSelectableBlock);
    EXPECT_TRUE(Where(board, Glowing).empty());
    EXPECT_EQ(board.Powerup("SpawnCube").effectTimer, 10.0f);
    EXPECT_EQ(board.Powerup("SpawnCube").coolDownTimer, 60.0f);
}

// The message carries a fade script, so it is read straight after the press, before any frame can
// change its colour.
TEST(SpawnCube, WithNoGapToFillSaysSoInBlack) {
    PowerupBoard board({powerup_test::kSpawnCube, 0, 0}, kClosedBoard);
    board.ButtonOf(0).Press();
    const GameObject& message = *board.hud->goSpawnText;
    EXPECT_TRUE(message.activeSelf());
    EXPECT_EQ(message.GetComponent<Text>()->text, "NO AVAILABLE SPACE");
    EXPECT_EQ(message.GetComponent<Text>()->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

struct SoundRow {
    const char* powerup;
    int32_t id;
    // A pointer to member, since the clip names live in the AudioScript of the running world and
    // cannot be put in the table as text.
    std::string AudioScript::*clip;
};

class PowerupSound : public ::testing::TestWithParam<SoundRow> {};

TEST_P(PowerupSound, EachUsePlaysItsOwnSoundWhileSoundEffectsAreOn) {
    const SoundRow& row = GetParam();
    PowerupBoard board({row.id, 0, 0}, kBoard);
    const std::string& clip = AudioScript::OnSoundSource(board.world)->*row.clip;
    board.ButtonOf(0).Press();
    EXPECT_EQ(board.world.audio().CountPlayed(clip), 1);

    // Switched off after the round is set up, which shows that the setting is read at the time of
    // use.
    board.world.prefs().SetInt(keys::kSoundEffect, 0);
    // 250 seconds. The wait matters: if the power-up were still cooling down, the second press
    // would be silent for the wrong reason and the count of 1 would prove nothing.
    board.Frames(1000);  // every one of them is ready again
    board.ButtonOf(0).Press();
    EXPECT_EQ(board.world.audio().CountPlayed(clip), 1);
}

// The clip fields do not follow one naming pattern (Teleport has no leading S,
// SThreePossibleAnswer no final s), so each row spells its field out. A new power-up needs a row
// of its own here.
INSTANTIATE_TEST_SUITE_P(
    All, PowerupSound,
    ::testing::Values(
        SoundRow{"AddTime", powerup_test::kAddTime, &AudioScript::SAddTime},
        SoundRow{"BonusReward", powerup_test::kBonusReward, &AudioScript::SBonusReward},
        SoundRow{"InstantAnswer", powerup_test::kInstantAnswer, &AudioScript::SInstantAnswer},
        SoundRow{"JumpOverGap", powerup_test::kJumpOverGap, &AudioScript::SJumpOverGap},
        SoundRow{"NoSlowDown", powerup_test::kNoSlowDown, &AudioScript::SNoSlowDown},
        SoundRow{"RemoveHalf", powerup_test::kRemoveHalf, &AudioScript::SRemoveHalf},
        SoundRow{"SkipQuestion", powerup_test::kSkipQuestion, &AudioScript::SSkipQuestion},
        SoundRow{"SnipeAnswer", powerup_test::kSnipeAnswer, &AudioScript::SSnipeAnswer},
        SoundRow{"SpawnCube", powerup_test::kSpawnCube, &AudioScript::SSpawnCube},
        SoundRow{"Speed", powerup_test::kSpeed, &AudioScript::SSpeed},
        SoundRow{"Teleport", powerup_test::kTeleport, &AudioScript::Teleport},
        SoundRow{"ThreePossibleAnswers", powerup_test::kThreePossibleAnswers,
                 &AudioScript::SThreePossibleAnswer}),
    [](const ::testing::TestParamInfo<SoundRow>& info) { return info.param.powerup; });

}  // namespace
}  // namespace calcora
