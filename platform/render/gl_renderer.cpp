#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/mesh_data.h"
#include "platform/physics.h"
#include "platform/reader_frame.h"
#include "platform/scene_state.h"
#include "platform/surface_light.h"
#include "platform/ui/ui_draw_list.h"

namespace calcora {

namespace {

// The faces are flat, so a triangle's three vertices share their normal: the sun's light is the
// same across it and is worked out per vertex. Fog changes too slowly over a face to need more.
// Without the point light the whole colour is constant or linear over a face, so it is finished
// per vertex and a pixel only receives it: a software rasterizer pays for every varying and every
// line of the fragment shader at every pixel. A veil (a dim laid over the whole frame by the
// interface) is mixed in here instead of blended over the screen afterwards.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uLeastLight;
#ifdef POINT_LIGHT
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLight;
out float vFog;
#else
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uFogColor;
uniform vec4 uVeil;
out vec3 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
    // As SurfaceLight (platform/surface_light.h) works it out.
    light = max(light, vec3(uLeastLight * max(normal.y, 0.0)));
    float fog = clamp((length(world.xyz - uCameraPosition) - 30.0) / 80.0, 0.0, 0.55);
#ifdef POINT_LIGHT
    vWorld = world.xyz;
    vNormal = normal;
    vLight = light;
    vFog = fog;
#else
    // Clamped first, as the framebuffer would have clamped it before the veil was blended over.
    vec3 color = clamp(mix(uColor.rgb * light + uEmission.rgb, uFogColor, fog), 0.0, 1.0);
    vColor = mix(color, uVeil.rgb, uVeil.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
precision mediump float;
uniform highp vec4 uColor;  // also read by the vertex stage, whose floats are highp
out vec4 fragColor;
#ifdef POINT_LIGHT
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLight;
in float vFog;
uniform vec4 uEmission;
uniform vec3 uPointPosition;
uniform vec3 uPointColor;
uniform float uPointRange;
uniform vec3 uFogColor;
uniform vec4 uVeil;
void main() {
    vec3 toLight = uPointPosition - vWorld;
    float distance = length(toLight);
    float fade = clamp(1.0 - distance / uPointRange, 0.0, 1.0);
    vec3 light = vLight + uPointColor * fade * fade *
                          max(dot(normalize(vNormal), toLight / max(distance, 0.001)), 0.0);
    vec3 color = clamp(mix(uColor.rgb * light + uEmission.rgb, uFogColor, vFog), 0.0, 1.0);
    fragColor = vec4(mix(color, uVeil.rgb, uVeil.a), uColor.a);
}
#else
in vec3 vColor;
void main() {
    fragColor = vec4(vColor, uColor.a);
}
#endif
)";

float Hash(uint32_t n) {
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

}  // namespace

GlRenderer::GlRenderer() {
    // Both mesh programs are built here: the point light comes on in the middle of a round,
    // where a compile would stall the frame.
    for (int point = 0; point < 2; ++point) {
        const std::string define =
            point ? "#version 300 es\n#define POINT_LIGHT\n" : "#version 300 es\n";
        MeshProgram& m = meshPrograms_[static_cast<size_t>(point)];
        m.program = gl::BuildProgram((define + kMeshVertex).c_str(),
                                     (define + kMeshFragment).c_str(), error_);
        if (!m.program) break;
        auto at = [&](const char* name) { return glGetUniformLocation(m.program, name); };
        m.u = {at("uModel"),          at("uNormalMatrix"),   at("uViewProjection"), at("uColor"),
               at("uEmission"),       at("uLightDirection"), at("uLightColor"),     at("uAmbient"),
               at("uPointPosition"),  at("uPointColor"),     at("uPointRange"),     at("uFogColor"),
               at("uCameraPosition"), at("uVeil"),           at("uLeastLight")};
    }
    MeshData quad, disc;
    quad.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    disc.AddSphere({0, 0, 0}, 0.5f, 6, 10);
    quad_ = Upload(quad);
    shadowDisc_ = Upload(disc);
    ui_ = std::make_unique<UiPainter>();
    if (error_.empty()) error_ = ui_->error();
    if (FrameTarget::Wanted()) {
        target_ = std::make_unique<FrameTarget>();
        if (!target_->ok()) target_.reset();
    }
}

GlRenderer::~GlRenderer() {
    ui_.reset();
    target_.reset();
    auto release = [](GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    };
    for (auto& [data, mesh] : meshes_) release(mesh.gpu);
    release(quad_);
    release(shadowDisc_);
    for (const MeshProgram& m : meshPrograms_) glDeleteProgram(m.program);
}

GlRenderer::GpuMesh GlRenderer::Upload(const MeshData& data) {
    GpuMesh gpu;
    if (data.vertices.empty()) return gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.vertices.size());
    return gpu;
}

const GlRenderer::GpuMesh* GlRenderer::Mesh(World& world, const std::string& name) {
    const std::shared_ptr<const MeshData>& data = world.resources().LoadMesh(name);
    if (!data) return nullptr;
    // Kept by the mesh data it was made from: a mesh registered again under the same name is
    // other data, and the cache's hold on the old data keeps its address from being reused.
    auto it = meshes_.find(data.get());
    if (it == meshes_.end()) {
        const GpuMesh gpu = Upload(*data);
        it = meshes_.emplace(data.get(), CachedMesh{data, gpu}).first;
    }
    return it->second.gpu.count ? &it->second.gpu : nullptr;
}

void GlRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                          const glm::vec4& emission, float leastLight) {
    const glm::mat3 linear(model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns the winding of every triangle.
    const bool clockwise = viewKeepsHandedness_ != (glm::determinant(linear) < 0.0f);
    if (clockwise != frontClockwise_) {
        frontClockwise_ = clockwise;
        glFrontFace(clockwise ? GL_CW : GL_CCW);
    }
    glUniformMatrix4fv(mu_->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(mu_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(mu_->color, 1, glm::value_ptr(color));
    glUniform4fv(mu_->emission, 1, glm::value_ptr(emission));
    glUniform1f(mu_->leastLight, leastLight);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void GlRenderer::QueueOpaque(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                             const glm::vec4& emission, float leastLight) {
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition_, cameraForward_);
    opaque_.push_back({&mesh, model, color, emission, leastLight, depth});
}

void GlRenderer::DrawOpaque() {
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const QueuedMesh& a, const QueuedMesh& b) { return a.depth < b.depth; });
    // Every opaque mesh is closed, so its back faces are never seen.
    glEnable(GL_CULL_FACE);
    for (const QueuedMesh& q : opaque_) {
        DrawMesh(*q.mesh, q.model, q.color, q.emission, q.leastLight);
    }
    glDisable(GL_CULL_FACE);
    opaque_.clear();
}

void GlRenderer::Draw(World& world) {
    shakeClock_ += world.time().unscaledDeltaTime;
    glViewport(0, 0, width_, height_);
    if (target_) target_->Begin(width_, height_);
    const std::vector<UiDrawItem> ui = BuildUiDrawList(world);
    const UiPainter::Veil veil = UiPainter::FindVeil(world, ui, width_, height_);
    veil_ = veil.color;
    // The interface is laid out before the scene is drawn. Handing the scene to the rasterizer
    // first (to fill in while the texts are rendered) kept two of its scenes in memory at once,
    // which the window's memory cannot spare over a long session.
    ui_->Prepare(world, ui, veil, width_, height_);
    DrawScene(world);
    ui_->Draw();
    if (target_) target_->End(ui_->unitQuad());
    ui_->EndFrame();
    // Hand the frame to the rasterizer now. A window whose swap does not flush (an offscreen
    // surface) would otherwise pile every frame's commands into one batch that only grows.
    glFinish();
}

void GlRenderer::DrawScene(World& world) {
    Camera* camera = Camera::main(world);
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.16f, 0.2f, 0.3f, 1);
    const glm::vec3 cleared = glm::mix(glm::vec3(background), glm::vec3(veil_), veil_.a);
    glClearColor(cleared.r, cleared.g, cleared.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    const float aspect = height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f;
    glm::mat4 view = camera->viewMatrix();
    if (shakeClock_ < shakeUntil_) {
        const float s = 0.08f * (shakeUntil_ - shakeClock_) / 0.3f;
        view = glm::translate(glm::mat4(1.0f), glm::vec3(std::sin(shakeClock_ * 90.0f) * s,
                                                         std::cos(shakeClock_ * 77.0f) * s, 0)) *
               view;
    }
    viewProjection_ = camera->projectionMatrix(aspect) * view;
    const glm::vec3 cameraPosition = camera->transform().position();
    cameraPosition_ = cameraPosition;
    cameraForward_ = camera->transform().forward();
    {
        // Whether world to screen keeps the handedness: then a face turned to the viewer, wound
        // counter-clockwise about its outward normal, lands clockwise on the screen.
        const glm::vec3 ahead = cameraPosition + cameraForward_ * (camera->nearClipPlane + 1.0f);
        auto ndc = [&](const glm::vec3& p) {
            const glm::vec4 clip = viewProjection_ * glm::vec4(p, 1.0f);
            return glm::vec3(clip) / clip.w;
        };
        const glm::vec3 o = ndc(ahead);
        viewKeepsHandedness_ =
            glm::determinant(glm::mat3(ndc(ahead + glm::vec3(0.1f, 0, 0)) - o,
                                       ndc(ahead + glm::vec3(0, 0.1f, 0)) - o,
                                       ndc(ahead + glm::vec3(0, 0, 0.1f)) - o)) > 0.0f;
    }

    // Lights: the first directional light and the first point light that are on.
    glm::vec3 lightColor(0.0f), pointColor(0.0f), pointPosition(0.0f);
    float pointRange = 0.0f;
    bool haveSun = false;
    for (Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->type == Light::Type::Directional && !haveSun) {
            haveSun = true;
            lightDir_ = glm::normalize(light->transform().forward());
            lightColor = light->color * light->intensity;
        } else if (light->type == Light::Type::Point && pointRange == 0.0f) {
            pointRange = light->range;
            pointColor = light->color * light->intensity;
            pointPosition = light->transform().position();
        }
    }
    if (!haveSun) lightColor = glm::vec3(0.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const MeshProgram& program = meshPrograms_[pointRange > 0.0f ? 1 : 0];
    mu_ = &program.u;
    glUseProgram(program.program);
    glUniform4fv(mu_->veil, 1, glm::value_ptr(veil_));
    glUniformMatrix4fv(mu_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(mu_->lightDirection, 1, glm::value_ptr(lightDir_));
    glUniform3fv(mu_->lightColor, 1, glm::value_ptr(lightColor));
    const glm::vec3 ambient = AmbientLight(lightColor);
    glUniform3fv(mu_->ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(mu_->pointPosition, 1, glm::value_ptr(pointPosition));
    glUniform3fv(mu_->pointColor, 1, glm::value_ptr(pointColor));
    glUniform1f(mu_->pointRange, pointRange);
    glUniform3fv(mu_->fogColor, 1, glm::value_ptr(glm::vec3(background)));
    glUniform3fv(mu_->cameraPosition, 1, glm::value_ptr(cameraPosition));

    const glm::vec3 groundUp = ReaderGroundUp(camera->transform().rotation());

    std::vector<std::pair<const MeshRenderer*, glm::mat4>> translucent;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->visible) continue;
        glm::mat4 model = r->transform().localToWorldMatrix();
        if (r->facesReader) {
            const Transform* word = r->transform().parent();
            const glm::vec3 anchor = word ? word->position() : r->transform().position();
            model = ReaderFacingModel(model, anchor, groundUp);
        }
        const glm::vec4 color = r->material ? r->material->color : glm::vec4(1.0f);
        if (color.a < 0.99f) {
            translucent.emplace_back(r, model);
            continue;
        }
        if (const GpuMesh* mesh = Mesh(world, r->mesh)) {
            if (r->material) {
                QueueOpaque(*mesh, model, color, r->material->emission, r->material->leastLight);
            } else {
                QueueOpaque(*mesh, model, color);
            }
        }
    }
    DrawOpaque();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (BlobShadow* shadow : world.FindObjectsOfType<BlobShadow>()) {
        if (shadow->isActiveAndEnabled()) {
            DrawShadow(world, shadow->transform().position(),
                       shadow->GetComponentInParent<Collider>());
        }
    }
    for (const auto& [r, model] : translucent) {
        if (const GpuMesh* mesh = Mesh(world, r->mesh)) {
            DrawMesh(*mesh, model, r->material->color, r->material->emission,
                     r->material->leastLight);
        }
    }
    const glm::mat4 inverseView = glm::inverse(view);
    DrawParticles(world, viewProjection_, glm::vec3(inverseView[0]), glm::vec3(inverseView[1]));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawShadow(World& world, const glm::vec3& at, const Collider* own) {
    // The ray starts a little above the feet, which is inside the character's own body: that
    // box is skipped by starting again just under it.
    Ray ray{at + glm::vec3(0, 0.3f, 0), {0, -1, 0}};
    auto hit = world.physics().Raycast(ray, 20.0f);
    for (int tries = 0; hit && own && hit->collider == own && tries < 2; ++tries) {
        ray.origin.y = own->bounds().min.y - 0.001f;
        hit = world.physics().Raycast(ray, 20.0f);
    }
    if (!hit) return;
    // A ray that starts inside the ground (feet sunk a hair into the cube) meets it at its
    // origin; the shadow belongs on the top face.
    if (hit->distance <= 0.0f) hit->point.y = hit->collider->bounds().max.y;
    const float height = std::max(0.0f, at.y - hit->point.y);
    const float size = 0.75f / (1.0f + height * 0.6f);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), hit->point + glm::vec3(0, 0.015f, 0));
    m = glm::scale(m, {size, 0.01f, size});
    DrawMesh(shadowDisc_, m, {0, 0, 0, 0.32f / (1.0f + height)});
}

