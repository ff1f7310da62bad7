#include "menus/new_loader.h"

#include <memory>

#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "menus/loading_controller.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/world.h"
#include "story/birdjumping.h"

namespace calcora {

namespace {

constexpr std::string_view kLoadingCanvas = "LoadingCanvas";

}  // namespace

NewLoader* NewLoader::instance(World& world) {
    return world.instances().Get<NewLoader>();
}

void NewLoader::Awake() {
    world().instances().Set<NewLoader>(this);
}

void NewLoader::OnDestroy() {
    world().instances().Clear<NewLoader>(this);
}

void NewLoader::Start() {
    if (GameObject* canvas = FindObject(kLoadingCanvas)) canvas->SetActive(false);
    // A round left for a menu brings its loading animation along, still shown: no round
    // state machine here hides it.
    if (Birdjumping* birds = Birdjumping::LoadingInstance(world())) {
        birds->gameObject().SetActive(false);
    }
}

void NewLoader::LoadLegacy1() {
    if (ReadRoundMode(world().prefs()) != RoundMode::Arena) {
        LoadBehindCanvas(kGameScene.name);
        return;
    }
    // In a match the server moves both devices to the arena; played alone, the arena loads
    // here, without the canvas.
    if (world().network().connectionCount() > 1) {
        world().network().ServerChangeScene(kArenaScene.name);
        return;
    }
    StartRoutine(LoadAsynchronously(std::string(kArenaScene.name)));
}

void NewLoader::LoadOldMenu() {
    LoadBehindCanvas(kMenuScene.name);
}

void NewLoader::LoadNewMenu() {
    LoadBehindCanvas(kHubScene.name);
}

void NewLoader::LoadBehindCanvas(std::string_view sceneName) {
    GameObject* canvas = FindObject(kLoadingCanvas);
    LoadingController* controller =
        canvas ? canvas->GetComponentInChildren<LoadingController>(true) : nullptr;
    if (!controller) {
        StartRoutine(LoadAsynchronously(std::string(sceneName)));
        return;
    }
    controller->sceneName = std::string(sceneName);
    // Showing the canvas starts its controller's load.
    canvas->SetActive(true);
}

// Each waits on the load itself: clang 14 fails to assemble a coroutine that awaits another
// one defined in this file when the fuzzers' coverage is on.
Routine NewLoader::LoadAsynchronously(std::string sceneName) {
    const std::shared_ptr<AsyncOperation> load = world().scenes().LoadSceneAsync(sceneName);
    while (load && !load->isDone) co_await NextFrame();
}

Routine NewLoader::LoadAsynchronouslyIndex(int index) {
    const std::shared_ptr<AsyncOperation> load = world().scenes().LoadSceneAsync(index);
    while (load && !load->isDone) co_await NextFrame();
}

GameObject* NewLoader::FindObject(std::string_view objectName) const {
    return world().Find(objectName, true);
}

}  // namespace calcora
