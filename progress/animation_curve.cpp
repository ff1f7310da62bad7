/*
 * Turns a time into a value by linear interpolation over a key list that the constructor puts in
 * order once, so that each lookup can use a binary search.
 */
#include "progress/animation_curve.h"

#include <algorithm>

namespace calcora {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys of equal time keep the order they were given in; the last of them then
    // starts the next segment.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a time strictly between the first and last key, so `next` is
    // neither begin nor end and `next - 1` exists. With keys (0, 0) and (1, 10), time 0.25 gives
    // 2.5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace calcora
