#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bot/autoplay_bot.h"
#include "platform/random.h"

namespace calcora {

class World;

// Goes through the hub as a person does, only by tapping what is on screen and at rest (no
// camera glide under way): to a stage by the continue button or through the story section,
// then the pre-game choice of a character and a typed name, PLAY. In the round the round bot
// plays; at the round's end it taps MENU and waits to be back in the hub.
class HubWalker {
  public:
    enum class Route {
        Auto,      // a first start goes through the story section, a returning player continues
        Continue,  // the home screen's continue button
        Stages,    // game modes, story, the station and stage marker of the highest open stage
    };
    struct Options {
        uint64_t seed = 1;
        float wrongRate = 0.0f;
        Route route = Route::Auto;
        std::optional<int> gender;  // 0 the girl, 1 the boy; not given: either
        std::string name;           // typed into the name field; empty: one of a few
        bool usePowerups = false;   // the round bot presses the equipped power-ups
    };
    explicit HubWalker(Options options);

    // Called once before each frame.
    void Step(World& world);

    // The round's end, as the round bot saw it.
    const std::optional<std::string>& outcome() const { return outcome_; }
    // MENU was tapped on the outcome screen.
    bool leftRound() const { return phase_ == Phase::Leaving || phase_ == Phase::Home; }
    // Back in the hub after the round.
    bool backInHub() const { return phase_ == Phase::Home; }
    // MENU was tapped and the hub did not come in the time a load may take.
    bool givenUp() const;
    const std::string& name() const { return options_.name; }
    int gender() const { return *options_.gender; }

    std::function<void(const std::string& answer, bool right)> onAnswer;

  private:
    enum class Phase { Hub, Round, Ended, Leaving, Home };
    void WalkHub(World& world);
    void ChoosePlayer(World& world);
    void GoToStage(World& world);
    bool TapIfShown(World& world, const std::string& name);
    // A finger drawn across the stations, a frame at a time.
    void Drag(World& world);

    Options options_;
    Random random_;
    Phase phase_ = Phase::Hub;
    Route route_ = Route::Auto;
    int wait_ = 0;  // a person looks at a new screen before reaching for it
    int dragFrame_ = 0;
    int dragDirection_ = 0;  // +1 toward the harder chapters
    bool chosePlayer_ = false, tappedName_ = false, typedName_ = false;
    std::unique_ptr<AutoplayBot> round_;
    std::optional<std::string> outcome_;
};

}  // namespace calcora
