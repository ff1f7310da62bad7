/*
 * Loads the prize wheel's content and runs a spin from the random draw to the coins won. Awake
 * fills the lists from the text asset unless the scene has set the segments, and derives the
 * degrees per segment. Spin draws the length and the winning segment up front, then the Spinning
 * routine turns the wheel frame by frame and publishes the reward at its end.
 */
#include "progress/wheel_controller.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/world.h"

namespace calcora {
namespace {

using nlohmann::json;

bool ReadSegments(const json& segments, std::vector<int32_t>& out) {
    if (!segments.is_array()) return false;
    // Collected apart and moved out only on success, so one bad entry leaves the caller's list as
    // it was.
    std::vector<int32_t> values;
    for (const json& s : segments) {
        // Coins are whole and not negative; JSON reads such numbers as unsigned.
        if (!s.is_number_unsigned() || s.get<uint64_t>() > INT32_MAX) return false;
        values.push_back(static_cast<int32_t>(s.get<uint64_t>()));
    }
    out = std::move(values);
    return true;
}

bool ReadCurves(const json& curves, std::vector<AnimationCurve>& out) {
    if (!curves.is_array()) return false;
    std::vector<AnimationCurve> read;
    for (const json& curve : curves) {
        if (!curve.is_array()) return false;
        std::vector<AnimationCurve::Key> keys;
        for (const json& point : curve) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
                !point[1].is_number())
                return false;
            const double t = point[0].get<double>(), v = point[1].get<double>();
            // Written as a negated comparison so that NaN is refused too. A number such as 1e300
            // is valid as a double but does not fit the float keys.
            if (!(std::abs(t) <= FLT_MAX) || !(std::abs(v) <= FLT_MAX)) return false;
            keys.push_back({static_cast<float>(t), static_cast<float>(v)});
        }
        read.emplace_back(std::move(keys));
    }
    out = std::move(read);
    return true;
}

}  // namespace

void WheelController::Awake() {
    if (rewardList.empty() && !segmentsAsset.empty()) {
        if (auto text = world().resources().LoadText(segmentsAsset)) {
            ReadContent(*text);
        } else {
            world().log().Error(std::string("Wheel content not found: ").append(segmentsAsset));
        }
    }
    spinning = false;
    reward = 0;
    // Whole-number division gives whole degrees, 45 for 8 segments; the empty list is handled
    // first to avoid dividing by zero.
    angle =
        rewardList.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(rewardList.size()));
}

bool WheelController::ReadContent(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    const json parsed = json::parse(text, nullptr, false);
    std::vector<int32_t> segments;
    std::vector<AnimationCurve> curves;
    const bool ok = parsed.is_object() && parsed.contains("segments") &&
                    ReadSegments(parsed["segments"], segments) &&
                    (!parsed.contains("curves") || ReadCurves(parsed["curves"], curves));
    if (!ok) {
        world().log().Error(std::string("Wheel content unreadable: ").append(segmentsAsset));
        return false;
    }
    // Both lists are replaced together after everything has been read. Content without curves is
    // accepted and empties the curve list.
    rewardList = std::move(segments);
    animationCurves = std::move(curves);
    return true;
}

void WheelController::Spin() {
    if (spinning) return;
    if (rewardList.empty()) {
        world().log().Error("Wheel has no segments");
        return;
    }
    Random& random = world().random();
    randomTime = random.Range(5.0f, 6.0f);
    rewardNumber = random.Range(0, static_cast<int>(rewardList.size()));
    AnimationCurve curve;
    if (!animationCurves.empty())
        curve = animationCurves[random.Range(0, static_cast<int>(animationCurves.size()))];
    // With randomTime 5.5, segment 3 and 45 degrees each, the wheel heads for 1980 + 135 = 2115
    // degrees in 11 seconds. WheelFace works out the same target from the public fields, so the
    // two formulas must match and the fields must hold still during a spin.
    StartRoutine(Spinning(2.0f * randomTime, 360.0f * randomTime + angle * rewardNumber, curve));
}

// The curve is taken by value because the routine runs on after Spin has returned and its local
// curve is gone.
Routine WheelController::Spinning(float duration, float targetAngle, AnimationCurve curve) {
    spinning = true;
    const float start = transform().eulerAngles().z;
    const float sweep = targetAngle - start;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        transform().SetEulerAngles(
            {0.0f, 0.0f, start + sweep * curve.Evaluate(elapsed / duration)});
        elapsed += world().time().deltaTime;
        co_await NextFrame();
    }
    spinning = false;
    // The list is public and may have changed during the spin, so the index is checked again; if
    // it no longer fits, the old reward stays.
    if (rewardNumber >= 0 && rewardNumber < static_cast<int>(rewardList.size()))
        reward = rewardList[rewardNumber];
}

}  // namespace calcora
