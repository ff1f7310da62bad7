#include "menus/hub_back_key.h"

#include "menus/gamemode_selector.h"
#include "menus/match_lobby.h"
#include "menus/moving_camera.h"
#include "menus/pre_game_choice.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

namespace {

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

template <class T>
bool Shown(const Ref<T>& component) {
    return component && Shown(&component.get()->gameObject());
}

// Closes the first open panel of the mode panel in sight; false when none is.
bool ClosePanel(GamemodeSelector& modes) {
    for (GameObject* menu :
         {modes.LegacyMenu.get(), modes.TimeAttackMenu.get(), modes.ArenaMenu.get()}) {
        if (Shown(menu)) {
            menu->SetActive(false);
            return true;
        }
    }
    // A panel still sliding is left to finish; the key may be pressed again.
    if (modes.lerpDaily || modes.lerpOptions) return true;
    if (modes.isOpen_Daily && Shown(modes.DailyMenu)) {
        modes.ToggleDaily();
        return true;
    }
    if (modes.isOpen_Options && Shown(modes.OptionsBar)) {
        modes.OpenOptions();
        return true;
    }
    return false;
}

}  // namespace

void HubBackKey::Update() {
    if (world().input().GetKeyDown(Key::Escape)) Back(world());
}

void HubBackKey::Back(World& world) {
    // An open match lobby is left first, as its own button leaves it.
    if (MatchLobby* lobby = world.FindObjectOfType<MatchLobby>(); lobby && lobby->isOpen()) {
        lobby->Leave();
        return;
    }
    if (GamemodeSelector* modes = GamemodeSelector::instance(world); modes && ClosePanel(*modes))
        return;
    MovingCamera* rig = MovingCamera::instance(world);
    if (!rig) return;
    switch (rig->current()) {
        case MovingCamera::Section::Main:
            return;
        case MovingCamera::Section::PreGame:
            if (PreGameChoice* stand = PreGameChoice::instance(world)) stand->Back();
            return;
        case MovingCamera::Section::Legacy:
            rig->MoveCameraToGamemode();
            return;
        default:
            rig->MoveCameraToMain();
            return;
    }
}

}  // namespace calcora
