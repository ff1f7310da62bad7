#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace calcora {

// A value cut toward zero to a whole number, as the game shows and stores experience. Values
// past the integer range stop at its ends and NaN gives 0, where a plain cast is undefined.
inline int32_t WholeNumber(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace calcora
