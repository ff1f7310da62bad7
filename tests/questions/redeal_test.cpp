// The re-deal of the number cubes after a question changes, in the answer manager's form and in
// the question sequencer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

struct Cell {
    int x, z;
    bool operator<(const Cell& o) const { return x != o.x ? x < o.x : z < o.z; }
};

std::map<Cell, CubeNode*> NumberCells(const RoundWorld& round) {
    std::map<Cell, CubeNode*> cells;
    for (CubeNode* cube : round.NumberCubes()) {
        const glm::vec3 at = cube->transform().position();
        cells[{static_cast<int>(at.x), static_cast<int>(at.z)}] = cube;
    }
    return cells;
}

std::vector<int> Ids(const RoundWorld& round) {
    std::vector<int> ids;
    for (CubeNode* cube : round.NumberCubes()) ids.push_back(cube->nID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(Redeal, OneNumberCubeShowsTheAnswerTheOthersDecoys) {
    const struct {
        const char* answer;
        bool byAnswerManager;
    } cases[] = {
        {"17", true}, {"0.25", true}, {"3/4", true}, {"7:30", true}, {"17", false}, {"2.5", false},
    };
    for (const auto& c : cases) {
        RoundWorld round(21);
        round.Play({.mode = 1, .difficulty = 0, .stage = 7});
        for (CubeNode* cube : GroundCubes(*round.world)) cube->backupNumber = "x";
        const size_t count = round.NumberCubes().size();
        const std::vector<int> ids = Ids(round);
        round.answers().fCurrentQuestionAnswer = c.answer;

        if (c.byAnswerManager) {
            round.answers().ChangeAnswer();
        } else {
            round.questions().ChangeAnswer();
        }

        EXPECT_EQ(round.NumberCubes().size(), count) << c.answer;
        EXPECT_EQ(Ids(round), ids) << c.answer;  // the question slots move with their cubes
        EXPECT_EQ(round.CubesShowingAnswer().size(), 1u) << c.answer;
        EXPECT_EQ(round.world->prefs().GetInt(keys::kFirstQuestion), 0);
        for (CubeNode* cube : round.NumberCubes()) {
            EXPECT_NE(cube->nNumber, "-777");
            EXPECT_FALSE(cube->nNumber.empty());
            EXPECT_TRUE(cube->bIsUsable);
            EXPECT_FALSE(cube->bIsNumberTaken);
            EXPECT_FALSE(cube->goNumber.empty()) << cube->nNumber;
            if (cube->nNumber == c.answer) continue;
            // Only the answer manager keeps its decoys as backup texts.
            EXPECT_EQ(cube->backupNumber, c.byAnswerManager ? cube->nNumber : "x") << c.answer;
        }
        for (CubeNode* cube : GroundCubes(*round.world)) {
            if (cube->type != BlockType::empty) continue;
            EXPECT_TRUE(cube->bIsNumberTaken);
            EXPECT_FALSE(cube->bIsUsable);
            EXPECT_TRUE(cube->goNumber.empty());
        }
    }
}

TEST(Redeal, NoTwoNumberCubesShowTheSameText) {
    const struct {
        const char* answer;
        bool byAnswerManager;
    } cases[] = {
        {"1.83", true}, {"1.84", false}, {"0.5", true}, {"0.5", false},
        {"3/4", true},  {"17", false},   {"2", true},   {"7:30", true},
    };
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            RoundWorld round(seed);
            round.Play({.mode = 1, .difficulty = 2, .stage = static_cast<int>(seed % 8)});
            round.answers().fCurrentQuestionAnswer = c.answer;
            if (c.byAnswerManager) {
                round.answers().ChangeAnswer();
            } else {
                round.questions().ChangeAnswer();
            }
            std::vector<std::string> shown;
            for (CubeNode* cube : round.NumberCubes()) shown.push_back(cube->nNumber);
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end())
                << c.answer << ", seed " << seed;
        }
    }
}

// Each deal puts the answer on one of the number cubes with equal chance, wherever the cubes
// happen to stand: compared cell by cell with that expectation over many deals.
TEST(Redeal, TheAnswerLandsOnEveryNumberCubeAlike) {
    RoundWorld round(4);
    round.Play({.mode = 1, .difficulty = 0, .stage = 0});
    std::map<Cell, double> expected;
    std::map<Cell, int> landed;
    constexpr int kDeals = 1500;
    for (int i = 0; i < kDeals; ++i) {
        round.answers().fCurrentQuestionAnswer = "5";
        round.answers().ChangeAnswer();
        const std::map<Cell, CubeNode*> cells = NumberCells(round);
        for (const auto& [cell, cube] : cells) {
            expected[cell] += 1.0 / static_cast<double>(cells.size());
            if (cube->nNumber == "5") ++landed[cell];
        }
    }
    double chiSquare = 0.0;
    for (const auto& [cell, e] : expected) {
        const double d = landed[cell] - e;
        chiSquare += d * d / e;
    }
    // About one per cell when the answer falls evenly; a deal that favours some cubes (the
    // first in board order, say) gives many times that.
    EXPECT_LT(chiSquare, 2.0 * static_cast<double>(expected.size()));
    EXPECT_GT(expected.size(), 10u);
}

}  // namespace
}  // namespace calcora
