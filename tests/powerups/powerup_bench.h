#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/powerup_base.h"
#include "powerups/powerup_types.h"
#include "progress/task_controller.h"
#include "scenes/powerup_content.h"
#include "support/round_world.h"

namespace calcora::powerup_test {

// Catalogue ids of the shipped "PowerUps" asset.
inline constexpr int32_t kSpeed = 101;
inline constexpr int32_t kNoSlowDown = 102;
inline constexpr int32_t kTeleport = 103;
inline constexpr int32_t kJumpOverGap = 104;
inline constexpr int32_t kAddTime = 201;
inline constexpr int32_t kSpawnCube = 202;
inline constexpr int32_t kRemoveHalf = 203;
inline constexpr int32_t kThreePossibleAnswers = 204;
inline constexpr int32_t kSkipQuestion = 301;
inline constexpr int32_t kBonusReward = 302;
inline constexpr int32_t kSnipeAnswer = 303;
inline constexpr int32_t kInstantAnswer = 304;

// Writes the ids of equip slots 1 to 3 as the shop does (0: an empty slot).
inline void Equip(World& world, const std::array<int32_t, 3>& ids) {
    for (int slot = 1; slot <= 3; ++slot) {
        world.prefs().SetInt(keys::PowerupSlotKey(slot, keys::PowerupField::Id),
                             ids[static_cast<size_t>(slot - 1)]);
    }
}

// What a round's power-ups stand on and nothing more: the round scene "GameScene" with the
// player (tagged "Player") carrying the twelve power-ups, and a HUD canvas with the buttons of
// the equipped ones. Every other part of a round is absent, so effects that reach for one log
// and skip it.
class PowerupBench {
  public:
    static constexpr float kFrame = 0.25f;  // exact in binary: timers land on whole seconds

    explicit PowerupBench(const std::array<int32_t, 3>& equipped)
        : round({.gameScenes = false}), world(*round.world) {
        Equip(world, equipped);
        round.Stage("GameScene", [](World&) {});
        world.scenes().LoadScene("GameScene");
        world.Tick(kFrame);
        {
            World::BuildScope scope(world);
            player = world.CreateObject("Player");
            player->SetTag("Player");
            canvas = world.CreateObject("HUD");
            canvas->AddComponent<RectTransform>()->Stretch();
            canvas->AddComponent<Canvas>();
            buttons = BuildPowerupContent(world, *player, *canvas);
        }
        Frame();  // the buttons start
    }

    void Frame(float dt = kFrame) { round.Frame(dt); }
    void Frames(int n) { round.Frames(n, kFrame); }

    PowerupBase& Powerup(std::string_view name) const { return *FindPowerup(*player, name); }
    Button& ButtonOf(size_t index) const { return *buttons.at(index)->GetComponent<Button>(); }
    Image& RingOf(size_t index) const { return *buttons.at(index)->GetComponent<Image>(); }
    Text& CountdownOf(size_t index) const {
        return *buttons.at(index)->children().at(1)->GetComponent<Text>();
    }

    // The task controller of the hub, kept across loads, with this task in slot 2.
    TaskController& Tasks(const char* slot2Task) {
        if (!tasks) {
            tasks = world.CreateObject("TaskController")->AddComponent<TaskController>();
            Frame();
        }
        tasks->dt2.SetTask(slot2Task);
        world.prefs().DeleteKey(slot2Task);
        return *tasks;
    }

    round_test::RoundWorld round;
    World& world;
    GameObject* player = nullptr;
    GameObject* canvas = nullptr;
    std::vector<GameObject*> buttons;
    TaskController* tasks = nullptr;
};

}  // namespace calcora::powerup_test