void GlRenderer::DrawParticles(World& world, const glm::mat4&, const glm::vec3& camRight,
                               const glm::vec3& camUp) {
    const glm::vec3 forward = glm::normalize(glm::cross(camRight, camUp));
    const double now = world.time().time;
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isActiveAndEnabled() || !p->isPlaying()) continue;
        const float duration = std::max(p->duration, 0.05f);
        const float age = static_cast<float>(now - p->startedAt());
        const int count = std::min(p->burstCount, 60);
        const glm::vec3 origin = p->transform().position();
        const bool ring = p->shape == ParticleSystem::Shape::Ring;
        for (int i = 0; i < count; ++i) {
            const uint32_t seed = static_cast<uint32_t>(i * 7919 + p->playCount() * 104729);
            // Looping systems stagger their particles over the duration.
            float t = p->loop ? std::fmod(age + duration * Hash(seed + 5), duration) : age;
            const float life = t / duration;
            if (life >= 1.0f) continue;
            glm::vec3 at;
            if (ring) {
                const float angle = 6.2831853f * (static_cast<float>(i) + 0.3f * Hash(seed)) /
                                    static_cast<float>(count);
                const float reach = p->startSpeed * t * (1.0f - 0.35f * life);
                at = origin + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * reach;
            } else {
                const glm::vec3 dir = glm::normalize(
                    glm::vec3(Hash(seed) - 0.5f, 0.6f + Hash(seed + 1), Hash(seed + 2) - 0.5f));
                const float speed = p->startSpeed * (0.5f + Hash(seed + 3));
                at = origin + dir * speed * t + glm::vec3(0, -2.5f, 0) * t * t;
            }
            const float size = p->startSize * (1.0f - life * 0.7f);
            glm::mat4 m(1.0f);
            m[0] = glm::vec4(camRight * size, 0);
            m[1] = glm::vec4(camUp * size, 0);
            m[2] = glm::vec4(forward, 0);
            m[3] = glm::vec4(at, 1);
            glm::vec4 color = p->startColor;
            DrawMesh(quad_, m, {0, 0, 0, color.a * (1.0f - life)}, color);
        }
    }
}

}  // namespace calcora
