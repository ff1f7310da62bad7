#pragma once

#include <array>
#include <glm/glm.hpp>

#include "scenes/palette.h"

namespace calcora {

// How a chapter (the round's difficulty, 0 to 2) shows on every screen that offers it: its name
// in object names, its title and its colour.
struct ChapterLook {
    const char* name;
    const char* title;
    glm::vec4 colour;
};

inline constexpr std::array<ChapterLook, 3> kChapterLooks = {{
    {"Easy", "EASY", palette::kGreen},
    {"Medium", "MEDIUM", palette::kOrange},
    {"Hard", "HARD", palette::kPurple},
}};

}  // namespace calcora
