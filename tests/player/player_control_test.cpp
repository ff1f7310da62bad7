/*
 * Plays short scenes on small boards drawn as text and checks how the player walks, picks up
 * numbers, respawns, slows down and is dressed. The board tests build a PlayerWorld, act through a
 * tap or a direct call on the control, run frames, and then compare positions, flags, texts and
 * sounds. Time moves only when a test runs frames, so the order of tap, wait and check is part of
 * what is tested. The dress tests build their own world instead, because the preferences must be
 * in place before the player is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/game_clips.h"
#include "menus/star_particle.h"
#include "support/player_world.h"

namespace calcora::player_test {
namespace {

// A U-shaped walk: the way from (0, 0) to (2, 2) goes round the gap at (0, 1) and (1, 1).
const test_support::BoardPicture kHook = {
    "ooo",
    "..o",
    "ooo",
};

// What a walk looked like, frame by frame.
struct Walk {
    std::vector<Cell> cells;    // each cell centre passed within 0.1, in order
    std::vector<int> headings;  // the player's heading while it walked, in order
    // The distance to the nearer of the two grid lines: at (0.5, 1.0) it is 0, since z is on a
    // line, and at (0.5, 0.4) it is 0.4. Cutting a corner makes it grow.
    float worstOffGrid = 0.0f;  // farthest the player strayed from the grid's lines
    bool arrived = false;
};

// Whole degrees, with a full turn folded back to 0: 359.7 rounds to 360 and comes out as 0, so it
// is not logged as a heading different from 0.
int Heading(const PlayerWorld& pw) {
    return static_cast<int>(std::lround(pw.player->transform().eulerAngles().y)) % 360;
}

// Runs the world with a condition that also records the walk each time it is asked. Call it right
// after the tap, or the first cells and headings are missed. If the time runs out, arrived stays
// false and the record up to then is still returned.
Walk WalkUntilArrived(PlayerWorld& pw, Cell target, double seconds = 6.0) {
    Walk walk;
    auto note = [&] {
        const glm::vec3 p = pw.Position();
        const float offX = std::abs(p.x - std::round(p.x));
        const float offZ = std::abs(p.z - std::round(p.z));
        walk.worstOffGrid = std::max(walk.worstOffGrid, std::min(offX, offZ));
        const Cell c = pw.NearestCell();
        // Only a repeat of the last entry is dropped, so a cell that is left and entered again
        // later appears twice.
        if (pw.AtCell(c) && (walk.cells.empty() || !(walk.cells.back() == c))) {
            walk.cells.push_back(c);
        }
        // Headings are taken only while the player moves, so the way it faced before the walk does
        // not get into the list.
        if (pw.control->bIsMoving &&
            (walk.headings.empty() || walk.headings.back() != Heading(pw))) {
            walk.headings.push_back(Heading(pw));
        }
        // All three must hold at the same moment: being on the target while still moving is not
        // yet an arrival.
        return pw.control->bReached && pw.AtCell(target) && !pw.control->bIsMoving;
    };
    walk.arrived = pw.RunUntil(note, seconds);
    return walk;
}

// True only if every model of the number exists and is active; a missing one counts as hidden. An
// empty list also gives true, and a false result means at least one model is hidden, not all of
// them.
bool ModelsShown(const CubeNode& cube) {
    return std::all_of(cube.goNumber.begin(), cube.goNumber.end(),
                       [](const Ref<GameObject>& m) { return m && m->activeSelf(); });
}

TEST(PlayerWalk, WalksTheRouteCellByCellToTheTappedCubeAndStops) {
    PlayerWorld pw(kHook, {0, 0});
    ASSERT_TRUE(pw.TapCube({2, 2}));
    const Walk walk = WalkUntilArrived(pw, {2, 2});
    ASSERT_TRUE(walk.arrived);
    // The start cell is included, since the player stands on its centre when recording begins. A
    // way across the gap would show up here as (0, 1) or (1, 1).
    EXPECT_EQ(walk.cells, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_LT(walk.worstOffGrid, 0.1f);

    // Arrival puts the player exactly on the cube and makes it the current one.
    EXPECT_FLOAT_EQ(pw.Position().x, 2.0f);
    EXPECT_FLOAT_EQ(pw.Position().z, 2.0f);
    EXPECT_EQ(pw.control->goCurrentBlock.get(), pw.CubeObject({2, 2}));
    EXPECT_FALSE(pw.world.Find("Pointer", true)->activeSelf());
    EXPECT_FALSE(pw.control->anim->GetBool("IsRunning"));
    EXPECT_FALSE(pw.control->anim->GetBool("IsFalling"));

    // The player must stay put for a further second, so a leftover step or path would be noticed.
    const glm::vec3 stopped = pw.Position();
    pw.Seconds(1.0);
    EXPECT_FLOAT_EQ(pw.Position().x, stopped.x);
    EXPECT_FLOAT_EQ(pw.Position().z, stopped.z);
}

TEST(PlayerWalk, ShowsTheMarkerOnTheTappedCubeAndRunsWhileWalking) {
    PlayerWorld pw(kHook, {0, 0});
    ASSERT_TRUE(pw.TapCube({2, 0}));
    GameObject* marker = pw.world.Find("Pointer", true);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(marker->transform().position().y, 0.27f);
    EXPECT_FLOAT_EQ(marker->transform().position().z, 0.0f);
    pw.Frames(3);
    EXPECT_TRUE(pw.control->bIsMoving);
    EXPECT_TRUE(pw.control->anim->GetBool("IsRunning"));
}

TEST(PlayerWalk, StepsAtItsSpeedEachFrame) {
    PlayerWorld pw(kHook, {0, 0});
    ASSERT_TRUE(pw.TapCube({2, 0}));
    // Five frames at 2.5 units a second cover about 0.21 of the 2 units, so the frame measured
    // next lies well inside the walk, clear of the arrival. The route runs along x alone, so the
    // change in x is the whole step.
    pw.Frames(5);
    const float before = pw.Position().x;
    pw.Frames(1);
    EXPECT_NEAR(pw.Position().x - before, 2.5f / 60.0f, 1e-4f);
}

// Each direction of the grid has its heading: +z 0, +x 90, -z 180, -x 270.
TEST(PlayerWalk, TurnsToFaceEachStep) {
    // The legs are walked one after another by the same player, each starting where the last
    // ended: from (0, 2) to (2, 0) it goes +x twice and then -z twice, giving 90 and 180.
    struct Leg {
        Cell to;
        std::vector<int> headings;
    };
    const std::vector<Leg> legs = {
        {{2, 2}, {90, 0}},
        {{0, 2}, {270}},
        {{2, 0}, {90, 180}},
    };
    PlayerWorld pw(kHook, {0, 0});
    for (const Leg& leg : legs) {
        SCOPED_TRACE(std::to_string(leg.to.x) + "," + std::to_string(leg.to.y));
        ASSERT_TRUE(pw.TapCube(leg.to));
        const Walk walk = WalkUntilArrived(pw, leg.to);
        // Stops the test on failure, since the next leg's headings depend on this one's end.
        ASSERT_TRUE(walk.arrived);
        EXPECT_EQ(walk.headings, leg.headings);
        pw.Seconds(1.0);  // the camera catches up before the next tap
    }
}

TEST(PlayerWalk, ATapOnItsOwnCubeCentresThePlayerThere) {
    PlayerWorld pw(kHook, {1, 0});
    const glm::vec3 p = pw.Position();
    // 0.3 off the centre is still nearest to (1, 0), but outside the 0.1 that counts as being at a
    // cell, so the player has to move to arrive.
    pw.player->transform().SetPosition({p.x + 0.3f, p.y, p.z});
    ASSERT_TRUE(pw.TapCube({1, 0}));
    ASSERT_TRUE(WalkUntilArrived(pw, {1, 0}).arrived);
    EXPECT_FLOAT_EQ(pw.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(pw.Position().z, 0.0f);
}

TEST(PlayerWalk, ATapWithoutARouteLeavesThePlayerWhereItIs) {
    // (2, 0) lies beyond a gap that no route crosses.
    PlayerWorld pw({"o.o"}, {0, 0});
    ASSERT_TRUE(pw.TapCube({2, 0}));
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({0, 0}, 0.01f));
    EXPECT_TRUE(pw.world.log().Contains("No Path"));
    EXPECT_FALSE(pw.world.Find("Pointer", true)->activeSelf());
}

// A tap that leads nowhere answers at once: the ring on the tapped cube throbs red with a soft
// knock, then goes; the next tap that leads somewhere shows the ring as ever.
TEST(PlayerWalk, ATapWithoutARouteThrobsTheMarkerRedWithASound) {
    // One board offers both outcomes: (1, 0) can be reached from the start, while (3, 0) lies
    // beyond the gap.
    PlayerWorld pw({"oo.o"}, {0, 0});
    GameObject* marker = pw.world.Find("Pointer", true);
    MeshRenderer* ring = marker->GetComponentInChildren<MeshRenderer>(true);
    // Kept to compare the material object itself later: the ring must get this one back, not a
    // copy with the same colour.
    const std::shared_ptr<Material> usual = ring->material;
    const std::string knock(clips::kNoPath);

    ASSERT_TRUE(pw.TapCube({3, 0}));
    EXPECT_EQ(pw.world.audio().CountPlayed(knock), 1);
    pw.Frames(2);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->transform().position().x, 3.0f);
    const glm::vec4 red = ring->material->color;
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.4f);
    float widest = 0.0f;
    // The size is sampled on each of 20 frames and the largest kept, because the swell has passed
    // again by the time the marker goes.
    for (int i = 0; i < 20; ++i) {
        widest = std::max(widest, marker->transform().localScale().x);
        pw.Frames(1);
    }
    EXPECT_GT(widest, 1.2f) << "the ring swells";

    pw.Seconds(0.5);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(ring->material, usual);
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1.0f);
    EXPECT_EQ(pw.world.audio().CountPlayed(knock), 1);

    // Cut short by a tap with a route: that tap's marker stays up, in its own colour.
    ASSERT_TRUE(pw.TapCube({3, 0}));
    pw.Frames(3);
    ASSERT_TRUE(pw.TapCube({1, 0}));
    pw.Frames(3);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->transform().position().x, 1.0f);
    EXPECT_EQ(ring->material, usual);
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1.0f);
    // The two taps without a route account for both knocks; the tap with a route adds none.
    EXPECT_EQ(pw.world.audio().CountPlayed(knock), 2);
}

TEST(PlayerPowerUps, TeleportPutsThePlayerOnTheTappedCubeAtOnce) {
    PlayerWorld pw(kHook, {0, 0});
    pw.control->teleport = true;
    ASSERT_TRUE(pw.TapCube({2, 2}));
    // Checked without running frames after the tap, so a walk could not have brought the player
    // here.
    EXPECT_TRUE(pw.AtCell({2, 2}, 0.001f));
    EXPECT_EQ(pw.world.audio().CountPlayed(std::string(clips::kTeleport)), 1);
    EXPECT_FALSE(pw.astar->m_bPathFound);
    // The move target stays, so the cube of the last arrival is still the current one.
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({2, 2}, 0.001f));
    EXPECT_EQ(pw.control->goCurrentBlock.get(), pw.CubeObject({0, 0}));
    // The two references differ after a teleport: the standing cube follows where the player is,
    // the current cube follows the last arrival.
    EXPECT_EQ(pw.control->goStandingBlock.get(), pw.CubeObject({2, 2}));
}

// Number cubes on (2, 0) and (2, 2); the first cube dealt shows the answer 42.
const test_support::BoardPicture kNumbers = {
    "ooN",
    "..o",
    "ooN",
};

TEST(PlayerPowerUps, SnipePicksTheTappedNumberAndGoesBack) {
    PlayerWorld pw(kNumbers, {0, 0});
    CubeNode* target = pw.Cube({2, 2});
    // A copy taken before the tap, so the comparison does not depend on what the pick does to the
    // cube's text.
    const std::string shown = target->nNumber;
    pw.control->snipeAnswer = true;
    const glm::vec3 from = pw.Position();
    ASSERT_TRUE(pw.TapCube({2, 2}));
    // The snipe happens in two stages: the tap moves the player onto the cube, and the next frame
    // picks the number and returns the player to where it stood.
    EXPECT_TRUE(pw.AtCell({2, 2}, 0.001f));
    pw.Frames(1);
    EXPECT_EQ(pw.control->goPickUpBlock.get(), pw.CubeObject({2, 2}));
    EXPECT_TRUE(pw.world.log().Contains("Answer : " + shown));
    EXPECT_FLOAT_EQ(pw.Position().x, from.x);
    EXPECT_FLOAT_EQ(pw.Position().z, from.z);
    EXPECT_EQ(pw.world.audio().CountPlayed(std::string(clips::kSnipeAnswer)), 2);
}

TEST(PlayerPowerUps, SnipeOnATakenCubeWaitsForTheFirstCubeItCanTake) {
    PlayerWorld pw(kNumbers, {0, 0});
    pw.control->snipeAnswer = true;
    // The place to return to is the one before the first tap. The pick that finally succeeds is
    // made from (2, 2) after a stop on (2, 1), yet the player goes back to (0, 0).
    const glm::vec3 from = pw.Position();
    ASSERT_TRUE(pw.TapCube({2, 1}));  // plain floor offers nothing
    pw.Seconds(0.5);
    EXPECT_TRUE(pw.AtCell({2, 1}, 0.001f));
    EXPECT_FALSE(pw.control->goPickUpBlock);

    // Turning snipe off does not cancel the pick still waiting; the teleport merely brings the
    // player to a cube with a number to take.
    pw.control->snipeAnswer = false;
    pw.control->teleport = true;
    ASSERT_TRUE(pw.TapCube({2, 2}));
    pw.Frames(2);
    EXPECT_EQ(pw.control->goPickUpBlock.get(), pw.CubeObject({2, 2}));
    EXPECT_FLOAT_EQ(pw.Position().x, from.x);
    EXPECT_FLOAT_EQ(pw.Position().z, from.z);
}

TEST(PlayerCarry, PicksUpTheNumberOfTheCubeItArrivedOnAndPutsItBack) {
    PlayerWorld pw(kNumbers, {0, 0});
    EXPECT_FALSE(pw.control->PickUp());  // plain floor offers nothing

    ASSERT_TRUE(pw.TapCube({2, 0}));
    pw.Frames(3);
    EXPECT_FALSE(pw.control->PickUp());  // not while walking
    ASSERT_TRUE(WalkUntilArrived(pw, {2, 0}).arrived);

    CubeNode* cube = pw.Cube({2, 0});
    ASSERT_TRUE(pw.control->PickUp());
    EXPECT_EQ(pw.answers->fSelectedAnswer, cube->nNumber);
    EXPECT_EQ(pw.answers->go_Answer->text, cube->nNumber);
    EXPECT_EQ(pw.control->goPickUpBlock.get(), pw.CubeObject({2, 0}));
    EXPECT_FALSE(cube->goNumber.empty());
    EXPECT_FALSE(ModelsShown(*cube));

    pw.control->Drop();
    EXPECT_EQ(pw.answers->fSelectedAnswer, "");
    EXPECT_EQ(pw.answers->go_Answer->text, "");
    EXPECT_TRUE(ModelsShown(*cube));
    // Drop empties the answer but keeps the reference to the cube, unlike MultipleDrop, which
    // clears it.
    EXPECT_EQ(pw.control->goPickUpBlock.get(), pw.CubeObject({2, 0}));
}

// An arena row: numbers and operators to carry.
TEST(PlayerCarry, ArenaCarriesTwoNumbersAndAnOperatorAndPutsThemBackLastFirst) {
    PlayerWorld pw({"ooooo"}, {0, 0});
    const std::vector<std::string> texts = {"7", "+", "3", "5", "-"};
    for (int x = 0; x < 5; ++x) pw.Cube({x, 0})->ConstructCube(texts[static_cast<size_t>(x)]);
    // Respawn lets the player drop in from above, so half a second passes for it to land before it
    // tries to pick up.
    auto standOn = [&](int x) {
        pw.control->Respawn(static_cast<float>(x), 0.0f);
        pw.Seconds(0.5);
    };
    struct Pick {
        int x;
        bool taken;
    };
    // There is room for two numbers and one operator. 7, + and 3 are taken; the second try on cube
    // 0 fails because its number is already carried, 5 fails because both number places are full,
    // and - fails because the operator place is.
    const std::vector<Pick> picks = {{0, true}, {0, false}, {1, true},
                                     {2, true}, {3, false}, {4, false}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.x);
        standOn(pick.x);
        EXPECT_EQ(pw.control->MultiplePickUp(), pick.taken);
    }
    EXPECT_EQ(pw.answers->go_Answer->text, "7");
    EXPECT_EQ(pw.answers->go_SymbolAnswer->text, "+");
    EXPECT_EQ(pw.answers->go_Answer2->text, "3");
    // A carried cube shows a question mark, and its own text waits in the backup until the cube is
    // put back.
    EXPECT_EQ(pw.Cube({0, 0})->nNumber, "?");
    EXPECT_EQ(pw.Cube({0, 0})->backupNumber, "7");

    pw.control->MultipleDrop();
    EXPECT_EQ(pw.answers->go_Answer2->text, "");
    EXPECT_FALSE(pw.control->goPickUpBlock2);
    EXPECT_TRUE(ModelsShown(*pw.Cube({2, 0})));
    // A cube put back offers its number again.
    EXPECT_EQ(pw.Cube({2, 0})->nNumber, "3");
    pw.control->MultipleDrop();
    EXPECT_EQ(pw.answers->go_SymbolAnswer->text, "");
    EXPECT_EQ(pw.Cube({1, 0})->nNumber, "+");
    pw.control->MultipleDrop();
    EXPECT_EQ(pw.answers->go_Answer->text, "");
    EXPECT_EQ(pw.Cube({0, 0})->nNumber, "7");
    EXPECT_FALSE(pw.control->goPickUpBlock);
    pw.control->MultipleDrop();  // nothing carried: nothing happens

    // With everything put back, the 3 that filled the second place before now goes into the first.
    standOn(2);
    EXPECT_TRUE(pw.control->MultiplePickUp());
    EXPECT_EQ(pw.answers->go_Answer->text, "3");
}

TEST(PlayerRespawn, PutsThePlayerAboveTheCellWithAFreshTarget) {
    PlayerWorld pw(kHook, {0, 0});
    ASSERT_TRUE(pw.TapCube({2, 2}));
    // Ten frames take the player about 0.42 units along the route, so the respawn has to break off
    // a walk in progress.
    pw.Frames(10);
    pw.control->Respawn(2.0f, 0.0f);
    // Exact values, read before any frame runs: the player starts 0.5 above the target height and
    // settles near 1.02 afterwards.
    EXPECT_EQ(pw.Position(), glm::vec3(2.0f, 1.5f, 0.0f));
    EXPECT_EQ(pw.control->vNextPositiontoMove, glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_FALSE(pw.astar->m_bPathFound);
    EXPECT_FALSE(pw.control->bMoveBack);
    EXPECT_FALSE(pw.control->anim->GetBool("IsFalling"));
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({2, 0}, 0.001f));
    EXPECT_NEAR(pw.Position().y, 1.02f, 0.01f);
    EXPECT_EQ(pw.control->goCurrentBlock.get(), pw.CubeObject({2, 0}));
}

// A tap while the respawned character still drops takes its first step in the air; the walk
// must still arrive once the character is back on its feet.
TEST(PlayerRespawn, AWalkTappedWhileDroppingInArrives) {
    PlayerWorld pw(kHook, {0, 0});
    pw.control->Respawn(2.0f, 0.0f);
    pw.Frames(1);
    // Makes sure the tap really comes during the drop; with the player already landed the test
    // would prove nothing.
    ASSERT_GT(pw.Position().y, 1.3f);
    ASSERT_TRUE(pw.TapCube({2, 2}));
    EXPECT_TRUE(pw.RunUntil(
        [&] {
            return pw.AtCell({2, 2}, 0.001f) && !pw.control->bIsMoving;
        },
        3.0));
    pw.Seconds(0.5);
    EXPECT_LT(pw.Position().y, 1.1f);  // standing on the cube, not hovering over it
}

TEST(PlayerRespawn, APlayerOverAGapFallsAndIsPutBackOnAFreeCell) {
    PlayerWorld pw(kHook, {0, 0});
    pw.control->Respawn(0.0f, 1.0f);  // (0, 1) is a gap
    // The falling flag may be on for only part of the drop, so it is gathered over all the checks,
    // not read once at the end.
    bool fell = false;
    pw.RunUntil(
        [&] {
            fell = fell || pw.control->anim->GetBool("IsFalling");
            return pw.Position().y < 1.0f;
        },
        2.0);
    EXPECT_TRUE(fell);
    pw.Seconds(1.0);
    const Cell landed = pw.NearestCell();
    // Must stop the test if there is no cube, because the next line reads the cube's type. Which
    // empty cell the player lands on is left open.
    ASSERT_NE(pw.Cube(landed), nullptr);
    EXPECT_EQ(pw.Cube(landed)->type, BlockType::empty);
    EXPECT_GT(pw.Position().y, 1.0f);
    EXPECT_TRUE(pw.AtCell(landed, 0.001f));
}

TEST(PlayerSlowDown, HalvesTheSpeedForThreeSecondsWithTheStars) {
    PlayerWorld pw(kHook, {0, 0});
    StarParticle* stars = StarParticle::instance(pw.world);
    ASSERT_NE(stars, nullptr);
    pw.control->SlowDownPlayer();
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 1.25f);
    EXPECT_TRUE(stars->bPlaying);

    ASSERT_TRUE(pw.TapCube({2, 0}));
    pw.Frames(5);
    const float before = pw.Position().x;
    pw.Frames(1);
    EXPECT_NEAR(pw.Position().x - before, 1.25f / 60.0f, 1e-4f);

    // With the six frames already run this makes 3.1 seconds since the slowdown began, just past
    // its three.
    pw.Seconds(3.0);
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 2.5f);
    EXPECT_FALSE(stars->bPlaying);
}

// Picking up a decoy is a wrong answer: the cube goes back and the walk slows down.
TEST(PlayerSlowDown, AWrongAnswerSlowsTheWalkForThreeSeconds) {
    PlayerWorld pw(kNumbers, {0, 0});
    CubeNode* decoy = pw.Cube({2, 2});
    // The test needs a wrong answer, so it stops if this cube happens to show the right one.
    ASSERT_NE(decoy->nNumber, "42");
    ASSERT_TRUE(pw.TapCube({2, 2}));
    ASSERT_TRUE(WalkUntilArrived(pw, {2, 2}).arrived);
    ASSERT_TRUE(pw.control->PickUp());
    pw.answers->CheckAnswer();  // what the pick button does next
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 1.25f);
    EXPECT_TRUE(ModelsShown(*decoy));
    EXPECT_EQ(pw.answers->fSelectedAnswer, "");

    ASSERT_TRUE(pw.TapCube({2, 1}));
    pw.Frames(5);
    const float before = pw.Position().z;
    pw.Frames(1);
    // From (2, 2) to (2, 1) z falls, so the later position is subtracted from the earlier one.
    EXPECT_NEAR(before - pw.Position().z, 1.25f / 60.0f, 1e-4f);
    pw.Seconds(3.0);
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 2.5f);
}

TEST(PlayerSlowDown, OverlappingSlowDownsEachEndWithTheWalkingSpeed) {
    PlayerWorld pw(kHook, {0, 0});
    pw.control->SlowDownPlayer();
    pw.Seconds(1.0);
    pw.control->SlowDownPlayer();
    // The second call halves the speed already halved: 2.5, then 1.25, then 0.625.
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 0.625f);
    // This is 2.9 seconds after the first call, so neither slowdown has ended.
    pw.Seconds(1.9);
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 0.625f);
    pw.Seconds(0.2);
    // At 3.1 seconds the first has ended and the full walking speed is back, although the second
    // has 0.9 seconds left. Doubling the speed instead would give 1.25 here.
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 2.5f);
    pw.Seconds(1.0);
    // At 4.1 seconds the second has ended too. The speed stays at 2.5, so an end sets the walking
    // speed and does not add to it.
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 2.5f);
}

TEST(PlayerSlowDown, NoSlowDownKeepsTheSpeed) {
    PlayerWorld pw(kHook, {0, 0});
    pw.control->noSlowDown = true;
    pw.control->SlowDownPlayer();
    EXPECT_FLOAT_EQ(pw.control->fSpeed, 2.5f);
    EXPECT_FALSE(StarParticle::instance(pw.world)->bPlaying);
}

TEST(PlayerDress, WearsTheChosenCharacterInTheShopsSkin) {
    // The child numbers are positions in the list of children: the player's own for the shown and
    // hidden model, the shown model's for the part that wears the skin. Reordering the template's
    // children breaks these cases.
    struct Case {
        int gender;
        int shownChild;
        int hiddenChild;
        int skinChild;
        const char* key;
    };
    for (const Case& c : {Case{0, 1, 2, 0, "Female Material"}, Case{1, 2, 1, 1, "Male Material"}}) {
        SCOPED_TRACE(c.gender);
        World world(QuietWorldOptions(1));
        RegisterPlayerContent(world);
        world.resources().RegisterMaterial("Skins/Test", {"Skins/Test", {0.1f, 0.9f, 0.2f, 1.0f}});
        // The gender and the skin are stored before the player is created, and one frame then runs
        // before its dress is checked.
        world.prefs().SetInt(keys::kGender, c.gender);
        world.prefs().SetString(c.key, "Skins/Test");
        GameObject* player = world.resources().Instantiate(kPlayerTemplate);
        world.Tick(PlayerWorld::kFrame);

        GameObject* shown = player->children()[static_cast<size_t>(c.shownChild)];
        GameObject* hidden = player->children()[static_cast<size_t>(c.hiddenChild)];
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(hidden->activeSelf());
        const auto* renderer =
            shown->children()[static_cast<size_t>(c.skinChild)]->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, c.gender == 0 ? "Character/GirlBody" : "Character/BoyBody");
        EXPECT_EQ(renderer->material->name, "Skins/Test");
        // The sleeves are dressed from the body.
        const GameObject* arm =
            shown->children()[static_cast<size_t>(c.skinChild)]->Find("LeftArm");
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->GetComponent<MeshRenderer>()->material->name, "Skins/Test");
        auto* control = player->GetComponent<PlayerControl>();
        // The control must drive the animator of the model on show; the hidden model's would leave
        // the visible one still.
        EXPECT_EQ(control->anim.get(), shown->GetComponent<Animator>());
        EXPECT_EQ((c.gender == 0 ? control->goFemalePlayer : control->goMalePlayer).get(), shown);
    }
}

TEST(PlayerDress, WithoutAShopSkinTheDefaultStays) {
    World world(QuietWorldOptions(1));
    RegisterPlayerContent(world);
    GameObject* player = world.resources().Instantiate(kPlayerTemplate);
    world.Tick(PlayerWorld::kFrame);
    // The same part that the gender 0 case above looks at, here with no gender or skin stored.
    const auto* renderer = player->children()[1]->children()[0]->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material->name, kGirlSkin);
}

}  // namespace
}  // namespace calcora::player_test
