#include "menus/return_to_hub.h"

#include "flow/round_links.h"
#include "menus/new_loader.h"
#include "menus/screen_fade_handler.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace calcora {

void ReturnToHub::Start() {
    StartRoutine(Return());
}

Routine ReturnToHub::Return() {
    World& w = world();
    GameObject* cover = w.FindWithTag("Fade");
    ScreenFadeHandler* fade = cover ? cover->GetComponent<ScreenFadeHandler>() : nullptr;
    if (fade) co_await fade->FadeToClear();
    // Real time: a match may be left from its pause, with the game's time stopped.
    co_await WaitRealtime(kHoldSeconds);
    if (fade) co_await fade->FadeToBlack();
    if (NewLoader* loader = PartOrSkip(w, NewLoader::instance(w), "NewLoader", "loading NewUi")) {
        loader->LoadNewMenu();
    }
}

}  // namespace calcora
