#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_target.h"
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
    bool ok() const {
        return meshPrograms_[0].program != 0 && meshPrograms_[1].program != 0 &&
               uiShaders_[0].program != 0;
    }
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
    // Looked up once: a glGetUniformLocation per draw costs a string search in the driver.
    struct MeshUniforms {
        GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1;
        GLint lightDirection = -1, lightColor = -1, ambient = -1, pointPosition = -1;
        GLint pointColor = -1, pointRange = -1, fogColor = -1, cameraPosition = -1, veil = -1;
    };
    // The mesh program without the point light's inputs, and the one with them.
    struct MeshProgram {
        GLuint program = 0;
        MeshUniforms u;
    };
    // What a screen rectangle needs of its program; each mix is a program of its own.
    enum UiFeature { kUiTextured = 1, kUiRounded = 2, kUiRadial = 4, kUiFeatureMixes = 8 };
    struct UiShader {
        GLuint program = 0;
        GLint screen = -1, rect = -1, uvRect = -1, center = -1, color = -1;
        GLint halfSize = -1, radius = -1, radialAmount = -1;
    };
    // An opaque mesh waiting to be drawn; they go nearest first, so that the depth test spares
    // the shading of what is hidden.
    struct QueuedMesh {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color, emission;
        float depth;
    };
    const GpuMesh* Mesh(const std::string& name);
    // Built on first use; nullptr when it does not compile.
    const UiShader* UiProgram(int features);
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                  const glm::vec4& emission = glm::vec4(0.0f));
    void QueueOpaque(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                     const glm::vec4& emission = glm::vec4(0.0f));
    void DrawOpaque();
    void DrawScene(World& world);
    void DrawCharacter(World& world, const MeshRenderer& renderer, const glm::mat4& model);
    // A blob under a character standing at `at`; `own` is the character's body, which the
    // ray passes through.
    void DrawShadow(World& world, const glm::vec3& at, const Collider* own);
    void DrawParticles(World& world, const glm::mat4& viewProjection, const glm::vec3& camRight,
                       const glm::vec3& camUp);
    // The last layer over the whole screen that is one plain colour (a dim): rather than blend it
    // over every pixel, it is mixed into everything drawn before it, which gives the same picture.
    // Sets veil_; the layer's index in `ui`, or -1.
    int FindVeil(World& world, const std::vector<UiDrawItem>& ui);
    void DrawUi(World& world, const std::vector<UiDrawItem>& ui, int veilAt);
    void DrawUiRect(const Rect& r, const glm::vec4& color, float radius, GLuint texture = 0,
                    glm::vec4 fill = glm::vec4(0, 0, 1, 1), int radialFill = -1,
                    float radialAmount = 1.0f);
    void DrawUiText(const std::string& text, const Rect& r, int pixelSize, bool bold, int alignment,
                    const glm::vec4& color, bool bestFit, int minSize, const glm::vec4& outline);

    std::string error_;
    std::array<MeshProgram, 2> meshPrograms_;
    const MeshUniforms* mu_ = &meshPrograms_[0].u;
    std::array<UiShader, kUiFeatureMixes> uiShaders_;
    const UiShader* currentUi_ = nullptr;
    // The unit square every screen rectangle is drawn from; the rectangle itself is a uniform,
    // so no buffer is written while drawing (a software rasterizer flushes all drawing queued
    // before a write to a buffer it still reads).
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::map<std::string, GpuMesh> meshes_;
    std::vector<QueuedMesh> opaque_;
    glm::vec3 cameraPosition_{0.0f}, cameraForward_{0, 0, 1};
    bool viewKeepsHandedness_ = false;
    bool frontClockwise_ = false;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<FrameTarget> target_;  // only where multisampling is done in software
    int width_ = 1280, height_ = 720;
    glm::mat4 viewProjection_{1.0f};
    glm::vec4 veil_{0.0f};  // colour and amount mixed into what is drawn while it is on
    glm::vec3 lightDir_{0.3f, -1.0f, 0.4f};
    float shakeUntil_ = 0.0f, shakeClock_ = 0.0f;
};

}  // namespace calcora
