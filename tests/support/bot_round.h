#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "flow/point_system.h"
#include "hud/hud_button_script.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "progress/progress_keepers.h"
#include "support/round_world.h"

namespace calcora::round_test {

// A round of the real scenes played by the bot, with the player's progress keepers there as in
// the game; the keys a menu would write are set before the scene loads.
inline constexpr float kBotFrame = 1.0f / 60.0f;

struct Answered {
    std::string text;
    bool right;
};

class BotRound {
  public:
    BotRound(uint64_t seed, RoundKeys keys, AutoplayBot::Options options = {})
        : round(seed), world(*round.world), bot(WithSeed(options, seed)) {
        CreateProgressKeepers(world);
        round.Enter(keys);
        world.Tick(kBotFrame);
        bot.onAnswer = [this](const std::string& text, bool right) {
            answers.push_back({text, right});
        };
    }

    // Plays until the bot sees the round's end, or `stop` holds after a frame; false when
    // half an hour of game time passes first.
    bool Play(const std::function<bool()>& stop = [] { return false; }) {
        for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
            if (bot.finished()) return true;
            bot.Step(world);
            world.Tick(kBotFrame);
            if (stop()) return true;
        }
        return false;
    }

    int Rights() const {
        int n = 0;
        for (const Answered& a : answers) n += a.right ? 1 : 0;
        return n;
    }
    int Score() const { return PointSystem::instance(world)->GetScore(); }
    HUDButtonScript& hud() const { return *HUDButtonScript::instance(world); }
    PlayerControl& player() const { return *PlayerControl::OnPlayer(world); }
    // The message of a reward pop-up.
    static std::string RewardText(const GameObject& popUp) {
        const GameObject* line = popUp.children().at(0)->children().at(0);
        return line->GetComponent<Text>()->text;
    }

    RoundWorld round;
    World& world;
    AutoplayBot bot;
    std::vector<Answered> answers;

  private:
    static AutoplayBot::Options WithSeed(AutoplayBot::Options options, uint64_t seed) {
        options.seed = seed;
        return options;
    }
};

}  // namespace calcora::round_test
