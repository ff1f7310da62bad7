/*
 * Builds small pieces of interface on a bare canvas and checks the resulting geometry, text
 * settings and clicks. Each test gets its own world and canvas from the fixture, makes elements
 * with the kit's functions, then reads back their components. Rectangles are compared in canvas
 * units, with y growing downwards.
 */
#include "scenes/ui_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {
namespace {

struct UiKitTest : ::testing::Test {
    World world{QuietWorldOptions()};
    // Must stay declared below the world, since members are initialised in order and this one is
    // built from it.
    GameObject* canvas = MakeCanvas(world, "Canvas", 0);

    // The result is in canvas space, not relative to the parent: a banner inside a card is
    // expected at the card's own x of 260.
    static Rect RectOf(const GameObject* object) {
        return object->GetComponent<RectTransform>()->rect();
    }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The placements say in words where an element goes; on the 1280 × 720 canvas that must be
// the rectangle a screen designer would draw.
TEST_F(UiKitTest, PlacementsPutElementsWhereTheirNamesSay) {
    using namespace anchor;
    struct Case {
        const char* name;
        Place place;
        Rect expected;
    };
    // An offset moves the pinned point, so negative values lead inwards from the right and bottom
    // edges: 1280 - 28 - 220 = 1032 and 720 - 28 - 220 = 472. Centred forms also take off half the
    // size: 54 - 76 / 2 = 16 for the top edge. Fill takes the total shrink, so 16 leaves 8 on each
    // side.
    const Case cases[] = {
        {"corner pinned to the top left", At(kTopLeft, {16, 16}, {260, 76}), {16, 16, 260, 76}},
        {"corner pinned to the bottom right",
         At(kBottomRight, {-28, -28}, {220, 220}),
         {1032, 472, 220, 220}},
        {"centred below the top edge", At(kTop, kCentre, {0, 54}, {700, 76}), {290, 16, 700, 76}},
        {"centred on the bottom-left corner",
         Around(kBottomLeft, {118, -168}, {176, 176}),
         {30, 464, 176, 176}},
        {"centred, shifted up", Centred({0, -40}, {700, 220}), {290, 210, 700, 220}},
        {"filling, shrunk by half on each side", Fill({16, 8}), {8, 4, 1264, 712}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(RectOf(MakeElement(world, canvas, c.name, c.place)), c.expected);
    }
}

// Large type may not shrink below 30 units, smaller type to half its size; a style may set
// its own floor.
TEST_F(UiKitTest, TextShrinksNoFurtherThanItsStyleAllows) {
    struct Case {
        TextStyle style;
        int minSize;
    };
    // Size 30 itself counts as large: its floor stays 30 instead of halving to 15.
    const Case cases[] = {
        {{.size = type::kCaption}, 9},
        {{.size = type::kTitle}, 30},
        {{.size = 30}, 30},
        {{.size = type::kBody, .minSize = 15}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style.size);
        Text* text = MakeLabel(world, canvas, "Label", Fill(), "x", c.style);
        EXPECT_EQ(text->minSize, c.minSize);
        EXPECT_TRUE(text->bestFit);
    }
}

TEST_F(UiKitTest, AButtonIsAPillWithOneLineOfWhiteTypeThatClicks) {
    int clicks = 0;
    GameObject* object =
        MakeButton(world, canvas, "Go", At(anchor::kTopLeft, {100, 100}, {200, 80}), "GO ON",
                   {palette::kGreen, type::kLabel}, [&] { ++clicks; });
    const Image* face = object->GetComponent<Image>();
    // Half the height of 80, which makes the ends full semicircles.
    EXPECT_FLOAT_EQ(face->cornerRadius, 40.0f);
    EXPECT_EQ(object->GetComponent<Button>()->targetGraphic, face);
    const GameObject* label = object->Find("GoLabel");
    ASSERT_NE(label, nullptr);
    const Text* text = label->GetComponent<Text>();
    EXPECT_EQ(text->text, "GO ON");
    EXPECT_FALSE(text->wrap);
    EXPECT_EQ(text->color, palette::kWhite);

    // The button's centre: 100 + 200 / 2 across, 100 + 80 / 2 down. The count is read after one
    // tick.
    world.input().Tap({200, 140});
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

// The shadow is drawn first, under the card and a little lower; the banner's title sits on it.
TEST_F(UiKitTest, ACardLiesOnItsShadowWithTheTitleOnItsBanner) {
    GameObject* card =
        MakeCard(world, canvas, "Card", Centred({0, 0}, {760, 600}), "WELL DONE", {});
    const GameObject* shadow = canvas->Find("CardShadow");
    ASSERT_NE(shadow, nullptr);
    // Siblings are drawn in child order, so the shadow has to come before the card to lie under
    // it.
    EXPECT_EQ(canvas->children()[0], shadow);
    EXPECT_EQ(canvas->children()[1], card);
    EXPECT_FALSE(shadow->GetComponent<Image>()->raycastTarget);
    // The card's top is 360 - 600 / 2 = 60, so the shadow sits 10 lower.
    ExpectRect(RectOf(shadow), {260, 70, 760, 600});
    const GameObject* title = card->Find("CardBanner/CardTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "WELL DONE");
    ExpectRect(RectOf(card->Find("CardBanner")), {260, 60, 760, 100});
}

}  // namespace
}  // namespace calcora
