/*
 * Draws the speakers' faces and the tutorial's pictures out of plain rounded panels and text
 * labels, without image files. Positions count from the centre of the parent, with y growing
 * downward, and a piece made later covers the ones before it, so the order of the calls is part of
 * each drawing. AddPortraitFaces puts all faces, hidden, into a portrait slot; AddTutorialPicture
 * picks the drawing that belongs to a page. Both build on the same few helpers for shapes, discs
 * and captions.
 */
#include "scenes/storyboard_pictures.h"

#include <string>

#include "platform/world.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace palette;

// Every piece of a drawing lets taps through to the overlay, which steps the story.
GameObject* Shape(World& world, GameObject* parent, const std::string& name, glm::vec2 centre,
                  glm::vec2 size, glm::vec4 colour, float corner) {
    return MakePanel(world, parent, name, Centred(centre, size),
                     {.colour = colour, .radius = corner, .takesTaps = false});
}
GameObject* Disc(World& world, GameObject* parent, const std::string& name, glm::vec2 centre,
                 float diameter, glm::vec4 colour) {
    // A corner radius of half the side turns the square panel into a circle.
    return Shape(world, parent, name, centre, {diameter, diameter}, colour, diameter * 0.5f);
}
Text* Caption(World& world, GameObject* parent, const std::string& name, glm::vec2 centre,
              glm::vec2 size, std::string text, int textSize, glm::vec4 colour, bool bold = true) {
    Text* label = MakeLabel(world, parent, name, Centred(centre, size), std::move(text),
                            {.size = textSize, .colour = colour, .bold = bold});
    // Shapes give up taps through their panel style; a label has to do it here, or words in a
    // picture would hold back the tap that steps the story.
    label->raycastTarget = false;
    return label;
}

// ---- Faces -----------------------------------------------------------------------------

constexpr glm::vec4 kSkin{0.99f, 0.86f, 0.76f, 1.0f};
// Partly see-through, so that the blush takes on the colour of the face beneath.
constexpr glm::vec4 kBlush{0.96f, 0.45f, 0.50f, 0.45f};

// Round eyes with a glint, looking at the reader.
void Eyes(World& world, GameObject* face, float y, glm::vec2 size) {
    for (float x : {-28.0f, 28.0f}) {
        Shape(world, face, "Eye", {x, y}, size, kCharcoal, size.x * 0.5f);
        // Both glints sit up and to the right of their eye's centre, as if lit from one side: an
        // eye of 20 by 26 has its glint 4 to the right and 5.2 up, 7.6 across.
        Disc(world, face, "Glint", {x + size.x * 0.2f, y - size.y * 0.2f}, size.x * 0.38f, kWhite);
    }
}
// A smile: the lower half of a dark pill, its upper half covered in the face's own colour.
void Smile(World& world, GameObject* face, float y, float width, glm::vec4 ground) {
    // For a width of 52 at y 38 the pill spans 25 to 51 and the cover about 22 to 38, which leaves
    // the lower half as the mouth. The cover is 4 units wider than the pill so that no dark rim
    // shows at the sides. `ground` must equal the colour behind the mouth, or the cover stands out
    // as a patch.
    const float height = width * 0.5f;
    Shape(world, face, "Smile", {0, y}, {width, height}, kCharcoal, height * 0.5f);
    Shape(world, face, "SmileCover", {0, y - height * 0.3f}, {width + 4, height * 0.62f}, ground,
          height * 0.3f);
}
void Cheeks(World& world, GameObject* face, float y, float apart) {
    // `apart` is measured from the middle of the face to each cheek, so 52 sets the two 104 units
    // from each other.
    for (float x : {-apart, apart}) Disc(world, face, "Cheek", {x, y}, 22, kBlush);
}

// The group carries the same name as the speaker's portrait sprite and starts hidden, so a slot
// shows no face until one is switched on.
GameObject* FaceGroup(World& world, GameObject* slot, const char* portrait) {
    GameObject* face = MakeElement(world, slot, portrait, Fill());
    face->SetActive(false);
    return face;
}

