#include "platform/reader_frame.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/transform.h"

namespace calcora {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::normalize(v);
}

// Lettering on a cube must read as a row, left to right and upright, whatever way the camera
// turns: the round's angled view, the top-down view, and turns past a quarter.
TEST(ReaderFrame, CharactersOfAWordFollowTheCamerasRightAndUp) {
    const struct {
        const char* view;
        glm::vec3 euler;
    } views[] = {
        {"round, angled", {40.0f, 46.051f, 0.0f}}, {"round, top-down", {90.0f, 0.0f, 0.0f}},
        {"square on", {35.0f, 0.0f, 0.0f}},        {"a quarter turn", {35.0f, 90.0f, 0.0f}},
        {"from behind", {35.0f, 180.0f, 0.0f}},    {"turned back", {50.0f, -120.0f, 0.0f}},
    };
    const glm::vec3 anchor(3.0f, 0.0f, 4.0f);
    const float scale = 0.4f;
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        const glm::quat camera = EulerToQuat(v.euler);
        const glm::vec3 right = Flat(camera * glm::vec3(1, 0, 0));
        const glm::vec3 up = ReaderGroundUp(camera);
        EXPECT_NEAR(glm::dot(up, right), 0.0f, 1e-4f);
        EXPECT_NEAR(up.y, 0.0f, 1e-6f);
        auto drawn = [&](glm::vec3 offset) {
            const glm::mat4 placed =
                glm::scale(glm::translate(glm::mat4(1.0f), anchor + offset), glm::vec3(scale));
            return ReaderFacingModel(placed, anchor, up);
        };
        // A character laid right of the word's middle is drawn to the reader's right, at the
        // same height on the screen; one laid above it (a numerator) is drawn up the screen.
        const glm::mat4 second = drawn({0.2f, 0.5f, 0.0f});
        const glm::vec3 along = glm::vec3(second[3]) - anchor;
        EXPECT_NEAR(glm::dot(along, right), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::dot(along, up), 0.0f, 1e-4f);
        EXPECT_NEAR(along.y, 0.5f, 1e-5f);
        const glm::vec3 above = glm::vec3(drawn({0.0f, 0.5f, 0.2f})[3]) - anchor;
        EXPECT_NEAR(glm::dot(above, up), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::dot(above, right), 0.0f, 1e-4f);
        // The glyph's own x runs along the reader's right, its top up the screen, at its size,
        // and it is not mirrored.
        EXPECT_NEAR(glm::dot(glm::vec3(second[0]), right), scale, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::vec3(second[2]), up), scale, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec3(second[1])), scale, 1e-5f);
        EXPECT_GT(glm::determinant(glm::mat3(second)), 0.0f);
    }
}

}  // namespace
}  // namespace calcora
