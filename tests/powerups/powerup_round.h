#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/cube_node.h"
#include "hud/hud_button_script.h"
#include "platform/ui/selectable.h"
#include "player/mouse_click.h"
#include "player/player_control.h"
#include "powerups/powerup_bench.h"
#include "powerups/powerup_types.h"
#include "progress/level_controller.h"
#include "progress/task_controller.h"
#include "scenes/hud_content.h"
#include "scenes/powerup_content.h"
#include "support/round_world.h"

namespace calcora::powerup_test {

// A whole round of the real round scene with power-ups equipped, and what the hub leaves
// running (the level and the daily tasks). Parts the round scene does not carry yet (the
// player control, the HUD, the power-ups) are added the way the scene would add them.
class PowerupRound {
  public:
    static constexpr float kFrame = 0.25f;

    PowerupRound(uint64_t seed, const std::array<int32_t, 3>& equipped,
                 const round_test::RoundKeys& keys)
        : round(seed), world(*round.world) {
        Equip(world, equipped);
        {
            World::BuildScope scope(world);
            world.CreateObject("LevelController")->AddComponent<LevelController>();
            tasks = world.CreateObject("TaskController")->AddComponent<TaskController>();
        }
        round.Play(keys);
        CompleteScene();
    }

    void Frame(float dt = kFrame) { round.Frame(dt); }
    void Frames(int n) { round.Frames(n, kFrame); }

    PlayerControl& control() const { return *PlayerControl::OnPlayer(world); }
    HUDButtonScript& hud() const { return *HUDButtonScript::instance(world); }
    PowerupBase& Powerup(std::string_view name) const {
        return *FindPowerup(*world.FindWithTag("Player"), name);
    }
    // A tap on the power-up's button in the HUD.
    void Press(std::string_view powerup) {
        GameObject* button = world.Find(std::string(powerup) + "Button");
        ASSERT_NE(button, nullptr) << powerup;
        button->GetComponent<Button>()->Press();
    }
    // A tap on a cube of the board.
    void Tap(CubeNode& cube) {
        MouseClick* click = cube.GetComponent<MouseClick>();
        if (!click) {
            click = cube.gameObject().AddComponent<MouseClick>();
            Frame(0.0f);  // its scene start
        }
        click->MouseDown();
    }
    // Hands in the cube that shows the answer, as a pick-up does.
    void AnswerRight() {
        const std::vector<CubeNode*> right = round.CubesShowingAnswer();
        ASSERT_EQ(right.size(), 1u) << "answer " << round.answers().Answer();
        round.answers().SetAnswer(right.front()->getNumber());
        round.answers().CheckAnswer();
        Frame();
    }
    // A number cube that does not show the answer, and is not under the player.
    CubeNode* Decoy() const {
        for (CubeNode* cube : round.NumberCubes()) {
            if (cube->nNumber != round.answers().Answer() && !cube->nNumber.empty()) return cube;
        }
        return nullptr;
    }
    // Picks up a decoy as a tap on it does and leaves the HUD in its carrying state; nullptr
    // when there is no decoy or the pick-up fails.
    CubeNode* HoldDecoy() {
        CubeNode* held = Decoy();
        if (!held) return nullptr;
        control().goCurrentBlock = &held->gameObject();
        if (!control().PickUp()) return nullptr;
        hud().ResetToDrop();
        return held;
    }
    float Experience() const { return world.prefs().GetFloat(keys::kExperience); }

    round_test::RoundWorld round;
    World& world;
    TaskController* tasks = nullptr;

  private:
    void CompleteScene() {
        GameObject* player = world.FindWithTag("Player");
        bool placed = true;
        {
            World::BuildScope scope(world);
            if (!player->GetComponent<PlayerControl>()) {
                player->AddComponent<PlayerControl>();
                placed = false;
            }
            GameObject* canvas = nullptr;
            if (HUDButtonScript* hud = HUDButtonScript::instance(world)) {
                canvas = &hud->gameObject();
            } else {
                canvas = BuildHud(world, false).canvas;
            }
            if (!FindPowerup(*player, "Speed")) BuildPowerupContent(world, *player, *canvas);
        }
        Frame();
        if (!placed) {
            round.answers().ReSpawn();
            Frames(2);  // the player lands on its cell
        }
    }
};

}  // namespace calcora::powerup_test
