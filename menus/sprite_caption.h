#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
class Text;

// A text that says what a picture shows: the caption of the picture's present sprite, empty for
// a sprite it has none for, `none` for no sprite at all. Game code swaps sprites (a slot takes
// another power-up's icon, the buy button another state) without knowing that a text goes with
// each.
class SpriteCaption : public Behaviour {
  public:
    Ref<Image> picture;
    Ref<Text> caption;
    std::vector<std::pair<std::string, std::string>> captions;  // sprite path, text
    std::string none;                                           // while the picture has no sprite

    void LateUpdate() override;
};

}  // namespace calcora
