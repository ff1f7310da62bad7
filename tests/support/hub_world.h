#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/gamemode_selector.h"
#include "menus/moving_camera.h"
#include "menus/start_up.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "support/round_world.h"

namespace calcora::hub_test {

// The game's hub scene, loaded in a headless game with every scene registered; "NewLevel" is
// written before the hub loads when given; with a data folder the game keeps its progress there.
class HubWorld : public round_test::RoundWorld {
  public:
    explicit HubWorld(std::optional<int> newLevel = std::nullopt,
                      std::filesystem::path dataDir = {})
        : RoundWorld(round_test::RoundOptions{
              .seed = 1, .dataDir = dataDir, .prefsInFolder = !dataDir.empty()}) {
        if (newLevel) world->prefs().SetInt(keys::kNewLevel, *newLevel);
        Load(kHubScene.name);
        AwaitOpening();
    }

    // The hub takes no touches until its opening has brought the bars in.
    void AwaitOpening() {
        RunUntil([&] { return opening() && opening()->StartUpDone; }, 3.0);
    }
    StartUp* opening() const { return world->FindObjectOfType<StartUp>(); }
    // Runs frames until a load begun in the hub has put the next scene in its place, then that
    // scene's first frame.
    void AwaitLoad() {
        RunUntil([&] { return scene() != kHubScene.name; }, 3.0);
        Frame();
    }

    MovingCamera& rig() const { return *MovingCamera::instance(*world); }
    GamemodeSelector& modes() const { return *GamemodeSelector::instance(*world); }
    glm::vec3 cameraAt() const { return rig().gameObject().transform().position(); }
    GameObject& Object(std::string_view name) const {
        GameObject* object = world->Find(name, true);
        if (!object) throw std::runtime_error("no object " + std::string(name));
        return *object;
    }
    // A finger on the middle of the control, lifted in the same frame, and that frame run.
    void Tap(std::string_view name) {
        world->input().Tap(Object(name).GetComponent<RectTransform>()->ScreenRect().center());
        Frame();
    }
    glm::vec2 Centre(std::string_view name) const {
        return Object(name).GetComponent<RectTransform>()->ScreenRect().center();
    }
    // The key pressed and let go again in the next frame.
    void PressKey(Key key) {
        world->input().PressKey(key);
        Frame();
        world->input().ReleaseKey(key);
        Frame();
    }
    // Waits out a glide between sections, with a little to spare.
    void AwaitGlide() { Seconds(MovingCamera::kSectionGlide + 0.15); }
    std::string_view scene() const { return world->scenes().GetActiveScene().name; }
};

}  // namespace calcora::hub_test