// The rock person who guides the player: a speckled stone with a tuft of moss.
void Pebble(World& world, GameObject* slot) {
    GameObject* face = FaceGroup(world, slot, "Portraits/Pebble");
    // The same colour as the "Portraits/Pebble" sprite that tints the medallion. The smile's cover
    // is painted with it, so the two have to change together.
    const glm::vec4 stone{0.55f, 0.75f, 1.0f, 1.0f};
    const glm::vec4 speckle{0.40f, 0.58f, 0.86f, 1.0f};
    const glm::vec2 speckles[] = {{-52, -38}, {50, -50}, {56, 42}, {-60, 30}, {-20, -62}};
    const float sizes[] = {18, 12, 16, 10, 9};
    // Positions and sizes are paired by index; a new speckle needs an entry in both arrays and a
    // higher count here.
    for (size_t i = 0; i < 5; ++i) Disc(world, face, "Speckle", speckles[i], sizes[i], speckle);
    Shape(world, face, "Moss", {-4, -80}, {62, 22}, kGreen, 11);
    Shape(world, face, "MossTip", {20, -90}, {22, 16}, kGreen, 8);
    Eyes(world, face, -8, {22, 30});
    Cheeks(world, face, 22, 52);
    Smile(world, face, 38, 52, stone);
}

// The statue the story leads to: a crown, calm closed eyes and a long beard.
void Statue(World& world, GameObject* slot) {
    GameObject* face = FaceGroup(world, slot, "Portraits/Calcora");
    const glm::vec4 bronze{0.82f, 0.52f, 0.12f, 1.0f};
    // The points come before the band, which then hides their lower ends: the side points reach
    // down to -67, and the band starts at -74.
    for (float x : {-34.0f, 34.0f}) Shape(world, face, "CrownPoint", {x, -82}, {16, 30}, bronze, 6);
    Shape(world, face, "CrownPoint", {0, -88}, {16, 40}, bronze, 6);
    // The jewel reaches up to -111, past the edge of the 176-unit slot at -88, so the crown rises
    // above the medallion.
    Disc(world, face, "CrownJewel", {0, -104}, 14, kRed);
    Shape(world, face, "CrownBand", {0, -66}, {100, 16}, bronze, 6);
    for (float x : {-30.0f, 30.0f}) {
        Shape(world, face, "Brow", {x, -30}, {32, 7}, bronze, 3.5f);
        Shape(world, face, "ClosedEye", {x, -10}, {30, 7}, kCharcoal, 3.5f);
    }
    Shape(world, face, "Nose", {0, 8}, {12, 26}, bronze, 6);
    // The beard spans 25 to 83 and the mouth lies at 34, inside it, so the mouth must be drawn
    // afterwards to be seen.
    Shape(world, face, "Beard", {0, 54}, {100, 58}, kCream, 29);
    Shape(world, face, "Mouth", {0, 34}, {34, 7}, kCharcoal, 3.5f);
}

// The player: a girl with a fringe, side locks and a bow; a boy with short hair and ears.
void Girl(World& world, GameObject* slot) {
    GameObject* face = FaceGroup(world, slot, "Portraits/Girl");
    const glm::vec4 hair{0.38f, 0.21f, 0.12f, 1.0f};
    // Drawn before the skin, so the head hides the inner edge of each lock and the hair seems to
    // fall behind it.
    for (float x : {-62.0f, 62.0f}) Shape(world, face, "Lock", {x, 6}, {36, 96}, hair, 18);
    Disc(world, face, "Skin", {0, 12}, 128, kSkin);
    // Drawn after the skin to cover the top of the head, which begins at -52; the fringe spans -76
    // to -24.
    Shape(world, face, "Fringe", {0, -50}, {138, 52}, hair, 26);
    for (float x : {42.0f, 66.0f}) Disc(world, face, "Bow", {x, -74}, 24, kRed);
    Disc(world, face, "BowKnot", {54, -74}, 11, WithAlpha(kCharcoal, 0.7f));
    Eyes(world, face, 6, {20, 26});
    Cheeks(world, face, 30, 44);
    // The smile lies on the skin disc and not directly on the medallion, so its cover takes the
    // skin colour.
    Smile(world, face, 46, 44, kSkin);
}
void Boy(World& world, GameObject* slot) {
    GameObject* face = FaceGroup(world, slot, "Portraits/Boy");
    const glm::vec4 hair{0.24f, 0.16f, 0.10f, 1.0f};
    // The ears are centred on the edge of the head, whose radius is 64. The head covers their
    // inner halves in the same colour, so only the outer halves show.
    for (float x : {-64.0f, 64.0f}) Disc(world, face, "Ear", {x, 14}, 28, kSkin);
    Disc(world, face, "Skin", {0, 12}, 128, kSkin);
    Shape(world, face, "Hair", {0, -48}, {132, 40}, hair, 20);
    Shape(world, face, "Tuft", {24, -70}, {34, 22}, hair, 11);
    Eyes(world, face, 6, {18, 24});
    Shape(world, face, "Brow", {-28, -14}, {24, 6}, hair, 3);
    Shape(world, face, "Brow", {28, -14}, {24, 6}, hair, 3);
    Smile(world, face, 44, 58, kSkin);
}

