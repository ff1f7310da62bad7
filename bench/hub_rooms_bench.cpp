// The lists of buttons the hub's rooms make: the skin and power-up buttons of the shop, and the
// achievement list that is made again each time its page shows. Each should take well under
// the 5 ms a frame can spare when a room opens.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "flow/scene_names.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "powerups/power_up_controller.h"
#include "progress/shop_controller.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Clear(World& world, std::initializer_list<GameObject*> lists) {
    for (GameObject* list : lists) {
        if (!list) continue;
        for (GameObject* child : list->children()) world.Destroy(child);
    }
    world.Tick(kFrame);
}

void ShopButtons(benchmark::State& state) {
    round_test::RoundWorld hub({.captureLog = false});
    hub.Load(kHubScene.name);
    World& world = *hub.world;
    ShopController* skins = ShopController::Instance(world);
    PowerUpController* powerUps = PowerUpController::Instance(world);
    if (!skins || !powerUps) {
        state.SkipWithError("the hub has no shop");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Clear(world, {skins->contentPanel.get(), skins->ContainerMale.get(),
                      skins->ContainerFemale.get(), powerUps->contentPanel1.get(),
                      powerUps->contentPanel2.get(), powerUps->contentPanel3.get()});
        state.ResumeTiming();
        skins->MakeButtons();
        powerUps->MakeButtons();
    }
}
BENCHMARK(ShopButtons)->Unit(benchmark::kMicrosecond);

// Showing the page makes its 30 entries; the frame after, they fill themselves.
void AchievementList(benchmark::State& state) {
    round_test::RoundWorld hub({.captureLog = false});
    hub.Load(kHubScene.name);
    World& world = *hub.world;
    GameObject* canvas = world.Find("AchievementCanvas", true);
    if (!canvas) {
        state.SkipWithError("the hub has no achievement page");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        canvas->SetActive(false);
        world.Tick(kFrame);
        state.ResumeTiming();
        canvas->SetActive(true);
        world.Tick(kFrame);
    }
}
BENCHMARK(AchievementList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calcora
