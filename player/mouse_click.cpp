/*
 * Turns a touch on a cube, or a joystick push toward it, into the player's move target. Each entry
 * point checks the "Joypad" setting and then calls Target, which fills vTempPos before SetPosition
 * because SetPosition reads the tap from there.
 */
#include "player/mouse_click.h"

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/world.h"
#include "player/player_control.h"

namespace calcora {

void MouseClick::Start() {
    const glm::vec3 p = transform().position();
    vPosition = {p.x, PlayerControl::kTapHeight, p.z};
}

void MouseClick::OnPointerDown(const PointerEvent& /*event*/) {
    MouseDown();
}

void MouseClick::MouseDown() {
    if (world().prefs().GetInt(keys::kJoypad) != 0) return;
    Target();
}

void MouseClick::JoyDown() {
    if (world().prefs().GetInt(keys::kJoypad) != 1) return;
    const PlayerControl* player = PlayerControl::OnPlayer(world());
    // With no player found the push still goes on to Target, which logs the skipped step.
    if (player && player->bIsMoving) return;
    Target();
}

void MouseClick::Target() {
    PlayerControl* player = PlayerControl::OnPlayer(world());
    if (!player) {
        LogSkippedStep(world(), "PlayerControl", "walking to the tapped cube");
        return;
    }
    player->vTempPos = vPosition;
    player->SetPosition();
}

}  // namespace calcora
