// Each power-up used in a round that lacks every part it reaches for: it still takes its timers,
// and says which steps it left out, in the order it would have made them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "powerups/powerup_bench.h"

namespace calcora {
namespace {

using powerup_test::PowerupBench;

// Both of these strings end up in the use list of every row below. The daily-task line stands last
// in each of those lists, because the use is counted after the power-up's own steps. The sound
// line has no fixed place: a row such as BonusReward has its flag line before it, while Teleport
// has its flag line after it.
constexpr const char* kNoSound = "AudioScript not present: skipped the power-up sound";
constexpr const char* kNoTask = "TaskController not present: skipped counting the daily task";

// Keeps the matching lines in the order they were logged, so comparing the result with a row's
// list checks the order as well as the content. One step too many fails just like one too few. Log
// lines without the phrase are ignored, so unrelated logging doesn't break a row.
std::vector<std::string> SkippedSteps(const Log& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.captured()) {
        if (line.text.find(" not present: skipped ") != std::string::npos) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

struct MissingRow {
    const char* powerup;
    int32_t id;
    std::vector<std::string> onUse;     // the use, daily-task count included
    std::vector<std::string> atTheEnd;  // the frame the effect ends in
};

class MissingParts : public ::testing::TestWithParam<MissingRow> {};

TEST_P(MissingParts, AUseStillStartsTheTimersAndLogsEachStepItLeavesOut) {
    const MissingRow& row = GetParam();
    // The power-up goes into the first of the three slots, which is why button 0 is the one
    // pressed below; the zeros leave the other two slots without a power-up.
    PowerupBench bench({row.id, 0, 0});
    PowerupBase& powerup = bench.Powerup(row.powerup);
    // Building the bench may log skipped steps of its own. Clearing them here leaves just the
    // lines of the press in the first comparison.
    bench.world.log().ClearCaptured();

    bench.ButtonOf(0).Press();
    EXPECT_EQ(SkippedSteps(bench.world.log()), row.onUse);
    // No frame runs between the press and these checks, so both timers must still hold their full
    // length and can be compared exactly.
    EXPECT_EQ(powerup.coolDownTimer, powerup.coolDown());
    EXPECT_EQ(powerup.effectTimer, powerup.effectDuration());

    bench.world.log().ClearCaptured();
    // The cast drops the fraction and the extra frame carries the clock past the end. An effect of
    // 5 seconds at 0.25 seconds a frame, for example, gives 20 + 1 = 21 frames. The log is cleared
    // just before, so what follows is the ending's own output.
    bench.Frames(static_cast<int>(powerup.effectDuration() / PowerupBench::kFrame) + 1);
    // An empty list is a real expectation here: the end of such an effect must not report any
    // skipped step.
    EXPECT_EQ(SkippedSteps(bench.world.log()), row.atTheEnd);
}

// The start of a message, completed in the table with the name of the flag. It is a std::string
// and not a character pointer so that + can join it to a literal.
const std::string kNoFlag = "PlayerControl not present: skipped the ";
const std::string kNoPanel = "HUDButtonScript not present: skipped showing the question panel";
const std::string kNoSlots = "AnswerManager not present: skipped clearing the answer slots";
const std::string kNoPicked = "HUDButtonScript not present: skipped clearing the picked flag";
const std::string kNoNext = "QuestionManager not present: skipped the next question";
const std::string kNoDeal = "AnswerManager not present: skipped dealing the numbers";
const std::string kNoTime = "TimerScript not present: skipped adding time";
const std::string kNoHiding = "AnswerManager not present: skipped hiding numbers";
const std::string kNoBridges = "GridManager not present: skipped the gap bridges";
const std::string kNoSpeed = "PlayerControl not present: skipped changing the speed";

// The last argument names each test after its power-up, so the names have to be unique and made of
// characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    All, MissingParts,
    ::testing::Values(
        MissingRow{"AddTime", powerup_test::kAddTime, {kNoSound, kNoTime, kNoTask}, {}},
        MissingRow{"BonusReward",
                   powerup_test::kBonusReward,
                   {"AnswerManager not present: skipped the bonus reward flag", kNoSound, kNoTask},
                   {"AnswerManager not present: skipped the bonus reward flag"}},
        MissingRow{
            "InstantAnswer",
            powerup_test::kInstantAnswer,
            {kNoSound, "HUDButtonScript not present: skipped correct answer flash",
             "CorrectParticle not present: skipped correct answer particles", kNoSlots, kNoPicked,
             kNoNext, "PointSystem not present: skipped adding the points", kNoPanel, kNoTime,
             "LevelController not present: skipped giving experience", kNoDeal, kNoTask},
            {}},
        MissingRow{"JumpOverGap",
                   powerup_test::kJumpOverGap,
                   {kNoSound, kNoBridges, kNoTask},
                   {kNoBridges}},
        MissingRow{"NoSlowDown",
                   powerup_test::kNoSlowDown,
                   {kNoFlag + "no-slow-down flag", kNoSound, kNoTask},
                   {kNoFlag + "no-slow-down flag"}},
        MissingRow{"RemoveHalf", powerup_test::kRemoveHalf, {kNoSound, kNoHiding, kNoTask}, {}},
        MissingRow{
            "SkipQuestion",
            powerup_test::kSkipQuestion,
            {kNoSound, kNoSlots, "PlayerControl not present: skipped giving back the carried cube",
             kNoPicked, kNoNext, kNoPanel, kNoDeal, kNoTask},
            {}},
        MissingRow{"SnipeAnswer",
                   powerup_test::kSnipeAnswer,
                   {kNoFlag + "snipe-answer flag", kNoSound, kNoTask},
                   {kNoFlag + "snipe-answer flag"}},
        MissingRow{"SpawnCube",
                   powerup_test::kSpawnCube,
                   {kNoSound, "HUDButtonScript not present: skipped the gap selection", kNoTask},
                   {"GridManager not present: skipped turning off the gap glows"}},
        MissingRow{"Speed", powerup_test::kSpeed, {kNoSound, kNoSpeed, kNoTask}, {kNoSpeed}},
        MissingRow{"Teleport",
                   powerup_test::kTeleport,
                   {kNoSound, kNoFlag + "teleport flag", kNoTask},
                   {kNoFlag + "teleport flag"}},
        MissingRow{"ThreePossibleAnswers",
                   powerup_test::kThreePossibleAnswers,
                   {kNoSound, kNoHiding, kNoTask},
                   {}}),
    [](const ::testing::TestParamInfo<MissingRow>& info) { return info.param.powerup; });

}  // namespace
}  // namespace calcora
