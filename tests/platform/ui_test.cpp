/*
 * Checks the UI layer from layout to input by building small scenes in headless worlds and
 * comparing rectangles, picks, draw items and events with worked values. The free helpers build
 * canvas, element, image and control on top of one another, and the UiTest fixture forwards to
 * them with its own world. Input is set first and a tick then lets the components react, so a test
 * sets the pointer, runs a frame and only then reads state. Tables of cases run in one loop; where
 * a case alters the scene or holds the pointer down, each row gets a world of its own. Screen
 * coordinates start at the top left with y growing downwards, and 1280x720 gives a scale of 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_pick.h"
#include "platform/ui/ui_space.h"
#include "platform/ui/virtual_stick.h"
#include "platform/world.h"

namespace calcora {
namespace {

using Layout = RectPlacement;

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected) {
    // Compared within a tolerance because anchors and scales go through float arithmetic. A
    // difference of exactly 0.01 already fails, and so does a NaN in any component, since every
    // comparison with NaN is false.
    const float tolerance = 0.01f;
    if (std::abs(actual.x - expected.x) < tolerance &&
        std::abs(actual.y - expected.y) < tolerance &&
        std::abs(actual.width - expected.width) < tolerance &&
        std::abs(actual.height - expected.height) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    // Both rectangles go into the message because callers wrap this in EXPECT_TRUE, which by
    // itself would report just a false value.
    return ::testing::AssertionFailure()
           << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
           << actual.height << "}, want {" << expected.x << ", " << expected.y << ", "
           << expected.width << ", " << expected.height << "}";
}

// Shared by the fixture's world and by the local worlds that table tests create, so all of them
// start from the same options.
WorldOptions Headless() {
    WorldOptions options;
    options.logToStderr = false;
    options.captureLog = true;
    return options;
}

// The canvas is created without a parent, and its RectTransform lets tests ask for the canvas's
// own rectangle like that of any element. The world holds the returned object; the tests never
// delete it.
GameObject* MakeCanvas(World& world, const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>();
    return o;
}

// A layout lists the lower anchor, upper anchor, pivot, anchored position and size delta, in that
// order. No graphic is added, so an element made this way takes part in layout but offers nothing
// to draw or to press until the caller adds one.
GameObject* MakeElement(World& world, const std::string& name, GameObject* parent,
                        const Layout& layout) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Apply(layout);
    return o;
}

// An image placed by its top-left corner and size in canvas units.
GameObject* MakeBox(World& world, const std::string& name, GameObject* parent, Rect r) {
    // With both anchors and the pivot at 0, the position is the offset from the parent's top-left
    // corner, not from the canvas's. A box at {10, 20} inside a panel at {100, 100} therefore
    // lands at (110, 120).
    GameObject* o =
        MakeElement(world, name, parent, {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}});
    // The graphic is what makes the box visible to hit testing and the draw list. Disabling it
    // lets a press through to whatever lies below.
    o->AddComponent<Image>();
    return o;
}

// The control is added after the Image, so it has a surface a press can hit. What comes back is
// the component; its object is reached through gameObject().
template <class T>
T* MakeControl(World& world, const std::string& name, GameObject* parent, Rect r) {
    return MakeBox(world, name, parent, r)->AddComponent<T>();
}

// A screen of 1280x720 with canvases made for that size, so one canvas unit is one pixel unless
// a test changes the screen.
class UiTest : public ::testing::Test {
  protected:
    // GoogleTest constructs a new fixture object for each test, so no canvas, input state or
    // screen size carries over from one test to the next.
    World world{Headless()};

    // Inside a fixture, these members hide the free functions of the same name. That is why the
    // bodies qualify the call with calcora::, and why a test with a World of its own must do the
    // same.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        return calcora::MakeCanvas(world, name, sortingOrder);
    }
    GameObject* MakeElement(const std::string& name, GameObject* parent, const Layout& layout) {
        return calcora::MakeElement(world, name, parent, layout);
    }
    GameObject* MakeBox(const std::string& name, GameObject* parent, Rect r) {
        return calcora::MakeBox(world, name, parent, r);
    }
    template <class T>
    T* MakeControl(const std::string& name, GameObject* parent, Rect r) {
        return calcora::MakeControl<T>(world, name, parent, r);
    }

    // Advances the world by one step of a sixtieth of a second. Pointer, key and text input set
    // beforehand reaches the components during this step.
    void Frame() { world.Tick(1.0f / 60.0f); }
    // Press and release both fall in a single frame, and that is enough for a complete click.
    // Tests that need to look at the state in between use PressPointer and ReleasePointer with a
    // Frame after each.
    void TapAt(glm::vec2 p) {
        world.input().Tap(p);
        Frame();
    }
    // A miss becomes a plain string, so expectations can compare names without a null check.
    std::string PickedName(glm::vec2 p) {
        GameObject* o = PickUIElement(world, p);
        return o ? o->name() : "(none)";
    }
};

// ---- layout ----------------------------------------------------------------------------------

using UiLayoutTest = UiTest;

// The size is the anchor span times the parent's size plus the size delta. The pivot point sits at
// the matching fraction of the anchor span, moved by the anchored position.
TEST_F(UiLayoutTest, PlacesElementsInTheCanvasByAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Layout layout;
        Rect expected;
    };
    // In the bottom-right row the anchor is (1280, 720), and the offset of -10 puts the lower
    // right corner at (1270, 710), so the box starts at (1170, 660). In the inset row the width is
    // 1280 - 40 = 1240, and the centred pivot splits the missing 40 into 20 on each side.
    const Case cases[] = {
        {"fixed, centred",
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {590, 335, 100, 50}},
        {"fixed, top-left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        {"fixed, bottom-right inset",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {1170, 660, 100, 50}},
        {"pivot at the lower-left corner",
         {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}},
         {640, 310, 100, 50}},
        {"stretched over the canvas",
         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
         {0, 0, 1280, 720}},
        {"stretched with an inset",
         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}},
         {20, 10, 1240, 700}},
        {"top bar stretched across", {{0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 80}}, {0, 5, 1280, 80}},
        {"stretched, shifted by the position",
         {{0, 0}, {.5f, 1}, {.5f, .5f}, {30, 0}, {0, 0}},
         {30, 0, 640, 720}},
    };
    GameObject* canvas = MakeCanvas();
    // The elements pile up as siblings under one canvas. That does no harm, because an element's
    // rectangle comes from its parent and not from its siblings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = MakeElement(c.name, canvas, c.layout)->GetComponent<RectTransform>();
        // The canvas rectangle and the screen rectangle agree here because the canvas scale is 1
        // and no object is scaled.
        EXPECT_TRUE(RectNear(rt->rect(), c.expected));
        EXPECT_TRUE(RectNear(rt->ScreenRect(), c.expected));
    }
}

TEST_F(UiLayoutTest, NestedElementsLayOutInTheirParentRectangle) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas, {100, 100, 400, 200});
    // A plain grouping object without a rectangle passes its parent's rectangle through.
    GameObject* group = world.CreateObject("Group", panel);
    // Since Group has no rectangle, the inset is taken from Panel: 400 x 200 less 20 each way
    // gives 380 x 180, starting at (110, 110). Its lower right corner is (490, 290), so the 30 x
    // 40 corner element begins at (460, 250).
    GameObject* inset =
        MakeElement("Inset", group, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});
    GameObject* corner = MakeElement("Corner", inset, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 40}});

    EXPECT_TRUE(RectNear(inset->GetComponent<RectTransform>()->rect(), {110, 110, 380, 180}));
    EXPECT_TRUE(RectNear(corner->GetComponent<RectTransform>()->rect(), {460, 250, 30, 40}));
    // The canvas itself covers the screen.
    EXPECT_TRUE(RectNear(canvas->GetComponent<RectTransform>()->ScreenRect(), {0, 0, 1280, 720}));
}

TEST_F(UiLayoutTest, CanvasScalesToTheScreenHeight) {
    world.screen().width = 2560;
    world.screen().height = 1080;
    GameObject* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<Canvas>();
    // The short side decides: 1080 / 720 = 1.5. The width of 2560 pixels then holds about 1706.7
    // canvas units.
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // A wider screen gives a wider canvas; the height stays the reference height.
    EXPECT_NEAR(canvas->size().x, 2560.0f / 1.5f, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 720.0f, 1e-3f);

    auto* topLeft =
        MakeElement("TopLeft", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}})
            ->GetComponent<RectTransform>();
    // rect() stays in canvas units, while ScreenRect() is in pixels and multiplies position and
    // size alike by 1.5.
    EXPECT_TRUE(RectNear(topLeft->rect(), {10, 20, 100, 50}));
    EXPECT_TRUE(RectNear(topLeft->ScreenRect(), {15, 30, 150, 75}));

    auto* right = MakeElement("Right", canvasObject, {{1, 0}, {1, 0}, {1, 0}, {-10, 0}, {100, 50}})
                      ->GetComponent<RectTransform>();
    // The anchored offset is scaled together with the size: 10 units from the right edge become 15
    // pixels, and 100 units of width become 150.
    EXPECT_TRUE(RectNear(right->ScreenRect(), {2560 - 15 - 150, 0, 150, 75}));
}

// By the short side, but never narrower than a 4:3 layout (or the width a canvas asks for).
TEST_F(UiLayoutTest, CanvasScalesByTheShortSideAndKeepsItsNarrowestWidth) {
    // The scale is the smaller of short side / 720 and width / narrowest width, where a
    // minimumWidth of 0 means 960, the 4:3 width for a height of 720. For 720x1280 these are 1 and
    // 0.75, so 0.75 wins and the canvas grows taller. For 1920x1080 with 1240 they are 1.5 and
    // about 1.548, so the minimum has no effect.
    const struct {
        Screen screen;
        float minimumWidth;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{800, 600}, 0.0f, 600.0f / 720.0f, {960, 720}},
        {{1920, 1080}, 0.0f, 1.5f, {1280, 720}},
        {{720, 1280}, 0.0f, 0.75f, {960, 1280 / 0.75f}},
        {{1080, 1080}, 0.0f, 1080.0f / 960.0f, {960, 960}},
        {{800, 600}, 1240.0f, 800.0f / 1240.0f, {1240, 930}},
        {{1920, 1080}, 1240.0f, 1.5f, {1280, 720}},
    };
    GameObject* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height) +
                     ", at least " + std::to_string(c.minimumWidth));
        // One canvas serves all rows, so each row also shows that scale and size follow the
        // current screen and minimum, not those of the row before.
        world.screen() = c.screen;
        canvas->minimumWidth = c.minimumWidth;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f);
    }
}

TEST_F(UiLayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* centred =
        MakeElement("Centred", canvas, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}});
    // The pivot is at the screen centre (640, 360), so doubling 100 x 50 extends the box evenly to
    // 200 x 100 from (540, 310).
    centred->transform().SetLocalScale({2, 2, 1});
    auto* rt = centred->GetComponent<RectTransform>();
    EXPECT_TRUE(RectNear(rt->rect(), {590, 335, 100, 50}));  // layout ignores scale
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {540, 310, 200, 100}));

    // A box has its pivot in the top-left corner, so that corner stays put while the size halves.
    GameObject* fromCorner = MakeBox("FromCorner", canvas, {10, 20, 100, 50});
    fromCorner->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(
        RectNear(fromCorner->GetComponent<RectTransform>()->ScreenRect(), {10, 20, 50, 25}));

    // A parent scaled about the screen centre moves and scales its children.
    GameObject* zoom = MakeElement("Zoom", canvas, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    zoom->transform().SetLocalScale({2, 2, 1});
    // The parent's scale of 2 acts about (640, 360): x becomes 640 + (10 - 640) * 2 = -620 and y
    // becomes 360 + (20 - 360) * 2 = -320. Rectangles may thus leave the screen; they are not
    // clipped.
    GameObject* child = MakeBox("Child", zoom, {10, 20, 100, 50});
    EXPECT_TRUE(
        RectNear(child->GetComponent<RectTransform>()->ScreenRect(), {-620, -320, 200, 100}));
    // ...and a child's own scale composes with it.
    GameObject* shrunk =
        MakeElement("Shrunk", zoom, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}});
    // 0.5 within the parent's 2 makes 1, and both pivots lie at the centre, so the element returns
    // to its unscaled place.
    shrunk->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(RectNear(shrunk->GetComponent<RectTransform>()->ScreenRect(), {590, 335, 100, 50}));

    // Scale 0 (a panel scaled away) covers nothing a press could hit.
    zoom->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(child->GetComponent<RectTransform>()->ScreenRect().Contains({100, 100}));
}

// A screen rectangle is kept between frames: every change it depends on, made after it was
// asked, shows in the next answer, which is then what a fresh walk from the canvas gives.
TEST_F(UiLayoutTest, AScreenRectAskedAgainFollowsEveryChangeItDependsOn) {
    // Gathers everything a change may touch, because the table's lambdas can reach the scene only
    // through their argument.
    struct Tree {
        World& world;
        GameObject* canvas;
        GameObject* panel;
        GameObject* element;
        RectTransform& rect() const { return *element->GetComponent<RectTransform>(); }
    };
    struct Case {
        const char* change;
        // A plain function pointer accepts just lambdas that capture nothing, so a new row must
        // take what it needs from the Tree.
        void (*apply)(Tree&);
    };
    const Case cases[] = {
        {"element's position", [](Tree& t) { t.rect().anchoredPosition.x += 7; }},
        {"element's size", [](Tree& t) { t.rect().sizeDelta.y = 33; }},
        {"element's pivot",
         [](Tree& t) {
             t.rect().pivot = {1, 1};
         }},
        {"element's anchors",
         [](Tree& t) {
             t.rect().anchorMax = {1, 0.5f};
         }},
        {"element's scale",
         [](Tree& t) {
             // Only x is replaced; y and z are read back, so the row tests a change along a single
             // axis.
             Transform& e = t.element->transform();
             e.SetLocalScale({1.5f, e.localScale().y, e.localScale().z});
         }},
        {"element's turn out of the screen",
         [](Tree& t) {
             t.element->transform().SetLocalEulerAngles({0, 60, 0});
         }},
        {"panel's size", [](Tree& t) { t.panel->GetComponent<RectTransform>()->sizeDelta.x = 90; }},
        {"panel's position",
         [](Tree& t) {
             t.panel->GetComponent<RectTransform>()->anchoredPosition = {-4, 9};
         }},
        {"panel's scale",
         [](Tree& t) {
             t.panel->transform().SetLocalScale({0.5f, 2, 1});
         }},
        {"canvas's reference",
         [](Tree& t) {
             t.canvas->GetComponent<Canvas>()->referenceResolution = {1920, 1080};
         }},
        {"canvas's narrowest width",
         [](Tree& t) { t.canvas->GetComponent<Canvas>()->minimumWidth = 2000; }},
        {"screen's size",
         [](Tree& t) {
             t.world.screen() = {1000, 800};
         }},
        {"element moved to the canvas", [](Tree& t) { t.element->SetParent(t.canvas, false); }},
        {"a canvas on the panel", [](Tree& t) { t.panel->AddComponent<Canvas>(); }},
        {"panel's placement destroyed",
         [](Tree& t) { t.world.Destroy(t.panel->GetComponent<RectTransform>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A world per row keeps the changes apart. With a shared one, an earlier row's change
        // would also be part of the next row's starting point.
        World local{Headless()};
        GameObject* canvas = calcora::MakeCanvas(local);
        // Proportional anchors, an offset, a size delta and an uneven scale are all in play, so
        // the panel's rectangle depends on its parent in both position and size. Unscaled it is
        // 0.6 * 1280 - 40 = 728 wide and 0.8 * 720 = 576 high.
        GameObject* panel = calcora::MakeElement(
            local, "Panel", canvas, {{0.2f, 0.1f}, {0.8f, 0.9f}, {0.5f, 0.5f}, {30, 20}, {-40, 0}});
        panel->transform().SetLocalScale({1.25f, 0.75f, 1});
        GameObject* element = calcora::MakeBox(local, "Element", panel, {12, 16, 120, 48});
        Tree tree{local, canvas, panel, element};
        // This first question has to come before the change. It leaves a rectangle behind that
        // could go stale; without it, the later answer would be computed for the first time and
        // prove nothing.
        const Rect before = tree.rect().ScreenRect();
        c.apply(tree);
        const Rect after = tree.rect().ScreenRect();
        // Asked after the change and by another route, this serves as the expected value, so the
        // table needs no hand-worked rectangles.
        const Rect fresh = SpaceOf(*element).ScreenRect();
        // Exact equality is intended here, unlike RectNear elsewhere: the kept answer must be the
        // very value that a new computation gives.
        EXPECT_EQ(after.x, fresh.x);
        EXPECT_EQ(after.y, fresh.y);
        EXPECT_EQ(after.width, fresh.width);
        EXPECT_EQ(after.height, fresh.height);
        EXPECT_FALSE(after.x == before.x && after.y == before.y && after.width == before.width &&
                     after.height == before.height)
            << "the change does not move the element: the case shows nothing";
    }
}

// ---- hit testing -----------------------------------------------------------------------------

using UiPickTest = UiTest;

TEST_F(UiPickTest, HigherSortingOrderWinsAndEqualOrdersGoToTheLaterCanvas) {
    // The canvas with the higher order is made first, so creation order alone would pick the wrong
    // one at (50, 50). At (300, 300) only the lower canvas has a box.
    GameObject* high = MakeCanvas("High", 10);
    GameObject* low = MakeCanvas("Low", 0);
    MakeBox("OnHigh", high, {0, 0, 200, 200});
    MakeBox("OnLow", low, {0, 0, 400, 400});
    EXPECT_EQ(PickedName({50, 50}), "OnHigh");
    EXPECT_EQ(PickedName({300, 300}), "OnLow");

    GameObject* highLater = MakeCanvas("HighLater", 10);
    MakeBox("OnHighLater", highLater, {0, 0, 100, 100});
    EXPECT_EQ(PickedName({50, 50}), "OnHighLater");

    // Changing the order of an existing canvas, or disabling it, shows in the next pick without a
    // Frame in between.
    high->GetComponent<Canvas>()->sortingOrder = 20;
    EXPECT_EQ(PickedName({50, 50}), "OnHigh");
    high->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(PickedName({50, 50}), "OnHighLater");
}

TEST_F(UiPickTest, DestroyedCanvasesDropOutOfTheOrder) {
    std::vector<GameObject*> canvases;
    for (int i = 0; i < 4; ++i) {
        canvases.push_back(MakeCanvas("Canvas" + std::to_string(i)));
        MakeBox("Box" + std::to_string(i), canvases.back(), {0, 0, 100, 100});
    }
    // Each name is followed by a space, which is why the expected strings end in one and an empty
    // order gives an empty string.
    auto order = [&] {
        std::string names;
        for (Canvas* c : Canvas::InDrawOrder(world)) names += c->name() + " ";
        return names;
    };
    ASSERT_EQ(order(), "Canvas0 Canvas1 Canvas2 Canvas3 ");
    // Removal is tried at the end, in the middle and at the front of the order, since each
    // position is a separate case for whatever keeps the canvases in sequence. The second call
    // destroys just the Canvas component and leaves its object and box in the scene.
    world.Destroy(canvases[3]);  // the newest
    world.Destroy(canvases[1]->GetComponent<Canvas>());
    // Destruction is followed by a Frame before the order is read, while the deactivation further
    // down is read straight away.
    Frame();
    EXPECT_EQ(order(), "Canvas0 Canvas2 ");
    EXPECT_EQ(PickedName({50, 50}), "Box2");
    world.Destroy(canvases[0]);  // the oldest
    Frame();
    EXPECT_EQ(order(), "Canvas2 ");
    canvases[2]->SetActive(false);
    EXPECT_EQ(order(), "");
    EXPECT_EQ(PickedName({50, 50}), "(none)");
}

TEST_F(UiPickTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas, {0, 0, 400, 400});
    GameObject* first = MakeBox("First", panel, {10, 10, 100, 100});
    MakeBox("Second", panel, {50, 50, 100, 100});
    MakeBox("Later", canvas, {300, 300, 200, 200});

    // The point lies in Panel, First and Second. Children cover their parent and later siblings
    // cover earlier ones, so the deepest, last one wins.
    EXPECT_EQ(PickedName({60, 60}), "Second");
    EXPECT_EQ(PickedName({20, 20}), "First");
    EXPECT_EQ(PickedName({250, 250}), "Panel");
    EXPECT_EQ(PickedName({350, 350}), "Later");  // a later sibling of the panel covers its child
    EXPECT_EQ(PickedName({900, 600}), "(none)");

    // Moving First behind Second in sibling order brings it to the front where the two overlap.
    first->SetAsLastSibling();
    EXPECT_EQ(PickedName({60, 60}), "First");
}

TEST_F(UiPickTest, ElementsThatTakeNoHitsLetThePressThrough) {
    struct Case {
        const char* name;
        // The change receives the top box and reaches the holder through its parent, so a row can
        // alter either without capturing anything.
        void (*change)(GameObject& top);
        const char* picked;
    };
    const Case cases[] = {
        {"raycastTarget off",
         [](GameObject& top) { top.GetComponent<Image>()->raycastTarget = false; }, "Below"},
        {"graphic disabled", [](GameObject& top) { top.GetComponent<Image>()->SetEnabled(false); },
         "Below"},
        {"object inactive", [](GameObject& top) { top.SetActive(false); }, "Below"},
        {"parent inactive", [](GameObject& top) { top.parent()->SetActive(false); }, "Below"},
        {"group not blocking raycasts",
         [](GameObject& top) { top.parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Below"},
        {"disabled group",
         [](GameObject& top) {
             // The group would let presses through, but a disabled group has no say, so the box is
             // hit as if there were none.
             auto* group = top.parent()->AddComponent<CanvasGroup>();
             group->blocksRaycasts = false;
             group->SetEnabled(false);
         },
         "Top"},
        {"transparent group still takes hits",
         [](GameObject& top) { top.parent()->AddComponent<CanvasGroup>()->alpha = 0.0f; }, "Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local{Headless()};
        GameObject* canvas = calcora::MakeCanvas(local);
        calcora::MakeBox(local, "Below", canvas, {0, 0, 100, 100});
        // The holder sits between the canvas and Top alone. A group or a deactivation applied to
        // it therefore leaves Below, a direct child of the canvas, able to take the press.
        GameObject* holder = local.CreateObject("Holder", canvas);
        GameObject* top = calcora::MakeBox(local, "Top", holder, {0, 0, 100, 100});
        c.change(*top);
        GameObject* picked = PickUIElement(local, {50, 50});
        // Stops the test here on a miss, because the next line dereferences the pointer.
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->name(), c.picked);
    }
}

TEST_F(UiPickTest, TextTakesNoHitsUnlessAsked) {
    GameObject* canvas = MakeCanvas();
    // Made with MakeElement and not MakeBox: the Image of a box would take the press itself and
    // hide what the text does.
    GameObject* label = MakeElement("Label", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto* text = label->AddComponent<Text>();
    EXPECT_EQ(PickUIElement(world, {50, 50}), nullptr);
    text->raycastTarget = true;
    EXPECT_EQ(PickUIElement(world, {50, 50}), label);
}

TEST_F(UiPickTest, ARoundedImageTakesPressesOnItsFaceNotInItsCorners) {
    GameObject* canvas = MakeCanvas();
    MakeBox("Behind", canvas, {0, 0, 400, 400});
    GameObject* round = MakeBox("Round", canvas, {100, 100, 200, 200});
    // A radius of half the side turns the 200 x 200 box into a circle around (200, 200). The point
    // (115, 115) is 85 * sqrt(2), about 120, from the centre and so outside; (135, 135) is about
    // 92 away and inside.
    round->GetComponent<Image>()->cornerRadius = 100.0f;
    EXPECT_EQ(PickedName({200, 200}), "Round");
    EXPECT_EQ(PickedName({110, 200}), "Round");   // the middle of an edge is on the circle
    EXPECT_EQ(PickedName({115, 115}), "Behind");  // the square's corner is not
    EXPECT_EQ(PickedName({135, 135}), "Round");   // inside the circle on the diagonal
    // A radius larger than the element rounds it no further.
    round->GetComponent<Image>()->cornerRadius = 500.0f;
    EXPECT_EQ(PickedName({115, 115}), "Behind");
    // A panel with small corners leaves out only their tips.
    round->GetComponent<Image>()->cornerRadius = 20.0f;
    // With a radius of 20, the corner's arc is centred on (120, 120). (102, 102) is about 25.5
    // from it and falls outside, while (115, 115) is about 7 away and counts as the face.
    EXPECT_EQ(PickedName({102, 102}), "Behind");
    EXPECT_EQ(PickedName({115, 115}), "Round");
}

// ---- draw list -------------------------------------------------------------------------------

using UiDrawListTest = UiTest;

TEST_F(UiDrawListTest, ListsGraphicsBottomFirstWithScreenRectsAndAlpha) {
    world.screen().width = 2560;
    world.screen().height = 1440;  // scale 2
    // Made before Bottom but given the higher order, so the expected list can come only from
    // sortingOrder, not from creation.
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeBox("TopBox", top, {0, 0, 10, 10});
    GameObject* panel = MakeBox("Panel", bottom, {100, 100, 300, 300});
    // The group's alpha reaches its own object and the children below it. For Child, 0.5 from the
    // group times 0.5 from its colour makes the expected 0.25.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* child = MakeBox("Child", panel, {10, 20, 50, 60});  // at (110, 120) on the canvas
    child->GetComponent<Image>()->color.a = 0.5f;
    // A fully transparent graphic is left out of the list. This differs from hit testing, where a
    // group with alpha 0 still takes presses.
    GameObject* hidden = MakeBox("Hidden", panel, {0, 0, 10, 10});
    hidden->GetComponent<Image>()->color.a = 0.0f;
    MakeBox("After", bottom, {0, 0, 10, 10});

    const std::vector<UiDrawItem> items = BuildUiDrawList(world);
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) names.push_back(item.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Child", "After", "TopBox"}));
    ASSERT_EQ(items.size(), 4u);
    // The canvas position (110, 120) and the size 50 x 60 are doubled into pixels, and the item
    // carries that scale along as well.
    EXPECT_TRUE(RectNear(items[1].screenRect, {220, 240, 100, 120}));
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].scale.x, 2.0f);
    EXPECT_FLOAT_EQ(child->GetComponent<Image>()->EffectiveAlpha(), 0.25f);
}

TEST_F(UiDrawListTest, AnOpenDropdownListIsDrawnLast) {
    // The dropdown lives on the lower canvas, so by sorting order alone its list would come before
    // the box on Front.
    GameObject* front = MakeCanvas("Front", 9);
    GameObject* back = MakeCanvas("Back", 0);
    auto* dropdown = MakeControl<Dropdown>("Dropdown", back, {100, 100, 200, 40});
    dropdown->options = {"A", "B"};
    MakeBox("Front", front, {0, 0, 10, 10});
    TapAt({150, 120});
    ASSERT_TRUE(dropdown->expanded());

    const std::vector<UiDrawItem> items = BuildUiDrawList(world);
    // The three items are the dropdown's own image, the box on Front and the open list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back().kind, UiDrawItem::Kind::DropdownList);
    EXPECT_EQ(items.back().dropdown, dropdown);
    // The list starts at the control's lower edge, 100 + 40 = 140, and each row has the control's
    // size. Two options make it 80 high, and row 1 begins at 180.
    EXPECT_TRUE(RectNear(items.back().screenRect, {100, 140, 200, 80}));
    EXPECT_TRUE(RectNear(dropdown->OptionScreenRect(1), {100, 180, 200, 40}));
}

// ---- controls --------------------------------------------------------------------------------

using UiButtonTest = UiTest;

TEST_F(UiButtonTest, ClicksOnlyOnPressAndReleaseOverAnInteractableButton) {
    // The press is the same in all rows, at the button's centre; what varies is who allows it and
    // where the pointer is let go.
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        glm::vec2 release;
        int clicks;
    };
    const Case cases[] = {
        {"tap", true, true, {150, 150}, 1},
        {"released elsewhere on the button", true, true, {105, 195}, 1},
        {"released outside", true, true, {400, 400}, 0},
        {"not interactable", false, true, {150, 150}, 0},
        {"group not interactable", true, false, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local{Headless()};
        GameObject* canvas = calcora::MakeCanvas(local);
        // The group sits on the canvas, above the button. A press counts only when the button and
        // the group both permit it.
        canvas->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        auto* button = calcora::MakeControl<Button>(local, "Button", canvas, {100, 100, 100, 100});
        button->interactable = c.interactable;
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });

        local.input().PressPointer({150, 150});
        local.Tick(1.0f / 60.0f);
        EXPECT_EQ(button->pressed(), c.interactable && c.groupInteractable);
        // Move and release reach the same tick, so the release is judged at its own position. The
        // button covers 100 to 200 both ways: (105, 195) still counts, (400, 400) does not.
        local.input().MovePointer(c.release);
        local.input().ReleasePointer(c.release);
        local.Tick(1.0f / 60.0f);
        EXPECT_FALSE(button->pressed());
        EXPECT_EQ(clicks, c.clicks);
        // A non-interactable button still covers what is behind it.
        EXPECT_TRUE(local.input().IsPointerOverUI());
    }
}

TEST_F(UiButtonTest, PressFromCodeHonoursInteractable) {
    auto* button = MakeControl<Button>("Button", MakeCanvas(), {0, 0, 100, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A press from code notifies at once, with no Frame needed. The second call comes after
    // interactable is cleared and must not be heard.
    button->Press();
    button->interactable = false;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, HiddenMidPressDoesNotStayPressed) {
    GameObject* canvas = MakeCanvas();
    auto* button = MakeControl<Button>("Button", canvas, {0, 0, 100, 100});
    world.input().PressPointer({50, 50});
    Frame();
    ASSERT_TRUE(button->pressed());
    // The button is hidden before the release arrives, so it may never be told of it. Its pressed
    // state must be gone by the time it is shown again, or it would look held with no pointer
    // down.
    button->gameObject().SetActive(false);
    world.input().ReleasePointer({50, 50});
    Frame();
    button->gameObject().SetActive(true);
    EXPECT_FALSE(button->pressed());
}

using UiToggleTest = UiTest;

TEST_F(UiToggleTest, ClickFlipsALoneToggle) {
    auto* toggle = MakeControl<Toggle>("Toggle", MakeCanvas(), {0, 0, 50, 50});
    // Records the new state handed to the listener on every change, so a missing, doubled or
    // inverted call would show.
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    TapAt({25, 25});
    EXPECT_TRUE(toggle->isOn());
    TapAt({25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiToggleTest, GroupedTogglesUnderOneParentActAsRadioButtons) {
    GameObject* canvas = MakeCanvas();
    GameObject* row = world.CreateObject("Row", canvas);
    auto* a = MakeControl<Toggle>("A", row, {0, 0, 50, 50});
    auto* b = MakeControl<Toggle>("B", row, {100, 0, 50, 50});
    auto* loose = MakeControl<Toggle>("Loose", row, {200, 0, 50, 50});
    GameObject* otherRow = world.CreateObject("OtherRow", canvas);
    auto* elsewhere = MakeControl<Toggle>("Elsewhere", otherRow, {300, 0, 50, 50});
    // A and B share both parent and group. Loose shares only the parent and Elsewhere only the
    // group text, so they are the two ways of not belonging.
    a->group = b->group = elsewhere->group = "gender";
    // Both outsiders are switched on up front, so that any switching off by the real group would
    // be noticed at the end.
    elsewhere->SetIsOn(true);
    loose->SetIsOn(true);
    std::vector<std::string> heard;
    for (Toggle* t : {a, b}) {
        // The toggle pointer is captured by value because the loop variable ends with each pass,
        // while the listener lives on.
        t->onValueChanged.AddListener(
            [&heard, t](bool on) { heard.push_back(t->name() + (on ? " on" : " off")); });
    }

    TapAt({25, 25});
    EXPECT_TRUE(a->isOn());
    TapAt({125, 25});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The others switch off before the new choice is announced.
    EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on"}));

    TapAt({125, 25});  // the chosen one stays chosen
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(heard.size(), 3u);

    // Setting A from code must also switch B off, so the one-choice rule holds in SetIsOn as well
    // as in the click path.
    a->SetIsOn(true);  // code switches the group the same way
    EXPECT_FALSE(b->isOn());
    // Only siblings with the same group text take part.
    EXPECT_TRUE(loose->isOn());
    EXPECT_TRUE(elsewhere->isOn());
}

using UiSliderTest = UiTest;

TEST_F(UiSliderTest, PressAndDragSetTheValueFromTheX) {
    auto* slider = MakeControl<Slider>("Slider", MakeCanvas(), {100, 100, 200, 20});
    slider->maxValue = 10.0f;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The value is the fraction of the width at the pointer's x, spread over the range: (150 -
    // 100) / 200 * 10 = 2.5.
    world.input().PressPointer({150, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    world.input().MovePointer({250, 300});  // off the control vertically: still dragging
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Beyond the right edge the fraction is held at 1, which gives the maximum. The further move
    // to 950 then yields the same value, so the listener is not called.
    world.input().MovePointer({900, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    world.input().MovePointer({950, 110});  // no change: no one hears
    Frame();
    // The last move and the release share a frame, and the slider must still take the final
    // position before it lets go.
    world.input().MovePointer({0, 110});
    world.input().ReleasePointer({0, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f}));

    world.input().MovePointer({250, 110});  // not pressed any more
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(UiSliderTest, ValuesAreClampedAndRoundedForWholeNumbers) {
    auto* slider = MakeControl<Slider>("Slider", MakeCanvas(), {100, 100, 200, 20});
    slider->minValue = 1.0f;
    slider->maxValue = 5.0f;
    slider->wholeNumbers = true;
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    world.input().PressPointer({160, 110});  // 1 + 0.3 * 4 = 2.2
    Frame();
    // The raw 2.2 is rounded to 2, and that first change is heard once.
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // 2.4 rounds to the 2 already held. Change is judged after rounding and clamping, so no
    // listener is called.
    slider->SetValue(2.4f);
    EXPECT_EQ(heard, 1);
    slider->SetValue(99.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    // Still clamped to the minimum of 1, but silent: the count stays at the two changes from the
    // press and from SetValue(99).
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard, 2);
}

TEST_F(UiSliderTest, NonInteractableSliderIgnoresPresses) {
    auto* slider = MakeControl<Slider>("Slider", MakeCanvas(), {100, 100, 200, 20});
    slider->interactable = false;
    // On a working slider, the press would give half of the range and the move three quarters, so
    // staying at 0 shows that both were ignored.
    world.input().PressPointer({200, 110});
    world.input().MovePointer({250, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

class UiDropdownTest : public UiTest {
  protected:
    // The open list covers y from 140 to 260 in rows of 40, and the button covers 150 to 350. The
    // two overlap on purpose, and belowClicks shows which of them got the press.
    void SetUp() override {
        canvas = MakeCanvas();
        // Made first, so the open list has to beat a later sibling to take the press.
        dropdown = MakeControl<Dropdown>("Dropdown", canvas, {100, 100, 200, 40});
        dropdown->options = {"Easy", "Normal", "Hard"};
        dropdown->onValueChanged.AddListener([this](int v) { heard.push_back(v); });
        below = MakeControl<Button>("Below", canvas, {100, 150, 200, 200});
        below->onClick.AddListener([this] { ++belowClicks; });
    }
    GameObject* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Button* below = nullptr;
    std::vector<int> heard;
    int belowClicks = 0;
};

TEST_F(UiDropdownTest, ClickOpensAndAClickOnARowChoosesIt) {
    TapAt({150, 120});
    ASSERT_TRUE(dropdown->expanded());
    TapAt({150, 140 + 40 + 20});  // the middle of the second row, over the button
    EXPECT_FALSE(dropdown->expanded());
    // The rows are counted from 0: the first spans 140 to 180 and the second 180 to 220, so y =
    // 200 selects index 1.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(belowClicks, 0);

    TapAt({150, 120});
    TapAt({150, 190});  // the same row again: no change to hear of
    EXPECT_EQ(heard.size(), 1u);

    EXPECT_EQ(dropdown->OptionAt({150, 190}), -1);  // closed: no rows
    // At y = 250 an open list would have its third row, so a click on the button here also shows
    // that the closed list no longer takes presses.
    TapAt({150, 250});                              // the button again, now that the list is closed
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UiDropdownTest, ClosesWithoutChoosingOnAClickOnItselfOrAPressElsewhere) {
    TapAt({150, 120});
    // The second tap on the control closes the list; it neither reopens it nor picks a row.
    TapAt({150, 120});
    EXPECT_FALSE(dropdown->expanded());
    TapAt({150, 120});
    // Closing has to work even when no element receives the press.
    TapAt({900, 600});  // on nothing at all
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UiDropdownTest, SetValueClampsToTheOptions) {
    // Three options allow 0 to 2. 7 becomes 2 and is heard, -2 becomes 0 and is heard, and the
    // final 5 becomes 2 in silence.
    dropdown->SetValue(7);
    dropdown->SetValue(-2);
    dropdown->SetValueWithoutNotify(5);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

class UiInputFieldTest : public UiTest {
  protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        field = MakeControl<InputField>("Name", canvas, {100, 100, 300, 40});
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        // Gives the tests another control to press, so losing focus to an element can be told
        // apart from a press on nothing.
        MakeControl<Button>("Other", canvas, {100, 300, 100, 40});
    }
    void Type(const std::string& text) {
        world.input().TypeText(text);
        Frame();
    }
    // Press and release each get a frame, so the key is up again before the next call and two
    // calls with the same key count as two presses.
    void Key(Key key) {
        world.input().PressKey(key);
        Frame();
        world.input().ReleaseKey(key);
        Frame();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, TypingGoesInOnlyWhileFocused) {
    // Text typed without focus is dropped, not kept for later: the field holds just "abc" at the
    // end.
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    TapAt({150, 120});
    ASSERT_TRUE(field->isFocused());
    Type("ab");
    // The line break in typed text is neither inserted nor taken as the end of the edit. Ending it
    // is left to the Return key.
    Type("c\n");
    EXPECT_EQ(field->text(), "abc");
    TapAt({150, 120});  // tapping the field again keeps it
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ended.empty());
}

TEST_F(UiInputFieldTest, CharacterLimitAndBackspaceCountCharactersNotBytes) {
    // The first text has three characters but four bytes in UTF-8. A limit counted in bytes would
    // already be full and refuse the next character.
    field->characterLimit = 4;
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    TapAt({150, 120});
    Type("Zoë");
    Type("\xC3\xA9t\xC3\xA9");  // "été": only the first character fits
    EXPECT_EQ(field->text(), "Zoë\xC3\xA9");
    // Each press has to remove a whole character. Taking off a single byte would leave half of a
    // two-byte sequence behind.
    Key(Key::Backspace);
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "Zo");
    // One entry for each typed text or key press, not one for each character, and the listener
    // gets the text after the limit has been applied.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë\xC3\xA9", "Zoë", "Zo"}));
    // The limit holds for text set from code too, which is cut to its first four characters.
    field->SetText("Maximilian");
    EXPECT_EQ(field->text(), "Maxi");
}

TEST_F(UiInputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
    TapAt({150, 120});
    Type("Ada");
    Key(Key::Return);
    EXPECT_FALSE(field->isFocused());
    // Return has taken the focus away, so this character must not arrive.
    Type("x");
    EXPECT_EQ(field->text(), "Ada");

    TapAt({150, 120});
    TapAt({150, 320});  // on the other button
    EXPECT_FALSE(field->isFocused());
    TapAt({150, 120});
    TapAt({900, 600});  // on nothing
    EXPECT_FALSE(field->isFocused());
    // Every edit that ends is reported once with the full text, even the last two, in which
    // nothing was typed.
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada", "Ada", "Ada"}));
}

using UiVirtualStickTest = UiTest;

TEST_F(UiVirtualStickTest, DirectionFollowsThePressFromTheCentre) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // from the centre, in screen pixels
        float handleRange;
        glm::vec2 expected;
    };
    // Half the control is 100 pixels, and handleRange shortens the distance that counts as full
    // deflection. With 0.5, an offset of (30, 40) gives (30 / 50, -40 / 50) = (0.6, -0.8); y
    // changes sign because the screen counts downwards. An offset of 90 gives 1.8, which is cut to
    // length 1.
    const Case cases[] = {
        {"right, half way", {50, 0}, 1.0f, {0.5f, 0.0f}},
        {"up is positive", {0, -50}, 1.0f, {0.0f, 0.5f}},
        {"down-left", {-30, 40}, 1.0f, {-0.3f, -0.4f}},
        {"beyond the handle range is clamped", {90, 0}, 0.5f, {1.0f, 0.0f}},
        {"inside the dead zone", {5, -5}, 1.0f, {0.0f, 0.0f}},
        {"short handle range", {30, 40}, 0.5f, {0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local{Headless()};
        // Centred on the screen, at (640, 360).
        auto* stick = calcora::MakeControl<VirtualStick>(
            local, "Joystick", calcora::MakeCanvas(local), {540, 260, 200, 200});
        stick->handleRange = c.handleRange;

        local.input().PressPointer(glm::vec2(640, 360) + c.offset);
        local.Tick(1.0f / 60.0f);
        EXPECT_TRUE(stick->held());
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f);
    }
}

TEST_F(UiVirtualStickTest, DragMovesReleaseRecentresAndTheInputAxesWin) {
    GameObject* canvas = MakeCanvas();
    GameObject* o =
        MakeElement("Joystick", canvas, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200}});
    o->AddComponent<Image>();
    auto* stick = o->AddComponent<VirtualStick>();

    // A press at the exact centre is held but gives no direction, which also exercises the case of
    // a zero-length offset.
    world.input().PressPointer({640, 360});
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    world.input().MovePointer({1000, 360});  // dragged off the control: still its press
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
    world.input().MovePointer({640, 260});
    Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);

    // A diagonal from two keys still has length 1.
    world.input().SetAxis("Horizontal", 1.0f);
    world.input().SetAxis("Vertical", 1.0f);
    // The axes are read when the direction is asked for, so no Frame is needed. The pointer still
    // holds the stick straight up, which alone would give a horizontal of 0; the value above 0.5
    // shows that the axes override it.
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    EXPECT_GT(stick->Horizontal(), 0.5f);
    stick->verticalAxis = "Pad Y";  // a stick may follow other axes, here one left at rest
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    // With both followed axes at rest, the drag still in progress counts again, without a new
    // press.
    world.input().SetAxis("Horizontal", 0.0f);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);

    world.input().ReleasePointer({640, 260});
    Frame();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

// ---- UI over the 3D scene --------------------------------------------------------------------

struct PointerCounter : Behaviour {
    int downs = 0;
    int clicks = 0;
    // Opts the component in to pointer events, so the counters can show whether a press reached
    // the collider's object.
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

using UiRoutingTest = UiTest;

TEST_F(UiRoutingTest, AnElementOverAColliderTakesThePress) {
    GameObject* cameraObject = world.CreateObject("Main Camera");
    // The camera and the cube straight ahead of it are set up so that the middle of the screen
    // shows the cube; the cube's collider is what a press can find there.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    GameObject* cube = world.CreateObject("Cube");
    cube->transform().SetLocalPosition({0, 0, 10});
    cube->AddComponent<BoxCollider>();
    auto* cubeTouches = cube->AddComponent<PointerCounter>();

    // Covers 590 to 690 by 310 to 410, so the tap at the screen centre falls on both the button
    // and the cube behind it.
    auto* button = MakeControl<Button>("Button", MakeCanvas(), {590, 310, 100, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    TapAt({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world.input().IsPointerOverUI());
    // Neither half of the tap may reach the cube; checking the press and the click separately
    // would reveal a press that leaks through without its click.
    EXPECT_EQ(cubeTouches->downs, 0);
    EXPECT_EQ(cubeTouches->clicks, 0);

    // With the button gone the same tap reaches the cube.
    button->gameObject().SetActive(false);
    // The repeated tap is the control for the zeros above: it proves that the cube could be hit at
    // this point all along, and that the UI flag is cleared again.
    TapAt({640, 360});
    EXPECT_FALSE(world.input().IsPointerOverUI());
    EXPECT_EQ(cubeTouches->downs, 1);
    EXPECT_EQ(cubeTouches->clicks, 1);
}

}  // namespace
}  // namespace calcora
