#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/palette.h"

namespace calcora {

class Button;
class GameObject;
class World;

// The builders every screen is made with. One argument order throughout:
// (world, parent, name, place, [text,] style[, onClick]). Make* creates a child object and
// returns what its caller works with next: the object for panels, cards and buttons (they take
// children or are switched on and off), the Text for labels, the fill for bars. Add* puts the
// same look on an object that already has its place.

// Type sizes, in canvas units (the HUD's canvas is 1280 × 720).
namespace type {
constexpr int kSmallest = 10;  // the engine's floor for a text that shrinks to fit
constexpr int kHint = 15;
constexpr int kCaption = 18;
constexpr int kSmall = 20;
constexpr int kBody = 26;
constexpr int kLabel = 30;  // button labels, dialogue
constexpr int kNumber = 36;
constexpr int kTitle = 44;
constexpr int kHeading = 52;
constexpr int kDisplay = 72;
}  // namespace type

// Corner radii, in canvas units. A pill (the ends fully round) is Round(size).
namespace radius {
constexpr float kBar = 6.0f;
constexpr float kSlot = 14.0f;
constexpr float kPill = 22.0f;
constexpr float kChip = 26.0f;
constexpr float kSheet = 28.0f;
constexpr float kDialog = 32.0f;
constexpr float kCard = 36.0f;
}  // namespace radius
float Round(glm::vec2 size);

// Points of a parent rectangle, as RectTransform anchors and pivots take them (y grows down).
namespace anchor {
constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 0.0f};
constexpr glm::vec2 kTopRight{1.0f, 0.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};
constexpr glm::vec2 kBottomLeft{0.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 1.0f};
constexpr glm::vec2 kBottomRight{1.0f, 1.0f};
}  // namespace anchor

// Where an element sits in its parent: the fields of RectTransform, as it takes them.
using Place = RectPlacement;
// A fixed-size element whose own `anchor` point sits `position` from its parent's (the top-left
// corner from the top-left corner, and so on).
Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// The same with a pivot apart from the anchor (e.g. centred on a point of the top edge).
Place At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// Centred on `point` of its parent, `position` from it.
Place Around(glm::vec2 point, glm::vec2 position, glm::vec2 size);
Place Centred(glm::vec2 position, glm::vec2 size);
// Fills the parent, `shrink` smaller (half of it in from each side).
Place Fill(glm::vec2 shrink = glm::vec2(0.0f));

struct PanelStyle {
    glm::vec4 colour = palette::kCream;
    float radius = 0.0f;
    bool takesTaps = true;  // a panel takes the taps meant for what lies behind it
};

struct TextStyle {
    int size = type::kBody;
    glm::vec4 colour = palette::kInk;
    bool bold = false;
    TextAnchor align = TextAnchor::MiddleCenter;
    glm::vec4 outline = palette::kClear;
    // How far the text may shrink to fit; 0 is half its size, never below 30 for large type.
    int minSize = 0;
    bool wrap = true;
    bool fit = true;
};

struct ButtonStyle {
    glm::vec4 colour = palette::kBlue;
    int textSize = type::kLabel;
    float radius = -1.0f;  // below zero: a pill
};

// A round button with a picture in it and an optional caption under the picture.
struct IconButtonStyle {
    glm::vec4 colour = palette::kWhite;
    std::shared_ptr<Sprite> icon;
    glm::vec4 iconColour = palette::kInk;  // shows where there is no picture
    float iconSize = 64.0f;
    std::string caption;
    TextStyle captionStyle;
    glm::vec2 captionSize{136.0f, 30.0f};
    float captionGap = 12.0f;  // from the picture's lower edge
};

struct BarStyle {
    glm::vec4 track = palette::kBarTrack;
    glm::vec4 fill = palette::kBarFill;
    float radius = radius::kBar;
};

// A card lifted off what is behind it by a soft shadow, with a coloured banner and its title
// across the top.
struct CardStyle {
    glm::vec4 colour = palette::kCream;
    float radius = radius::kCard;
    glm::vec4 banner = palette::kGreen;
    float bannerHeight = 100.0f;
    int titleSize = type::kHeading;
};

RectTransform* AddPlace(GameObject* object, const Place& place);
Image* AddImage(GameObject* object, const PanelStyle& style);
Text* AddText(GameObject* object, std::string text, const TextStyle& style);
// Makes the object's image tappable; an empty `onClick` leaves the clicks to a component.
Button* AddButton(GameObject* object, std::function<void()> onClick);

GameObject* MakeElement(World& world, GameObject* parent, std::string name, const Place& place);
// A root with a Canvas that fills the screen.
GameObject* MakeCanvas(World& world, std::string name, int sortingOrder);
GameObject* MakePanel(World& world, GameObject* parent, std::string name, const Place& place,
                      const PanelStyle& style);
Text* MakeLabel(World& world, GameObject* parent, std::string name, const Place& place,
                std::string text, const TextStyle& style);
// The label is the child name + "Label": white, bold, on one line.
GameObject* MakeButton(World& world, GameObject* parent, std::string name, const Place& place,
                       std::string label, const ButtonStyle& style, std::function<void()> onClick);
// Child 0 is "Icon", the caption its child "Name". The button's own image is the ring round the
// picture.
GameObject* MakeIconButton(World& world, GameObject* parent, std::string name, const Place& place,
                           const IconButtonStyle& style, std::function<void()> onClick);
// A track named name + "Track" and over it the fill `name`, horizontal, in the same place.
Image* MakeBar(World& world, GameObject* parent, std::string name, const Place& place,
               const BarStyle& style);
// Makes name + "Shadow", then the card `name` with its name + "Banner" (squared off below by
// name + "BannerSeam") and the banner's name + "Title".
GameObject* MakeCard(World& world, GameObject* parent, std::string name, const Place& place,
                     std::string title, const CardStyle& style);

// A sprite by its resource path, registered with its tint the first time a screen asks for it.
std::shared_ptr<Sprite> KitSprite(World& world, const char* path, glm::vec4 tint);
// The rating star every screen that rates a stage shows: entry 0 empty, entry 1 earned.
std::array<std::shared_ptr<Sprite>, 2> StarSprites(World& world);

}  // namespace calcora
