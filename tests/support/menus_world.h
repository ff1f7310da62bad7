#pragma once

#include <string_view>

#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/gamemode_selector.h"
#include "menus/options_script.h"
#include "menus/pause_menu.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "support/hub_world.h"

namespace calcora::menus_test {

// The game with every scene, started at the hub, for the options, the pause menu and the
// credits as the scenes build them.
class MenusWorld : public hub_test::HubWorld {
  public:
    using HubWorld::HubWorld;
    bool Shown(std::string_view name) const { return Object(name).activeInHierarchy(); }
    OptionsScript& hubOptions() const {
        return *Object("OptionsBar").GetComponent<OptionsScript>();
    }
    OptionsScript& roundOptions() const {
        return *Object("PauseMenu").GetComponent<OptionsScript>();
    }
    AudioSource& music() const { return *Object("SoundSource").GetComponent<AudioSource>(); }
    HUDButtonScript& hud() const { return *HUDButtonScript::instance(*world); }
    PauseMenu& pause() const { return *PauseMenu::instance(*world); }
    bool Paused() const { return hud().Darken.get()->activeSelf(); }

    // The gear's tap, and the bar's slide waited out.
    void OpenOptionsBar() {
        Tap("OptionsButton");
        Seconds(GamemodeSelector::kSlideTime + 0.1);
    }
    void PressKey(Key key) {
        world->input().PressKey(key);
        Frame();
        world->input().ReleaseKey(key);
        Frame();
    }
    // A first Easy stage, its story skipped with Escape and its count-down waited out.
    bool PlayRunningRound(int mode = 1) {
        Play({.mode = mode, .difficulty = 0, .stage = 0},
             mode == 2 ? kArenaScene.name : kGameScene.name);
        PressKey(Key::Escape);
        PressKey(Key::Escape);
        return RunUntil([this] { return TimerScript::instance(*world)->bIsTimerStarted; }, 10.0);
    }
};

}  // namespace calcora::menus_test
