#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/gl.h"
#include "platform/render/text_cache.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

class Collider;
class MeshRenderer;
struct UiDrawItem;

// The forward renderer of the desktop: flat-shaded meshes lit by one directional and one point
// light, billboard particles, blob shadows under characters, then the canvases in screen space.
class GlRenderer final : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    bool ok() const { return meshProgram_ != 0 && uiProgram_ != 0; }
    const std::string& error() const { return error_; }

    // Size of the drawable in pixels (may differ from the window's size on high-DPI screens).
    void SetViewport(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void Draw(World& world) override;
    // A brief shake of the view (the desktop's vibration).
    void Shake(float seconds) { shakeUntil_ = shakeClock_ + seconds; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    const GpuMesh* Mesh(const std::string& name);
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                  const glm::vec4& emission = glm::vec4(0.0f));
    void DrawScene(World& world);
    void DrawCharacter(World& world, const MeshRenderer& renderer, const glm::mat4& model);
    // A blob under a character standing at `at`; `own` is the character's body, which the
    // ray passes through.
    void DrawShadow(World& world, const glm::vec3& at, const Collider* own);
    void DrawParticles(World& world, const glm::mat4& viewProjection, const glm::vec3& camRight,
                       const glm::vec3& camUp);
    void DrawUi(World& world);
    void DrawUiRect(const Rect& r, const glm::vec4& color, float radius, GLuint texture = 0,
                    glm::vec4 fill = glm::vec4(0, 0, 1, 1), int radialFill = -1,
                    float radialAmount = 1.0f);
    void DrawUiText(const std::string& text, const Rect& r, int pixelSize, bool bold, int alignment,
                    const glm::vec4& color, bool bestFit, int minSize, const glm::vec4& outline);

    std::string error_;
    GLuint meshProgram_ = 0, uiProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::map<std::string, GpuMesh> meshes_;
    std::unique_ptr<TextCache> text_;
    int width_ = 1280, height_ = 720;
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 lightDir_{0.3f, -1.0f, 0.4f};
    float shakeUntil_ = 0.0f, shakeClock_ = 0.0f;
};

}  // namespace calcora
