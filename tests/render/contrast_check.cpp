/*
 * Judges whether on-screen words can be read by recomputing, from the UI draw list, the colours
 * that meet at the middle of each text. ContrastFaults walks the list in draw order and, for a
 * text that qualifies, blends the images listed before it over a scene colour, then the outline,
 * then the ink. Over does that blending, ColourOf supplies the layers, and ContrastRatio turns the
 * last two colours into the number compared with the limit. No rendered pixels are read.
 */
#include "render/contrast_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/game_object.h"
#include "platform/render/text_fit.h"
#include "platform/render/text_fonts.h"
#include "platform/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/world.h"

namespace calcora {

float Luminance(glm::vec3 c) {
    auto linear = [](float v) {
        // Undoes the sRGB curve, since the weights below hold for linear light only: 0.5 becomes
        // about 0.214.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    // Taking max and min makes the argument order irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace {

glm::vec4 ColourOf(const UiDrawItem& item) {
    glm::vec4 colour = item.graphic->color;
    // Replaces the graphic's own alpha before the tint is applied, so a sprite's tint alpha still
    // counts.
    colour.a = item.alpha;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic); image && image->sprite)
        colour *= image->sprite->tint;
    // Over uses alpha as a mix weight, which must stay within 0..1.
    return glm::clamp(colour, 0.0f, 1.0f);
}

glm::vec3 Over(glm::vec3 below, glm::vec4 above) {
    return glm::mix(below, glm::vec3(above), above.a);
}

// A mark alone (a star, a tick, an arrow) is a picture on its button, read by its shape; words
// and numbers are read letter by letter.
bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string Hex(glm::vec3 c) {
    std::ostringstream out;
    out << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", "
        << std::lround(c.b * 255) << ")";
    return out.str();
}

}  // namespace

std::vector<std::string> ContrastFaults(World& world, TextFonts& text,
                                        const std::vector<glm::vec3>& scene) {
    std::vector<std::string> faults;
    const std::vector<UiDrawItem> items = BuildUiDrawList(world);
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        const auto* label = item.kind == UiDrawItem::Kind::Graphic
                                ? dynamic_cast<const Text*>(item.graphic)
                                : nullptr;
        if (!label || !HasWords(label->text) || item.alpha < 0.05f) continue;
        // A control that cannot be used now shows faded, as it should.
        if (const Selectable* control = item.graphic->GetComponentInParent<Selectable>();
            control && !control->IsInteractable())
            continue;
        const Rect& r = item.screenRect;
        if (r.width < 1.0f || r.height < 1.0f) continue;
        const int px = static_cast<int>(std::round(label->fontSize * item.scale.y));
        const FittedText fitted =
            FitText(text, label->text, {r.width, r.height}, px, label->bold, label->wrap,
                    label->bestFit, static_cast<int>(label->minSize * item.scale.y));
        // Large type by the size it is drawn at, in canvas units (pixels of a 720-high window).
        const float size = static_cast<float>(fitted.pixelSize) / std::max(item.scale.y, 0.01f);
        const bool large = size >= 24.0f || (label->bold && size >= 18.66f);
        const float needed = large ? 3.0f : 4.5f;
        const glm::vec4 ink = ColourOf(item);
        // An empty scene list yields no faults, as nothing is compared.
        for (const glm::vec3 backdrop : scene) {
            glm::vec3 behind = backdrop;
            // Blending must run from the bottom up, because a later opaque face replaces what
            // earlier ones left.
            for (size_t j = 0; j < i; ++j) {
                const UiDrawItem& face = items[j];
                if (face.kind != UiDrawItem::Kind::Graphic || face.alpha < 0.05f) continue;
                const auto* image = dynamic_cast<const Image*>(face.graphic);
                if (!image || !face.screenRect.Contains(r.center())) continue;
                // A bar shows its colour only over the part it fills.
                if (image->type == Image::Type::Filled && image->fillAmount < 1.0f) continue;
                behind = Over(behind, ColourOf(face));
            }
            glm::vec3 ground = behind;
            if (label->outlineColor.a >= 0.5f) ground = Over(behind, label->outlineColor);
            // Fading lowers contrast: black ink at alpha 0.5 on white is drawn as mid grey, about
            // 3.98:1, enough for large type but not for small.
            const glm::vec3 drawn = Over(ground, ink);
            const float ratio = ContrastRatio(drawn, ground);
            if (ratio + 1e-3f < needed) {
                std::ostringstream out;
                out << item.graphic->gameObject().name() << " \"" << label->text << "\" "
                    << Hex(drawn) << " on " << Hex(ground) << ": " << ratio << ":1, needs "
                    << needed << ":1";
                faults.push_back(out.str());
                // Leaves only the backdrop loop, so a text is reported once at most, for the first
                // scene colour that fails.
                break;
            }
        }
    }
    return faults;
}

}  // namespace calcora
