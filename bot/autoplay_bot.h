#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_board_view.h"
#include "platform/random.h"

namespace calcora {

class World;
class CubeNode;

// Plays a round the way a person does, only through the World's input: taps through the
// storyboard, taps the cube that shows the answer, waits for the character to arrive, presses
// the pick button, and reads the verdict off the flashes and the outcome off the end screens.
// Like a player who has solved the word problem in their head, it takes the answer to look for
// from the round's current question; in the arena it works out an equation from the numbers and
// operators it can walk to. Where the answer lies out of reach it rides moving cubes and tries
// teleporters, and it waits for a moving cube that is under way.
class AutoplayBot {
  public:
    struct Options {
        uint64_t seed = 1;
        float wrongRate = 0.0f;  // chance of going for a wrong answer on purpose
        // Presses each equipped power-up button whenever it is ready.
        bool usePowerups = false;
        // Time taken to read and work out each new question before setting off: a base plus
        // the reading of its text. A quick player keeps a time-attack run going for ever (each
        // right answer gives time back); a person reading at this pace lets the clock win.
        float thinkSeconds = 2.0f;
        float readingCharsPerSecond = 20.0f;
    };
    explicit AutoplayBot(Options options) : options_(options), random_(options.seed) {}

    // Called once before each frame. Reports each answer ("TEXT", right) and the end.
    void Step(World& world);
    bool finished() const { return outcome_.has_value(); }
    // "stage-clear score=N", "stage-failed score=N" or "end score=N".
    const std::optional<std::string>& outcome() const { return outcome_; }
    int powerupsUsed() const { return powerupsUsed_; }

    std::function<void(const std::string& answer, bool right)> onAnswer;

  private:
    enum class Phase { Story, Choose, Walking, Picked };
    // Where the bot is walking, and whether it picks up there or only passes through (a
    // teleporter, a moving cube, a step aside).
    struct Goal {
        glm::ivec2 cell{0};
        bool pick = false;
    };

    void Tap(World& world, const std::string& object);
    bool CheckEnd(World& world);
    void ReportFlash(World& world);
    bool UsePowerup(World& world);
    // The cells to pick, in order: one for a single answer, three for an equation.
    std::vector<glm::ivec2> PlanAnswer(World& world, const BotBoardView& view, glm::ivec2 from);
    std::vector<glm::ivec2> PlanEquation(World& world, const BotBoardView& view, glm::ivec2 from);
    std::optional<Goal> NextGoal(World& world, const BotBoardView& view, glm::ivec2 from);
    void Choose(World& world);

    Options options_;
    Random random_;
    Phase phase_ = Phase::Story;
    int wait_ = 0;
    int stuck_ = 0;
    std::vector<glm::ivec2> plan_;  // cells still to pick for the current answer
    std::string answerText_;        // what the current answer will read
    std::string questionRead_;      // the question last read
    bool flashShown_ = false;
    Goal goal_;
    BotBoardView::Learned learned_;
    std::map<std::pair<int, int>, double> offUntil_;  // teleporters found off, until when
    int idle_ = 0;
    std::optional<glm::ivec2> boardedAt_;  // the end where a ride on a moving cube began
    bool zoomedOut_ = false;
    int powerupsUsed_ = 0;
    std::optional<std::string> outcome_;
};

}  // namespace calcora
