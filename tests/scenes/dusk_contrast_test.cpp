// As a round's time runs out its sun dims; the numbers on the cubes must stay readable to the
// last second, with the board's own materials under the scene's own lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/timer_script.h"
#include "platform/scene_state.h"
#include "platform/surface_light.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

// Relative luminance of a screen colour, and the contrast of two, as legibility guides count them.
float Luminance(const glm::vec3& c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(const glm::vec3& a, const glm::vec3& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

const Material* MaterialOf(GameObject* object) {
    auto* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->material.get() : nullptr;
}

TEST(DuskContrast, NumbersStayReadableOnTheirCubesAsTheLightFades) {
    // Stages 1 to 8 use all four cube colours.
    for (int stage = 0; stage < 8; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        RoundWorld round(5);
        round.Play({.mode = 1, .difficulty = 2, .stage = stage});
        TimerScript& timer = round.timer();
        Light* sun = timer.GODirectionLight.get();
        ASSERT_NE(sun, nullptr);
        ASSERT_GT(timer.fMaxTimerTime, 0.0f);
        const Light* lamp = timer.PlayerLight ? timer.PlayerLight->GetComponent<Light>() : nullptr;
        ASSERT_NE(lamp, nullptr);
        const glm::vec3 lampAtMost = lamp->color * lamp->intensity;

        CubeNode* cube = round.NumberCubes().front();
        const Material* top = MaterialOf(cube->gameObject().Find("OBJ"));
        ASSERT_NE(top, nullptr);
        ASSERT_FALSE(cube->goNumber.empty());
        const Material* ink = MaterialOf(cube->goNumber.front().get());
        ASSERT_NE(ink, nullptr);

        float worst = 100.0f;
        for (int step = 0; step <= 50; ++step) {
            const float share = 0.02f * static_cast<float>(step);
            // The timer dims the sun as it shows the time left.
            timer.fLevelStartTime = std::max(share * timer.fMaxTimerTime, 0.01f);
            round.Frame();
            const glm::vec3 sunColor = sun->color * sun->intensity;
            const float facing =
                std::max(0.0f, glm::dot(glm::vec3(0, 1, 0), -sun->transform().forward()));
            const glm::vec3 arriving = AmbientLight(sunColor) + sunColor * facing;
            // The player's lamp, on in the last minute, lights near cubes more than far ones; it
            // adds to what the face keeps.
            for (float near : {0.0f, 0.25f, 0.5f, 1.0f}) {
                const glm::vec3 lamplight = lampAtMost * near;
                const glm::vec3 face =
                    LitColor(*top, SurfaceLight(*top, arriving, 1.0f) + lamplight);
                const glm::vec3 digit =
                    LitColor(*ink, SurfaceLight(*ink, arriving, 1.0f) + lamplight);
                const float contrast = Contrast(face, digit);
                worst = std::min(worst, contrast);
                EXPECT_GE(contrast, 3.0f) << "time left " << share << ", lamp " << near;
            }
        }
        RecordProperty("worst_contrast_stage_" + std::to_string(stage + 1), std::to_string(worst));
    }
}

}  // namespace
}  // namespace calcora
