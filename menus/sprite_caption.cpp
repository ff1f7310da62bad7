/*
 * Looks up the present sprite's name in a list each frame and writes the caption found.
 */
#include "menus/sprite_caption.h"

#include <utility>

#include "platform/resources.h"
#include "platform/ui/graphic.h"

namespace calcora {

void SpriteCaption::LateUpdate() {
    Text* text = caption.get();
    if (!text) return;
    const Image* image = picture.get();
    const Sprite* sprite = image ? image->sprite.get() : nullptr;
    // Stays empty for a sprite without an entry; the first entry wins if a path is listed twice.
    std::string shown = sprite ? std::string() : none;
    if (sprite) {
        for (const auto& [path, words] : captions) {
            if (path == sprite->name) {
                shown = words;
                break;
            }
        }
    }
    if (text->text != shown) text->text = std::move(shown);
}

}  // namespace calcora
