#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calcora {

class World;

// What the stage-clear screen shows of its settlement.
struct StageClearResult {
    std::string timeLine;
    std::string scoreLine;
    std::string expMessage;
};

// What the stage-failed screen shows: its lines and the stage whose medal it holds up.
struct StageFailedResult {
    std::string timeLine;
    std::string scoreLine;
    int32_t stage = 0;
};

// What the end screen of an arena round or a time-attack run shows.
struct RunEndResult {
    // An arena round pays coins; a run pays experience.
    bool paidCoins = false;
    std::string rewardMessage;
    std::string player1Line;
    // Empty for an arena round played alone: there is no second player to show.
    std::string player2Line;
    // What the round itself made: the arena round's score, or the run's.
    int32_t roundScore = 0;
};

// What a round earned when it ends: the time bonus, the stage's record, experience, coins, the
// daily tasks and achievements. It settles a round once; every later ending is logged and
// refused, as is an ending without the managers it needs (nothing is shown then).
class RoundSettlement {
  public:
    // A story stage answered to the end.
    std::optional<StageClearResult> StageClear(World& world);
    // A story stage whose time ran out.
    std::optional<StageFailedResult> StageFailed(World& world);
    // The time of an arena round or a time-attack run ran out.
    std::optional<RunEndResult> RunEnd(World& world);

    bool Settled() const { return settled_; }

    // "TIME: m MINS s SECS " of a duration in seconds.
    static std::string TimeText(float durationSeconds);
    // What the time left over adds to a story stage's score (negative when the round overran).
    static int32_t TimeBonus(float percentageLeft, int32_t score);
    // Coins for an arena round: alone (match false) or against another player's score.
    static int32_t ArenaCoins(int32_t own, int32_t other, bool match);

  private:
    // False (logged) when a screen has already settled this round.
    bool Claim(World& world, const char* screen);

    bool settled_ = false;
};

}  // namespace calcora
