#pragma once

namespace calcora {

// Which way the exit cave faces.
enum class eFacingDirection { North = 0, South = 1, East = 2, West = 3 };

// The turn about the vertical axis, in degrees, that makes an object face the direction.
constexpr float FacingYaw(eFacingDirection direction) {
    switch (direction) {
        case eFacingDirection::North:
            return 0.0f;
        case eFacingDirection::South:
            return 180.0f;
        case eFacingDirection::East:
            return 90.0f;
        case eFacingDirection::West:
            return 270.0f;
    }
    return 0.0f;
}

}  // namespace calcora
