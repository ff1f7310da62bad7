/*
 * Start binds the click and finds the player, Activate starts the power-up's timers and effect,
 * and Update redraws the button from those timers. The button keeps no state of its own about the
 * power-up: the component on the player holds both timers, and it is looked up again for each
 * click and each frame.
 */
#include "powerups/powerup_button.h"

#include <cmath>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/powerup_base.h"
#include "progress/achievement_controller.h"
#include "progress/task_controller.h"

namespace calcora {

namespace {

// Seconds left as the whole number the player reads: 9.2 shows 10, 0.1 shows 1.
std::string SecondsLeft(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

}  // namespace

void PowerupButton::Start() {
    World& w = world();
    if (Button* button = GetComponent<Button>()) {
        button->onClick.AddListener([self = Ref<PowerupButton>(this)] {
            if (PowerupButton* b = self.get()) b->Activate();
        });
    } else {
        w.log().Error("PowerupButton: \"" + gameObject().name() + "\" has no Button");
    }
    Player = w.FindWithTag("Player");
    if (!Player) w.log().Error("PowerupButton: no object tagged \"Player\" in the scene");
}

PowerupBase* PowerupButton::Powerup() const {
    const GameObject* player = Player.get();
    return player ? PowerupOn(*player) : nullptr;
}

void PowerupButton::Activate() {
    PowerupBase* powerup = Powerup();
    if (!powerup) {
        world().log().Error("PowerupButton: \"" + gameObject().name() +
                            "\" found no power-up on the player");
        return;
    }
    // This also blocks a press during the effect when there is a cool-down, because
    // PowerupBase::Update holds that timer until the effect is over.
    if (powerup->coolDownTimer > 0.0f) return;
    // Both timers are set before ApplyEffect, so the effect starts with them already running.
    powerup->coolDownTimer = powerup->coolDown();
    powerup->effectTimer = powerup->effectDuration();
    powerup->ApplyEffect();
    TaskController::CountAction(world(), TaskKind::Powerups);
    AchievementController::Advance(world(), "Power Player", 1);
}

void PowerupButton::Update() {
    const PowerupBase* powerup = Powerup();
    if (!powerup) return;
    Image* image = GetComponent<Image>();
    Button* button = GetComponent<Button>();
    const std::vector<GameObject*>& children = gameObject().children();
    Text* countdown = children.size() > 1 ? children[1]->GetComponent<Text>() : nullptr;

    // These defaults describe the cool-down; the branches below change what differs.
    bool interactable = false;
    glm::vec4 color = kCoolDownColor;
    float fill = 1.0f;
    bool setFill = true;
    std::string text;
    // The effect is tested first, since the cool-down timer is already set while the effect runs.
    // With 3 of 5 s left the fill is 0.6 and shrinks.
    if (powerup->effectTimer > 0.0f) {
        color = kEffectColor;
        fill = powerup->effectTimer / powerup->effectDuration();
        setFill = FillsDuringEffect();
        text = SecondsLeft(powerup->effectTimer);
    } else if (powerup->coolDownTimer <= 0.0f) {
        interactable = true;
        color = kReadyColor;
    } else {
        // The fill grows as the wait goes on: 4 of 10 s left gives 0.6.
        fill = 1.0f - powerup->coolDownTimer / powerup->coolDown();
        text = SecondsLeft(powerup->coolDownTimer);
    }

    if (button) button->interactable = interactable;
    if (image) {
        image->color = color;
        if (setFill) image->fillAmount = fill;
    }
    if (countdown) countdown->text = text;
}

}  // namespace calcora