// ---- Tutorial pictures -------------------------------------------------------------------

constexpr glm::vec4 kCubeTop{0.92f, 0.81f, 0.58f, 1.0f};
constexpr glm::vec4 kCubeSide{0.72f, 0.60f, 0.40f, 1.0f};
constexpr glm::vec4 kRing{1.0f, 0.82f, 0.22f, 1.0f};

// A board cube seen from the front and a little above: its top and its front face.
GameObject* Cube(World& world, GameObject* at, glm::vec2 centre, float size,
                 glm::vec4 top = kCubeTop, const std::string& number = "") {
    // The front comes first and the top overlaps it. For size 130 at y 20 the top ends at 60.3 and
    // the front at 88.9, so a strip of about 29 units shows below the top.
    Shape(world, at, "CubeFront", {centre.x, centre.y + size * 0.32f}, {size, size * 0.42f},
          kCubeSide, 8);
    GameObject* face =
        Shape(world, at, "CubeTop", {centre.x, centre.y}, {size, size * 0.62f}, top, 10);
    if (!number.empty()) {
        // The number is a child of the top face, so {0, 0} centres it there wherever the cube
        // stands.
        Caption(world, face, "Number", {0, 0}, {size, size * 0.6f}, number, type::kNumber, kInk);
    }
    return face;
}
// The player's character standing at `feet`.
void Character(World& world, GameObject* at, glm::vec2 feet, float height) {
    // The shirt repeats the girl's "Default" outfit colour and the hair that of her portrait;
    // these are separate copies, to be changed along with them.
    const glm::vec4 shirt{0.95f, 0.45f, 0.58f, 1.0f};
    const glm::vec4 hair{0.38f, 0.21f, 0.12f, 1.0f};
    // Every part is a share of `height`, measured upward from the feet by subtracting from y. With
    // height 120 and feet at 30, the legs span -13.2 to 30, the body -54 to -6, and the hair tops
    // out at -93.6, slightly more than `height` above the feet.
    Shape(world, at, "Legs", {feet.x, feet.y - height * 0.18f}, {height * 0.28f, height * 0.36f},
          kCharcoal, 6);
    Shape(world, at, "Body", {feet.x, feet.y - height * 0.5f}, {height * 0.42f, height * 0.4f},
          shirt, 10);
    Disc(world, at, "Head", {feet.x, feet.y - height * 0.84f}, height * 0.34f, kSkin);
    Shape(world, at, "Hair", {feet.x, feet.y - height * 0.95f}, {height * 0.38f, height * 0.16f},
          hair, height * 0.08f);
}
// The target ring on a cube's top.
void Ring(World& world, GameObject* at, glm::vec2 centre, float width) {
    Shape(world, at, "Ring", centre, {width, width * 0.55f}, kRing, width * 0.27f);
    // There is no real hole: a smaller pill in the cube's colour covers the middle. The ring
    // therefore suits only cubes with the default top. A width of 96 leaves a border of 14.4 at
    // the sides and about 11 above and below.
    Shape(world, at, "RingInside", centre, {width * 0.7f, width * 0.32f}, kCubeTop, width * 0.16f);
}
GameObject* Pill(World& world, GameObject* at, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                 const std::string& text, int textSize, glm::vec4 ink) {
    GameObject* pill = Shape(world, at, "Pill", centre, size, colour, size.y * 0.5f);
    Caption(world, pill, "Label", {0, 0}, size, text, textSize, ink);
    return pill;
}
void Arrow(World& world, GameObject* at, glm::vec2 centre) {
    Caption(world, at, "Arrow", centre, {60, 60}, "\u25B8", type::kHeading, kSoftInk);
}

