#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_target.h"
#include "platform/render/gl.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

class Collider;
class MeshRenderer;
struct MeshData;

// The forward renderer of the desktop: flat-shaded meshes lit by one directional and one point
// light, billboard particles, blob shadows, then the canvases in screen space. The meshes are the
// World's (its resources); this only keeps their copies on the GPU.
class GlRenderer final : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    bool ok() const {
        return meshPrograms_[0].program != 0 && meshPrograms_[1].program != 0 && ui_->ok();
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
        GLint leastLight = -1;
    };
    // The mesh program without the point light's inputs, and the one with them.
    struct MeshProgram {
        GLuint program = 0;
        MeshUniforms u;
    };
    // An opaque mesh waiting to be drawn; they go nearest first, so that the depth test spares
    // the shading of what is hidden.
    struct QueuedMesh {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color, emission;
        float leastLight;
        float depth;
    };
    struct CachedMesh {
        std::shared_ptr<const MeshData> source;
        GpuMesh gpu;
    };
    static GpuMesh Upload(const MeshData& data);
    // The GPU copy of the World's mesh of that name; nullptr for an unknown or empty one.
    const GpuMesh* Mesh(World& world, const std::string& name);
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                  const glm::vec4& emission = glm::vec4(0.0f), float leastLight = 0.0f);
    void QueueOpaque(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                     const glm::vec4& emission = glm::vec4(0.0f), float leastLight = 0.0f);
    void DrawOpaque();
    void DrawScene(World& world);
    // A blob under something standing at `at`; `own` is its body, which the ray passes through.
    void DrawShadow(World& world, const glm::vec3& at, const Collider* own);
    void DrawParticles(World& world, const glm::mat4& viewProjection, const glm::vec3& camRight,
                       const glm::vec3& camUp);
    std::string error_;
    std::array<MeshProgram, 2> meshPrograms_;
    const MeshUniforms* mu_ = &meshPrograms_[0].u;
    std::unordered_map<const MeshData*, CachedMesh> meshes_;
    GpuMesh quad_, shadowDisc_;  // the particles' billboard and the shadow's blob
    std::vector<QueuedMesh> opaque_;
    glm::vec3 cameraPosition_{0.0f}, cameraForward_{0, 0, 1};
    bool viewKeepsHandedness_ = false;
    bool frontClockwise_ = false;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<FrameTarget> target_;  // only where multisampling is done in software
    int width_ = 1280, height_ = 720;
    glm::mat4 viewProjection_{1.0f};
    glm::vec4 veil_{0.0f};  // the interface's dim, mixed into the scene
    glm::vec3 lightDir_{0.3f, -1.0f, 0.4f};
    float shakeUntil_ = 0.0f, shakeClock_ = 0.0f;
};

}  // namespace calcora
