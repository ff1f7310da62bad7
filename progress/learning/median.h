#pragma once

#include <algorithm>
#include <vector>

namespace calcora {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline float Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
    const float upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const float lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(mid));
    return (lower + upper) / 2.0f;
}

}  // namespace calcora
