#pragma once

namespace calcora {

// The chapter in story mode and the question group in every mode ("DIFFICULTY").
enum class eDifficulty { Easy = 0, Medium = 1, Hard = 2, None = 3 };

}  // namespace calcora