void WalkPicture(World& world, GameObject* at) {
    const float xs[] = {-240, -80, 80, 240};
    for (float x : xs) Cube(world, at, {x, 20}, 130);
    // Seven dots run from -190 to 170 in steps of 60, between the character at -240 and the ring
    // at 240. They come after the cubes so that they lie on top of them.
    for (int i = 0; i < 7; ++i) {
        Disc(world, at, "Step", {-190.0f + 60.0f * static_cast<float>(i), 20}, 12, kSoftInk);
    }
    Ring(world, at, {240, 20}, 96);
    Character(world, at, {-240, 30}, 120);
    // The tapping finger's touch, a ripple round it.
    Disc(world, at, "Ripple", {268, -40}, 64, WithAlpha(kBlue, 0.25f));
    Disc(world, at, "Touch", {268, -40}, 30, kBlue);
    Caption(world, at, "Tap", {268, -96}, {120, 36}, "TAP", type::kSmall, kBlue);
}

void PickPicture(World& world, GameObject* at) {
    Cube(world, at, {-250, 10}, 140, kCubeTop, "12");
    Arrow(world, at, {-140, 10});
    Disc(world, at, "PickUp", {-20, 10}, 150, kOrange);
    Caption(world, at, "PickUpLabel", {-20, 10}, {150, 50}, "PICK UP", type::kBody, kWhite);
    Arrow(world, at, {100, 10});
    // The pieces below are children of this box and placed from its centre: the slot spans -17 to
    // 45 within the box's -65 to 65. The answer repeats the number on the cube, so change both
    // together.
    GameObject* box = Shape(world, at, "AnswerBox", {240, 10}, {200, 130}, kWhite, radius::kSlot);
    Caption(world, box, "AnswerCaption", {0, -40}, {200, 30}, "YOUR ANSWER", type::kHint, kSoftInk);
    Shape(world, box, "AnswerSlot", {0, 14}, {170, 62}, kCream, radius::kSlot);
    Caption(world, box, "Answer", {0, 14}, {170, 62}, "12", type::kNumber, kInk);
}

void RightWrongPicture(World& world, GameObject* at) {
    // The points and seconds in this picture are fixed text, not read from the game's rules, so a
    // change to those rules has to be made here as well.
    Pill(world, at, {-190, -20}, {320, 70}, kGreen, "\u2714  +100   +7 s", type::kLabel, kWhite);
    Pill(world, at, {190, -20}, {320, 70}, kRed, "\u2718  \u2212100", type::kLabel, kWhite);
    Caption(world, at, "RightNote", {-190, 50}, {320, 40}, "next question", type::kSmall, kInk,
            false);
    Caption(world, at, "WrongNote", {190, 50}, {320, 40}, "slowed for 3 s", type::kSmall, kInk,
            false);
}

void ClockPicture(World& world, GameObject* at) {
    GameObject* clock = Shape(world, at, "Clock", {-160, 10}, {300, 110}, kNight, radius::kChip);
    Caption(world, clock, "Time", {-60, -12}, {150, 60}, "0:42", type::kNumber, kWhite);
    Shape(world, clock, "BarTrack", {0, 32}, {260, 14}, WithAlpha(kWhite, 0.2f), 7);
    // The fill is centred at -70 with a width of 120, so it starts at -130, exactly where the
    // 260-wide track does. To show another amount, change the width and move the centre by half
    // the difference.
    Shape(world, clock, "BarFill", {-70, 32}, {120, 14}, kBarFill, 7);
    // The light dims as the time runs down.
    const float dims[] = {1.0f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        // Each channel keeps a fixed base, so the sun fades without going black: 1.0 gives (1.0,
        // 0.8, 0.35) and 0.3 gives (0.44, 0.38, 0.28).
        const float d = dims[i];
        Disc(world, at, "Sun", {100.0f + 95.0f * static_cast<float>(i), 10}, 74,
             {0.2f + 0.8f * d, 0.2f + 0.6f * d, 0.25f + 0.1f * d, 1.0f});
    }
}

void PowerUpPicture(World& world, GameObject* at) {
    const struct {
        const char* mark;
        glm::vec4 colour;
    } buttons[] = {{"+10s", kGreen}, {"\u00BD", kPurple}, {"\u00BB", kBlue}};
    for (int i = 0; i < 3; ++i) {
        const float x = -250.0f + 130.0f * static_cast<float>(i);
        // The white disc is 22 units wider than the coloured face on top of it, which leaves a
        // white ring of 11 units.
        Disc(world, at, "Button", {x, 10}, 110, kWhite);
        Disc(world, at, "ButtonFace", {x, 10}, 88, buttons[i].colour);
        Caption(world, at, "Mark", {x, 10}, {88, 60}, buttons[i].mark, type::kBody, kWhite);
    }
    Disc(world, at, "Coin", {170, 10}, 96, kGold);
    Disc(world, at, "CoinFace", {170, 10}, 72, WithAlpha(kOrange, 0.6f));
    Caption(world, at, "CoinMark", {170, 10}, {72, 60}, "C", type::kTitle, kWhite);
    Caption(world, at, "Calculators", {290, 10}, {150, 40}, "Calculators", type::kSmall, kInk);
}

