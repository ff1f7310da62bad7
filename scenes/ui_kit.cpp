/*
 * Builds screen elements in layers. The placement functions turn anchor points, offsets and sizes
 * into a Place, MakeElement creates an object laid out by one, the Add functions put an image,
 * text or button on it, and the larger builders combine these. Nothing is kept here between calls.
 * Two orders matter: what lies behind is made before what covers it, and an image is added before
 * the button that uses it.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

// Half the shorter side: {200, 80} gives 40, which makes both ends half circles, and a square
// becomes a circle.
float Round(glm::vec2 size) {
    return std::min(size.x, size.y) * 0.5f;
}

// One point serves as both anchor and pivot, so kBottomRight with {-20, -20} leaves 20 units free
// to the right and below.
Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return At(anchor, anchor, position, size);
}

Place At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    return Place{anchor, anchor, pivot, position, size};
}

Place Around(glm::vec2 point, glm::vec2 position, glm::vec2 size) {
    return At(point, anchor::kCentre, position, size);
}

Place Centred(glm::vec2 position, glm::vec2 size) {
    return At(anchor::kCentre, position, size);
}

Place Fill(glm::vec2 shrink) {
    // With the anchors on opposite corners the size is added to the parent's, hence the minus
    // sign: {16, 8} in a parent of 200 by 80 leaves 184 by 64, 8 in from the sides and 4 from top
    // and bottom.
    return Place{{0.0f, 0.0f}, {1.0f, 1.0f}, anchor::kCentre, {0.0f, 0.0f}, -shrink};
}

RectTransform* AddPlace(GameObject* object, const Place& place) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->Apply(place);
    return rect;
}

Image* AddImage(GameObject* object, const PanelStyle& style) {
    auto* image = object->AddComponent<Image>();
    image->color = style.colour;
    image->cornerRadius = style.radius;
    image->raycastTarget = style.takesTaps;
    return image;
}

Text* AddText(GameObject* object, std::string text, const TextStyle& style) {
    auto* t = object->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = style.size;
    t->color = style.colour;
    t->bold = style.bold;
    t->alignment = style.align;
    t->outlineColor = style.outline;
    t->wrap = style.wrap;
    // The smallest size for the fit is chosen next. A positive minSize wins; otherwise 26 gives
    // 13, 15 gives 7 by integer division, 72 gives 30, and 30 gives 30, which leaves no room to
    // shrink.
    t->bestFit = style.fit;
    // Large type stays large: below 30 units a headline no longer reads as one.
    t->minSize = style.minSize > 0 ? style.minSize : style.size < 30 ? style.size / 2 : 30;
    return t;
}

GameObject* MakeElement(World& world, GameObject* parent, std::string name, const Place& place) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    AddPlace(object, place);
    return object;
}

GameObject* MakeCanvas(World& world, std::string name, int sortingOrder) {
    GameObject* root = MakeElement(world, nullptr, std::move(name), Fill());
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

GameObject* MakePanel(World& world, GameObject* parent, std::string name, const Place& place,
                      const PanelStyle& style) {
    GameObject* object = MakeElement(world, parent, std::move(name), place);
    AddImage(object, style);
    return object;
}

Text* MakeLabel(World& world, GameObject* parent, std::string name, const Place& place,
                std::string text, const TextStyle& style) {
    return AddText(MakeElement(world, parent, std::move(name), place), std::move(text), style);
}

Button* AddButton(GameObject* object, std::function<void()> onClick) {
    auto* button = object->AddComponent<Button>();
    // Looked up once, so the image has to be on the object by now.
    button->targetGraphic = object->GetComponent<Image>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

GameObject* MakeButton(World& world, GameObject* parent, std::string name, const Place& place,
                       std::string label, const ButtonStyle& style, std::function<void()> onClick) {
    GameObject* object = MakeElement(world, parent, name, place);
    // The pill is worked out from place.size, which is the real size only when both anchors are
    // the same point; a Place from Fill holds zero or less there.
    const float corner = style.radius < 0.0f ? Round(place.size) : style.radius;
    AddImage(object, {style.colour, corner});
    AddButton(object, std::move(onClick));
    MakeLabel(world, object, name + "Label", Fill({16.0f, 8.0f}), std::move(label),
              {.size = style.textSize,
               .colour = palette::kWhite,
               .bold = true,
               .outline = palette::kTextShade,
               .wrap = false});
    return object;
}

GameObject* MakeIconButton(World& world, GameObject* parent, std::string name, const Place& place,
                           const IconButtonStyle& style, std::function<void()> onClick) {
    GameObject* object = MakeElement(world, parent, std::move(name), place);
    AddImage(object, {style.colour, Round(place.size)});
    AddButton(object, std::move(onClick));
    const glm::vec2 iconSize{style.iconSize, style.iconSize};
    GameObject* icon = MakeElement(world, object, "Icon", Centred({0.0f, 0.0f}, iconSize));
    // Takes no taps, so that a tap on the picture reaches the button around it.
    Image* picture = AddImage(icon, {palette::kWhite, Round(iconSize), false});
    picture->preserveAspect = true;
    if (style.icon) {
        picture->sprite = style.icon;
    } else {
        picture->color = style.iconColour;
    }
    if (!style.caption.empty()) {
        // Hangs from the picture, not the button. The pivot is the caption's centre, so half its
        // height is added to the gap: 12 + 15 = 27 units below the picture's lower edge with the
        // default sizes.
        MakeLabel(world, icon, "Name",
                  At(anchor::kBottom, anchor::kCentre,
                     {0.0f, style.captionGap + style.captionSize.y * 0.5f}, style.captionSize),
                  style.caption, style.captionStyle);
    }
    return object;
}

Image* MakeBar(World& world, GameObject* parent, std::string name, const Place& place,
               const BarStyle& style) {
    // A bar shows; a tap on it goes to what lies behind.
    MakePanel(world, parent, name + "Track", place, {style.track, style.radius, false});
    Image* fill = AddImage(MakeElement(world, parent, std::move(name), place),
                           {style.fill, style.radius, false});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    return fill;
}

GameObject* MakeCard(World& world, GameObject* parent, std::string name, const Place& place,
                     std::string title, const CardStyle& style) {
    Place shadow = place;
    // y grows downwards, so the shadow shows 10 units below the card. It is the card's sibling,
    // not its child: moving or hiding the returned card does not take it along.
    shadow.position.y += 10.0f;
    MakePanel(world, parent, name + "Shadow", shadow,
              {palette::WithAlpha(palette::kBlack, 0.25f), style.radius + 2.0f, false});
    GameObject* card = MakePanel(world, parent, name, place, {style.colour, style.radius});
    GameObject* band = MakePanel(world, card, name + "Banner",
                                 At(anchor::kTop, {0.0f, 0.0f}, {place.size.x, style.bannerHeight}),
                                 {style.banner, style.radius});
    // Squares off the banner's lower corners where it meets the card.
    MakePanel(world, band, name + "BannerSeam",
              At(anchor::kBottom, {0.0f, 0.0f}, {place.size.x, style.radius}),
              {style.banner, 0.0f, false});
    MakeLabel(world, band, name + "Title", Fill({16.0f, 8.0f}), std::move(title),
              {.size = style.titleSize,
               .colour = palette::kWhite,
               .bold = true,
               .outline = palette::kTextShade});
    return card;
}

std::shared_ptr<Sprite> KitSprite(World& world, const char* path, glm::vec4 tint) {
    // A path that already loads is returned as it is and the tint passed with it is ignored.
    // Otherwise the sprite is registered and loaded again, so both ways hand out what the
    // resources hold.
    if (auto sprite = world.resources().LoadSprite(path)) return sprite;
    world.resources().RegisterSprite(path, Sprite{path, tint, {64.0f, 64.0f}});
    return world.resources().LoadSprite(path);
}

std::array<std::shared_ptr<Sprite>, 2> StarSprites(World& world) {
    return {KitSprite(world, "Sprites/HUD/StarEmpty", glm::vec4(0.62f, 0.62f, 0.70f, 0.45f)),
            KitSprite(world, "Sprites/HUD/StarFull", palette::kGold)};
}

}  // namespace calcora
