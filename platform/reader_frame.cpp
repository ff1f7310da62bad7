/*
 * Builds the flat, camera-turned frame for ground lettering and re-lays a mesh's placement in it.
 */
#include "platform/reader_frame.h"

namespace calcora {

glm::vec3 ReaderGroundUp(const glm::quat& cameraRotation) {
    const glm::vec3 cameraUp = cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 up(cameraUp.x, 0.0f, cameraUp.z);
    // Looking straight along the horizon the camera's up is the vertical: any turn reads.
    return glm::length(up) > 1e-3f ? glm::normalize(up) : glm::vec3(0, 0, 1);
}

glm::mat4 ReaderFacingModel(const glm::mat4& model, const glm::vec3& anchor,
                            const glm::vec3& groundUp) {
    // The length of the y column stands for the whole scale, so a model scaled unevenly comes out
    // even.
    const float scale = glm::length(glm::vec3(model[1]));
    // For groundUp (0, 0, 1) this is (1, 0, 0), which leaves the offset's axes unturned.
    const glm::vec3 right(groundUp.z, 0.0f, -groundUp.x);
    const glm::vec3 offset = glm::vec3(model[3]) - anchor;
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(right * scale, 0);
    m[1] = glm::vec4(0, scale, 0, 0);
    m[2] = glm::vec4(groundUp * scale, 0);
    m[3] =
        glm::vec4(anchor + right * offset.x + glm::vec3(0, offset.y, 0) + groundUp * offset.z, 1);
    return m;
}

}  // namespace calcora
