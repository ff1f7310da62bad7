#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace calcora {

// Lettering that lies flat on the ground and turns to whoever looks at it (see
// MeshRenderer::facesReader). Its reading frame is a turn about the vertical: up is the
// camera's up laid on the ground, right is up turned a quarter, so it never mirrors.
glm::vec3 ReaderGroundUp(const glm::quat& cameraRotation);

// The drawn placement of one reader-facing mesh whose placement is `model`: kept flat and at its
// own size, with the offset from `anchor` (where the characters of one word are laid out
// around, the word's parent) read as x to the reader's right and z to the reader's up, so a
// row of characters laid along x reads as a row from any view.
glm::mat4 ReaderFacingModel(const glm::mat4& model, const glm::vec3& anchor,
                            const glm::vec3& groundUp);

}  // namespace calcora
