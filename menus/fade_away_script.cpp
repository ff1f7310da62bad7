/*
 * ONText prepares the message and activates the object; OnEnable then starts the fade, which
 * Update runs until it deactivates the object again.
 */
#include "menus/fade_away_script.h"

#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

void FadeAwayScript::ONText(const std::string& str, float fadeSpeed, const glm::vec4& textColor) {
    speed = fadeSpeed;
    color = textColor;
    color.a = 1.0f;
    if (Text* text = GetComponent<Text>()) {
        text->text = str;
        text->color = color;
    }
    gameObject().SetActive(true);
}

void FadeAwayScript::Update() {
    if (!b_StartFading) return;
    color.a -= speed * world().time().deltaTime;
    if (Text* text = GetComponent<Text>()) text->color = color;
    // Hides just before full transparency: at speed 1, after about 0.95 seconds.
    if (color.a <= 0.05f) gameObject().SetActive(false);
}

}  // namespace calcora
