/*
 * Refreshes the level text and the experience bar from the preference store on each update, so no
 * other code has to announce a change.
 */
#include "progress/level_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/pref_keys.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/number_text.h"
#include "progress/whole_number.h"

namespace calcora {

void LevelHandler::Awake() {
    // The default-made lb_ has no World, and its getters assert without one.
    lb_ = LevelBase(world());
}

void LevelHandler::Update() {
    const Prefs& prefs = world().prefs();
    if (Image* fill = Fill.get()) {
        const float endExp = prefs.GetFloat(keys::kEndExp);
        // Before the first start of the level controller there is no threshold yet.
        const float ratio = endExp > 0.0f ? prefs.GetFloat(keys::kExperience) / endExp : 0.0f;
        // One award raises the level once at most, so the total can stay past the threshold: 100
        // of 83 gives 1.2, held at 1.
        fill->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    }
    if (GameObject* level = Level.get()) {
        if (Text* text = level->GetComponent<Text>()) {
            text->text = NumberText(prefs.GetFloat(keys::kLevel));
        }
    }
    const auto& children = gameObject().children();
    if (children.size() > 2) {
        if (Text* text = children[2]->GetComponent<Text>()) {
            text->text = std::to_string(WholeNumber(std::floor(lb_.GetCurrentExp()))) + " / " +
                         std::to_string(WholeNumber(std::floor(lb_.GetEndExp())));
        }
    }
}

}  // namespace calcora
