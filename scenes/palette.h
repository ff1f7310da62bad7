#pragma once

#include <glm/glm.hpp>

// The game's colours: warm cream cards with dark ink, dark glass over the board, one bright
// colour per kind of button. Near-equal shades are one colour here, so a look changes in one
// place; a see-through use of a colour is WithAlpha of it, not a shade of its own.
namespace calcora::palette {

constexpr glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Ink on cream.
constexpr glm::vec4 kInk{0.14f, 0.16f, 0.24f, 1.0f};
constexpr glm::vec4 kSoftInk{0.38f, 0.40f, 0.50f, 1.0f};
constexpr glm::vec4 kPaleInk{0.45f, 0.47f, 0.55f, 1.0f};
constexpr glm::vec4 kCharcoal{0.12f, 0.12f, 0.18f, 1.0f};

// Surfaces.
constexpr glm::vec4 kCream{1.0f, 0.98f, 0.94f, 1.0f};
constexpr glm::vec4 kGlass{0.11f, 0.13f, 0.21f, 0.80f};  // pills over the board
constexpr glm::vec4 kNight{0.07f, 0.08f, 0.15f, 1.0f};   // the dialogue band
constexpr glm::vec4 kDim{0.04f, 0.05f, 0.10f, 0.62f};    // behind overlays

// Edges: the dark outline that keeps white type readable over the board, and the faint shade
// under white type on a coloured face.
constexpr glm::vec4 kOutline{0.08f, 0.09f, 0.14f, 0.85f};
constexpr glm::vec4 kTextShade{0.0f, 0.0f, 0.0f, 0.25f};

// Bars.
constexpr glm::vec4 kBarTrack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kBarFill{0.42f, 0.86f, 0.50f, 1.0f};

// Button and banner colours. Large white type (a button's label) stands out from each by at
// least 3:1, and from orange, green, purple, plum and deep blue by 4.5:1, which also read as
// type on cream. Amber and gold are for marks and for type on dark; deep gold carries white
// type on a gold face.
constexpr glm::vec4 kOrange{0.82f, 0.28f, 0.0f, 1.0f};
constexpr glm::vec4 kAmber{1.0f, 0.66f, 0.25f, 1.0f};
constexpr glm::vec4 kGreen{0.13f, 0.53f, 0.27f, 1.0f};
constexpr glm::vec4 kBlue{0.24f, 0.52f, 0.93f, 1.0f};
constexpr glm::vec4 kDeepBlue{0.20f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kPlum{0.46f, 0.40f, 0.64f, 1.0f};
constexpr glm::vec4 kRed{0.86f, 0.30f, 0.30f, 1.0f};
constexpr glm::vec4 kPurple{0.52f, 0.34f, 0.84f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kDeepGold{0.66f, 0.47f, 0.05f, 1.0f};

}  // namespace calcora::palette
