/*
 * Sends the player round the ring of teleporters when a trigger is entered. Start collects the
 * tagged objects, OnTriggerEnter decides whether the entry counts, and Teleport moves the player
 * and marks the landing trigger so that it does not fire at once. The first use in a scene only
 * teleports; later ones can also switch the other triggers off for a while and start the rings.
 * The World's slot for this class, shared by all teleporters, tells the two cases apart.
 */
#include "board/teleporter.h"

#include <algorithm>
#include <cmath>

#include "board/teleport_particle.h"
#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "player/player_control.h"

namespace calcora {

namespace {

// The first teleporter used in the scene is kept in the World's slot of this class, as the
// trigger that was used.
Teleporter* FirstUsed(World& world) {
    return world.instances().Get<Teleporter>();
}

std::vector<Ref<GameObject>> Tagged(World& world, const char* tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* object : world.FindGameObjectsWithTag(tag)) out.emplace_back(object);
    return out;
}

// Compares the objects the refs point to; -1 means not in the list.
int IndexOf(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Ref<GameObject>& r) { return r.get() == object; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

// Null until a trigger is recorded, and also when the recorded trigger's goTeleporter is empty.
GameObject* Teleporter::lastLocation(World& world) {
    Teleporter* used = FirstUsed(world);
    return used ? used->goTeleporter.get() : nullptr;
}

void Teleporter::Start() {
    World& w = world();
    goAllTeleporter = Tagged(w, "Teleporter");
    goAllTeleporterTrigger = Tagged(w, "TeleporterTrigger");
    goPlayer = w.FindWithTag("Player");
    // Emptying the slot makes the next entry count as the first use.
    w.instances().Set<Teleporter>(nullptr);
    bInCollider = false;
}

GameObject* Teleporter::Destination() const {
    if (IndexOf(goAllTeleporterTrigger, &gameObject()) < 0) return nullptr;
    const int own = IndexOf(goAllTeleporter, goTeleporter.get());
    const int count = static_cast<int>(goAllTeleporter.size());
    // With a single teleporter the next one in the ring would be itself, so there is no
    // destination.
    if (own < 0 || count < 2) return nullptr;
    // The remainder closes the ring: with three teleporters, index 2 leads to (2 + 1) % 3 = 0.
    return goAllTeleporter[static_cast<size_t>((own + 1) % count)].get();
}

bool Teleporter::PlayerInside() const {
    const GameObject* player = goPlayer.get();
    const Collider* body = player ? player->GetComponent<Collider>() : nullptr;
    const Collider* volume = GetComponent<Collider>();
    // Overlap of bounds, not of exact shapes; a missing player or collider counts as outside.
    return body && volume && volume->bounds().Intersects(body->bounds());
}

void Teleporter::FixedUpdate() {
    // The arrival mark is dropped by checking the overlap on each physics step, without relying on
    // OnTriggerExit.
    if (arrival_ && !PlayerInside()) arrival_ = false;
}

void Teleporter::OnTriggerEnter(Collider& other) {
    World& w = world();
    w.log().Info("It hit");
    // Only the player's entry is ignored after an arrival; without this the landing trigger would
    // send the player straight on.
    if (arrival_ && &other.gameObject() == goPlayer.get()) return;
    if (lastLocation(w) == goTeleporter.get() && bInCollider) return;
    w.log().Info("It hit2");
    if (!lastLocation(w)) {
        w.log().Info("It hit3");
        w.instances().Set<Teleporter>(this);
        Teleport();
        return;
    }
    w.log().Info("It hit4");
    Teleport();
    if (bInCollider) return;

    // This trigger keeps its state while the others go off until SetTriggerToActive turns them on
    // again.
    SwitchTriggers(false, &gameObject());
    GameObject* player = goPlayer.get();
    if (PlayerControl* control = player ? player->GetComponent<PlayerControl>() : nullptr) {
        // Read after Teleport, so this is where the player was put down. Truncation drops the
        // fraction toward zero: 3.7 becomes 3.
        const glm::vec3 p = player->transform().position();
        control->vTempPos = {std::trunc(p.x), PlayerControl::kTapHeight, std::trunc(p.z)};
        control->SetPosition();
    }
    StartRoutine(SetTriggerToActive());
}

void Teleporter::OnTriggerExit(Collider& /*other*/) {
    if (TeleportParticle* rings = TeleportParticle::instance(world())) rings->bPlaying = false;
}

void Teleporter::Teleport() {
    World& w = world();
    if (AudioScript* audio = AudioScript::instance(w)) {
        audio->playTeleport();
    } else {
        LogSkippedStep(w, "AudioScript", "the teleport sound");
    }
    const GameObject* parent = gameObject().parent();
    w.log().Info("NAME : " + (parent ? parent->name() : std::string()));

    GameObject* destination = Destination();
    const glm::vec3 at = destination ? destination->transform().position() : glm::vec3(0.0f);
    GameObject* player = goPlayer.get();
    PlayerControl* control = player ? player->GetComponent<PlayerControl>() : nullptr;
    if (!control) {
        w.log().Error("Teleporter: no player to send");
        return;
    }
    control->resetAstar();
    control->vTempPos = at;
    control->SetPosition();
    // The transform is moved directly, kAbove higher than the target given to the control: a
    // destination at height 0 puts the player at 0.501.
    player->transform().SetPosition(at + glm::vec3(0.0f, kAbove, 0.0f));
    if (destination) {
        if (Teleporter* landing = destination->GetComponentInChildren<Teleporter>(true)) {
            // Set on the landing trigger, not on this one; its OnTriggerEnter then ignores the
            // player until FixedUpdate finds the player gone.
            landing->arrival_ = true;
        }
    }
}

void Teleporter::SwitchTriggers(bool on, const GameObject* keep) {
    for (const Ref<GameObject>& trigger : goAllTeleporterTrigger) {
        GameObject* object = trigger.get();
        // Lost objects are skipped first, so a null keep spares no trigger.
        if (!object || object == keep) continue;
        if (Collider* volume = object->GetComponent<Collider>()) volume->SetEnabled(on);
    }
}

Routine Teleporter::SetTriggerToActive() {
    if (TeleportParticle* rings = TeleportParticle::instance(world())) rings->bPlaying = true;
    // The routine is suspended here while the game runs on; the triggers come back only after
    // kRearmSeconds.
    co_await Wait(kRearmSeconds);
    SwitchTriggers(true, nullptr);
}

}  // namespace calcora
