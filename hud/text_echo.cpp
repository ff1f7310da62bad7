/*
 * Copies only when the two texts differ, so an unchanged text is not written again.
 */
#include "hud/text_echo.h"

#include "platform/game_object.h"
#include "platform/ui/graphic.h"

namespace calcora {

void TextEcho::LateUpdate() {
    const Text* from = source.get();
    Text* to = GetComponent<Text>();
    if (from && to && to->text != from->text) to->text = from->text;
}

}  // namespace calcora