void ArenaPicture(World& world, GameObject* at) {
    const char* parts[] = {"7", "+", "5", "=", "12"};
    const float xs[] = {-240, -120, 0, 120, 240};
    for (int i = 0; i < 5; ++i) {
        // The first three parts stand on cubes, the equals sign and the result are plain text, and
        // the result alone is tinted blue. `parts`, `xs` and the loop's bound must keep the same
        // length.
        if (i < 3) {
            Cube(world, at, {xs[i], 10}, 104, kCubeTop, parts[i]);
        } else {
            Caption(world, at, "Equation", {xs[i], 10}, {100, 70}, parts[i], type::kHeading,
                    i == 4 ? kDeepBlue : kInk);
        }
    }
}

void MovingPicture(World& world, GameObject* at) {
    Cube(world, at, {-300, 10}, 100);
    Cube(world, at, {-140, 10}, 100, {0.98f, 0.76f, 0.27f, 1.0f});
    Caption(world, at, "Glide", {-140, -60}, {140, 40}, "\u25C2  \u25B8", type::kTitle, kSoftInk);
    Cube(world, at, {20, 10}, 100);
    const glm::vec4 portal{0.55f, 0.35f, 0.95f, 1.0f};
    // Two cubes with a portal each, at 150 and 310; the arrow drawn after the loop sits midway at
    // 230, above the tops, to link them.
    for (float x : {150.0f, 310.0f}) {
        Cube(world, at, {x, 10}, 100);
        Shape(world, at, "Portal", {x, 6}, {76, 40}, portal, 20);
        Shape(world, at, "PortalInside", {x, 6}, {50, 22}, WithAlpha(kWhite, 0.6f), 11);
    }
    Arrow(world, at, {230, -50});
}

void ExitPicture(World& world, GameObject* at) {
    for (float x : {-250.0f, -110.0f, 30.0f}) Cube(world, at, {x, 40}, 130);
    Character(world, at, {-110, 48}, 120);
    const glm::vec4 stone{0.46f, 0.42f, 0.40f, 1.0f};
    // The cave stands on the last cube, its corner radius of 60 being half its width, which rounds
    // it into an arch. The doorway is drawn over it, narrower and lower, so the stone shows around
    // it as a frame.
    Shape(world, at, "Cave", {30, -20}, {120, 150}, stone, 60);
    Shape(world, at, "Doorway", {30, -4}, {70, 110}, {0.55f, 0.95f, 1.0f, 1.0f}, 35);
    // A fall off the edge costs points.
    Caption(world, at, "Fall", {230, -10}, {140, 60}, "\u25BE", type::kDisplay, kRed);
    Caption(world, at, "FallCost", {230, 60}, {140, 40}, "\u221210", type::kNumber, kRed);
}

}  // namespace

// A slot gets the full set of faces, so either portrait can show whichever speaker is talking.
// Call it once for each slot.
void AddPortraitFaces(World& world, GameObject* slot) {
    Pebble(world, slot);
    Statue(world, slot);
    Girl(world, slot);
    Boy(world, slot);
}

// The picture spans 20 to 240 below the page's centre, clear of the words, which end at -20. An
// index outside 0 to 7 leaves the picture area empty.
void AddTutorialPicture(World& world, GameObject* page, int index) {
    // The page's lower half, under its words.
    GameObject* at = MakeElement(world, page, "Picture", Centred({0, 130}, {820, 220}));
    using Draw = void (*)(World&, GameObject*);
    // Entries stand in page order, with index 0 for "Page1". A further page needs its drawing
    // here, a higher bound in the check below and a longer loop in BuildStoryboard.
    static constexpr Draw kPictures[] = {WalkPicture,   PickPicture,    RightWrongPicture,
                                         ClockPicture,  PowerUpPicture, ArenaPicture,
                                         MovingPicture, ExitPicture};
    if (index >= 0 && index < 8) kPictures[index](world, at);
}

}  // namespace calcora
