#pragma once

#include <algorithm>
#include <cstdint>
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

// The same over values that stand for `weight` equal values each (a folded day's median for
// its answers), without making the copies.
struct Weighted {
    float value = 0.0f;
    int64_t weight = 1;
};
inline float WeightedMedian(std::vector<Weighted> values) {
    int64_t total = 0;
    for (const Weighted& w : values) total += std::max<int64_t>(w.weight, 0);
    if (total == 0) return 0.0f;
    std::sort(values.begin(), values.end(),
              [](const Weighted& a, const Weighted& b) { return a.value < b.value; });
    // The values at the two middle places of the list the weights stand for.
    auto at = [&](int64_t place) {
        int64_t seen = 0;
        for (const Weighted& w : values) {
            seen += std::max<int64_t>(w.weight, 0);
            if (place < seen) return w.value;
        }
        return values.back().value;
    };
    return (at((total - 1) / 2) + at(total / 2)) / 2.0f;
}

}  // namespace calcora
