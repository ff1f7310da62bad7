#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "platform/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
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

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec4 uRect;
uniform vec4 uUvRect;
uniform vec2 uCenter;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vec2 position = mix(uRect.xy, uRect.zw, aCorner);
    vUv = mix(uUvRect.xy, uUvRect.zw, aCorner);
    vLocal = position - uCenter;
    gl_Position = vec4(position.x / uScreen.x * 2.0 - 1.0, 1.0 - position.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// Compiled once per kind of rectangle drawn (see UiShaderFlags), so that a plain panel pays for
// no rounded corner, texture or ring test: a software rasterizer runs every line of a shader for
// every pixel covered.
const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uRadialAmount;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
#ifdef TEXTURED
    color.a *= texture(uTexture, vUv).r;
#endif
#ifdef ROUNDED
    vec2 q = abs(vLocal) - uHalfSize + vec2(uRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#ifdef RADIAL
    // Clockwise from the top, as a countdown ring empties.
    float angle = atan(vLocal.x, -vLocal.y);
    float t = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
    if (t > uRadialAmount) discard;
#endif
#if defined(TEXTURED) || defined(ROUNDED)
    if (color.a <= 0.003) discard;
#endif
    fragColor = color;
}
)";

// The number and operator models on the cube tops. They are drawn lying flat and turned to the
// reader: their right stays along world x, where the digits of a number are laid out, and their
// up follows the camera's up on the ground, so a digit reads upright from the angled view as
// from above, and never mirrored. Their turn about the vertical in the scene is not used: these
// models are built facing the reader already.
bool IsGlyph(const std::string& mesh) {
    static const std::set<std::string> kGlyphs = {
        "Digit0", "Digit1", "Digit2", "Digit3",   "Digit4", "Digit5", "Digit6",
        "Digit7", "Digit8", "Digit9", "Dash",     "Colon",  "Point",  "FractionBar",
        "Plus",   "Minus",  "Times",  "Multiply", "Divide", "Equals"};
    return kGlyphs.count(mesh) > 0;
}

glm::mat4 GlyphModel(const glm::mat4& model, const glm::vec3& groundUp) {
    const float scale = glm::length(glm::vec3(model[1]));
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(scale, 0, 0, 0);
    m[1] = glm::vec4(0, scale, 0, 0);
    m[2] = glm::vec4(groundUp * scale, 0);
    m[3] = model[3];
    return m;
}

float Hash(uint32_t n) {
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

// The colour a graphic is drawn in: its own with the item's alpha, and the state of a control
// it shows: pressed is darker, unavailable is faded.
glm::vec4 ItemColor(const UiDrawItem& item) {
    const Graphic* g = item.graphic;
    glm::vec4 color = g->color;
    color.a = item.alpha;
    if (const Selectable* s = g->GetComponent<Selectable>(); s && s->targetGraphic == g) {
        if (!s->IsInteractable()) {
            color = glm::vec4(glm::vec3(color) * 0.6f + 0.25f, color.a * 0.7f);
        } else if (s->pressed()) {
            color = glm::vec4(glm::vec3(color) * 0.8f, color.a);
        }
    }
    if (const auto* image = dynamic_cast<const Image*>(g); image && image->sprite)
        color *= image->sprite->tint;
    return color;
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
        m.u = {at("uModel"),          at("uNormalMatrix"), at("uViewProjection"),
               at("uColor"),          at("uEmission"),     at("uLightDirection"),
               at("uLightColor"),     at("uAmbient"),      at("uPointPosition"),
               at("uPointColor"),     at("uPointRange"),   at("uFogColor"),
               at("uCameraPosition"), at("uVeil")};
    }
    if (meshPrograms_[1].program) UiProgram(0);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    text_ = std::make_unique<TextCache>();
    if (FrameTarget::Wanted()) {
        target_ = std::make_unique<FrameTarget>();
        if (!target_->ok()) target_.reset();
    }
    if (!text_->ok() && error_.empty()) error_ = "DejaVu Sans not found";
}

GlRenderer::~GlRenderer() {
    text_.reset();
    target_.reset();
    for (auto& [name, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    for (const MeshProgram& m : meshPrograms_) glDeleteProgram(m.program);
    for (const UiShader& shader : uiShaders_) glDeleteProgram(shader.program);
}

const GlRenderer::GpuMesh* GlRenderer::Mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second.count ? &it->second : nullptr;
    GpuMesh& gpu = meshes_[name];
    MeshData quad;
    const MeshData* data = BuiltInMesh(name);
    if (name == "__quad") {
        quad.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
        data = &quad;
    }
    if (!data || data->vertices.empty()) return nullptr;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data->vertices.size() * sizeof(MeshVertex)),
                 data->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data->vertices.size());
    return &gpu;
}

const GlRenderer::UiShader* GlRenderer::UiProgram(int features) {
    UiShader& shader = uiShaders_[static_cast<size_t>(features)];
    if (shader.program) return &shader;
    std::string fragment = "#version 300 es\n";
    if (features & kUiTextured) fragment += "#define TEXTURED\n";
    if (features & kUiRounded) fragment += "#define ROUNDED\n";
    if (features & kUiRadial) fragment += "#define RADIAL\n";
    fragment += kUiFragment;
    shader.program = gl::BuildProgram(kUiVertex, fragment.c_str(), error_);
    if (!shader.program) return nullptr;
    auto at = [&](const char* name) { return glGetUniformLocation(shader.program, name); };
    shader.screen = at("uScreen");
    shader.rect = at("uRect");
    shader.uvRect = at("uUvRect");
    shader.center = at("uCenter");
    shader.color = at("uColor");
    shader.halfSize = at("uHalfSize");
    shader.radius = at("uRadius");
    shader.radialAmount = at("uRadialAmount");
    return &shader;
}

void GlRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                          const glm::vec4& emission) {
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
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void GlRenderer::QueueOpaque(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                             const glm::vec4& emission) {
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition_, cameraForward_);
    opaque_.push_back({&mesh, model, color, emission, depth});
}

void GlRenderer::DrawOpaque() {
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const QueuedMesh& a, const QueuedMesh& b) { return a.depth < b.depth; });
    // Every opaque mesh is closed, so its back faces are never seen.
    glEnable(GL_CULL_FACE);
    for (const QueuedMesh& q : opaque_) DrawMesh(*q.mesh, q.model, q.color, q.emission);
    glDisable(GL_CULL_FACE);
    opaque_.clear();
}

void GlRenderer::Draw(World& world) {
    shakeClock_ += world.time().unscaledDeltaTime;
    glViewport(0, 0, width_, height_);
    if (target_) target_->Begin(width_, height_);
    const std::vector<UiDrawItem> ui = BuildUiDrawList(world);
    const int veilAt = FindVeil(world, ui);
    DrawScene(world);
    DrawUi(world, ui, veilAt);
    if (target_) target_->End(quadVao_);
    text_->EndFrame();
    // Hand the frame to the rasterizer now. A window whose swap does not flush (an offscreen
    // surface) would otherwise pile every frame's commands into one batch that only grows.
    glFinish();
}

int GlRenderer::FindVeil(World& world, const std::vector<UiDrawItem>& ui) {
    veil_ = glm::vec4(0.0f);
    const float sx = static_cast<float>(width_) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height_) / std::max(1, world.screen().height);
    for (int i = static_cast<int>(ui.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = ui[static_cast<size_t>(i)];
        const auto* image = item.kind == UiDrawItem::Kind::Graphic
                                ? dynamic_cast<const Image*>(item.graphic)
                                : nullptr;
        if (!image || image->type == Image::Type::Filled || image->cornerRadius > 0.0f) continue;
        const Rect& r = item.screenRect;
        if (r.x * sx > 0.0f || r.y * sy > 0.0f || (r.x + r.width) * sx < width_ ||
            (r.y + r.height) * sy < height_)
            continue;
        veil_ = glm::clamp(ItemColor(item), 0.0f, 1.0f);
        return i;
    }
    return -1;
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
    const glm::vec3 ambient =
        glm::vec3(0.36f, 0.38f, 0.45f) * (0.45f + 0.55f * std::min(1.0f, glm::length(lightColor)));
    glUniform3fv(mu_->ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(mu_->pointPosition, 1, glm::value_ptr(pointPosition));
    glUniform3fv(mu_->pointColor, 1, glm::value_ptr(pointColor));
    glUniform1f(mu_->pointRange, pointRange);
    glUniform3fv(mu_->fogColor, 1, glm::value_ptr(glm::vec3(background)));
    glUniform3fv(mu_->cameraPosition, 1, glm::value_ptr(cameraPosition));

    // The camera's up laid on the ground; looking straight down it is the camera's own up.
    const glm::vec3 cameraUp = camera->transform().rotation() * glm::vec3(0, 1, 0);
    glm::vec3 groundUp(cameraUp.x, 0.0f, cameraUp.z);
    groundUp = glm::length(groundUp) > 1e-3f ? glm::normalize(groundUp) : glm::vec3(0, 0, 1);
    // Past a quarter turn world x would run right to left and the glyph would mirror.
    if (groundUp.z < 0.05f) groundUp = glm::vec3(0, 0, 1);

    std::vector<std::pair<glm::vec3, const Collider*>> shadows;
    std::vector<std::pair<const MeshRenderer*, glm::mat4>> translucent;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->visible) continue;
        glm::mat4 model = r->transform().localToWorldMatrix();
        if (r->mesh == "Girl" || r->mesh == "Boy") {
            DrawCharacter(world, *r, model);
            shadows.emplace_back(r->transform().position(), r->GetComponentInParent<Collider>());
            continue;
        }
        if (IsGlyph(r->mesh)) model = GlyphModel(model, groundUp);
        const glm::vec4 color = r->material ? r->material->color : glm::vec4(1.0f);
        if (color.a < 0.99f) {
            translucent.emplace_back(r, model);
            continue;
        }
        if (const GpuMesh* mesh = Mesh(r->mesh)) {
            QueueOpaque(*mesh, model, color, r->material ? r->material->emission : glm::vec4(0));
        }
    }
    DrawOpaque();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& [at, own] : shadows) DrawShadow(world, at, own);
    for (const auto& [r, model] : translucent) {
        if (const GpuMesh* mesh = Mesh(r->mesh)) {
            DrawMesh(*mesh, model, r->material->color, r->material->emission);
        }
    }
    const glm::mat4 inverseView = glm::inverse(view);
    DrawParticles(world, viewProjection_, glm::vec3(inverseView[0]), glm::vec3(inverseView[1]));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawCharacter(World& world, const MeshRenderer& r, const glm::mat4& model) {
    const GpuMesh* box = Mesh("Box");
    const GpuMesh* sphere = Mesh("Sphere");
    if (!box || !sphere) return;
    const Animator* animator = r.GetComponentInParent<Animator>();
    const bool running = animator && animator->GetBool("IsRunning");
    const bool falling = animator && animator->GetBool("IsFalling");
    const float t = static_cast<float>(world.time().time);
    const float swing = running ? std::sin(t * 11.0f) * 0.7f : 0.0f;
    const bool girl = r.mesh == "Girl";
    const glm::vec4 clothes = r.material ? r.material->color : glm::vec4(0.9f, 0.4f, 0.5f, 1);
    const glm::vec4 skin(1.0f, 0.82f, 0.68f, 1.0f);
    const glm::vec4 hair =
        girl ? glm::vec4(0.45f, 0.25f, 0.12f, 1) : glm::vec4(0.2f, 0.14f, 0.1f, 1);
    const glm::vec4 dark(0.12f, 0.12f, 0.16f, 1.0f);
    const float bob = running ? std::abs(std::sin(t * 11.0f)) * 0.05f : 0.0f;

    auto part = [&](const GpuMesh& mesh, glm::vec3 pivot, float angleX, glm::vec3 offset,
                    glm::vec3 size, const glm::vec4& color) {
        glm::mat4 m = glm::translate(model, pivot + glm::vec3(0, bob, 0));
        m = glm::rotate(m, angleX, glm::vec3(1, 0, 0));
        m = glm::translate(m, offset);
        m = glm::scale(m, size);
        QueueOpaque(mesh, m, color);
    };
    // Legs swing from the hips, arms against them; falling throws the arms up.
    part(*box, {-0.1f, 0.45f, 0}, swing, {0, -0.22f, 0}, {0.14f, 0.45f, 0.16f}, dark);
    part(*box, {0.1f, 0.45f, 0}, -swing, {0, -0.22f, 0}, {0.14f, 0.45f, 0.16f}, dark);
    part(*box, {0, 0.45f, 0}, 0, {0, 0.2f, 0}, {0.38f, 0.42f, 0.24f}, clothes);
    if (girl) part(*box, {0, 0.45f, 0}, 0, {0, 0.02f, 0}, {0.46f, 0.14f, 0.3f}, clothes);
    const float armUp = falling ? -2.7f : 0.0f;
    part(*box, {-0.26f, 0.84f, 0}, armUp - swing, {0, -0.18f, 0}, {0.11f, 0.38f, 0.13f}, clothes);
    part(*box, {0.26f, 0.84f, 0}, armUp + swing, {0, -0.18f, 0}, {0.11f, 0.38f, 0.13f}, clothes);
    part(*sphere, {0, 1.05f, 0}, 0, {0, 0, 0}, {0.34f, 0.34f, 0.32f}, skin);
    part(*box, {0, 1.05f, 0}, 0, {-0.07f, 0.02f, 0.16f}, {0.05f, 0.06f, 0.02f}, dark);
    part(*box, {0, 1.05f, 0}, 0, {0.07f, 0.02f, 0.16f}, {0.05f, 0.06f, 0.02f}, dark);
    part(*box, {0, 1.05f, 0}, 0, {0, 0.14f, -0.02f}, {0.36f, 0.1f, 0.34f}, hair);
    if (girl) {
        part(*box, {0, 1.05f, 0}, 0, {0, -0.02f, -0.15f}, {0.34f, 0.3f, 0.08f}, hair);
        part(*sphere, {0, 1.05f, 0}, 0, {0, -0.12f, -0.24f}, {0.14f, 0.22f, 0.14f}, hair);
    } else {
        part(*box, {0, 1.05f, 0}, 0, {0, 0.12f, 0.14f}, {0.34f, 0.04f, 0.14f}, clothes);
    }
}

void GlRenderer::DrawShadow(World& world, const glm::vec3& at, const Collider* own) {
    const GpuMesh* sphere = Mesh("Sphere");
    if (!sphere) return;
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
    DrawMesh(*sphere, m, {0, 0, 0, 0.32f / (1.0f + height)});
}

void GlRenderer::DrawParticles(World& world, const glm::mat4&, const glm::vec3& camRight,
                               const glm::vec3& camUp) {
    const GpuMesh* quad = Mesh("__quad");
    if (!quad) return;
    const glm::vec3 forward = glm::normalize(glm::cross(camRight, camUp));
    const double now = world.time().time;
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isActiveAndEnabled() || !p->isPlaying()) continue;
        const float duration = std::max(p->duration, 0.05f);
        const float age = static_cast<float>(now - p->startedAt());
        const int count = std::min(p->burstCount, 60);
        const glm::vec3 origin = p->transform().position();
        // A system named as a ring spreads flat and evenly around its origin; the others
        // fountain up and fall.
        const bool ring = p->gameObject().name().find("Ring") != std::string::npos;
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
            DrawMesh(*quad, m, {0, 0, 0, color.a * (1.0f - life)}, color);
        }
    }
}

// ---- screen space ----------------------------------------------------------------------------

void GlRenderer::DrawUiRect(const Rect& r, const glm::vec4& color, float radius, GLuint texture,
                            glm::vec4 fill, int radialFill, float radialAmount) {
    // fill: the part of the rect drawn, as fractions (x0, y0, x1, y1); uv follow it.
    const float x0 = r.x + r.width * fill.x, x1 = r.x + r.width * fill.z;
    const float y0 = r.y + r.height * fill.y, y1 = r.y + r.height * fill.w;
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    const int features = (texture ? kUiTextured : 0) | (radius > 0.0f ? kUiRounded : 0) |
                         (radialFill == 1 ? kUiRadial : 0);
    // Without a texture or corners the alpha is the same over the whole rectangle.
    if (!(features & (kUiTextured | kUiRounded)) && color.a <= 0.003f) return;
    const UiShader* shader = UiProgram(features);
    if (!shader) return;
    if (shader != currentUi_) {
        currentUi_ = shader;
        glUseProgram(shader->program);
        glUniform2f(shader->screen, static_cast<float>(width_), static_cast<float>(height_));
    }
    const glm::vec2 c = r.center();
    glUniform4f(shader->rect, x0, y0, x1, y1);
    glUniform4fv(shader->uvRect, 1, glm::value_ptr(fill));
    glUniform2f(shader->center, c.x, c.y);
    // The colour is the same over the rectangle, so the veil is mixed in here, once, rather than
    // at every pixel; clamped first, as the framebuffer would have clamped it.
    const glm::vec3 shown =
        glm::mix(glm::clamp(glm::vec3(color), 0.0f, 1.0f), glm::vec3(veil_), veil_.a);
    glUniform4f(shader->color, shown.r, shown.g, shown.b, color.a);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (features & kUiRounded) {
        glUniform2f(shader->halfSize, r.width * 0.5f, r.height * 0.5f);
        glUniform1f(shader->radius, radius);
    }
    if (features & kUiRadial) glUniform1f(shader->radialAmount, radialAmount);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlRenderer::DrawUiText(const std::string& text, const Rect& r, int pixelSize, bool bold,
                            int alignment, const glm::vec4& color, bool bestFit, int minSize,
                            const glm::vec4& outline) {
    if (text.empty() || r.width <= 1.0f) return;
    const int wrap = static_cast<int>(r.width);
    if (bestFit) {
        // Below the smallest size the layout asked for only when even that would spill out of
        // the box: a smaller text can still be read, one drawn over its neighbours cannot.
        const int floor = std::max(12, std::min(minSize, minSize * 3 / 4));
        for (int lowest = minSize;; lowest = floor) {
            while (pixelSize > lowest) {
                const glm::ivec2 size = text_->Measure(text, pixelSize, bold, wrap);
                if (size.y <= r.height && size.x <= r.width) break;
                pixelSize = std::max(lowest, pixelSize * 9 / 10);
            }
            if (lowest == floor || text_->Measure(text, pixelSize, bold, wrap).y <= r.height) break;
        }
    }
    const TextTexture* t = text_->Get(text, pixelSize, bold, wrap);
    if (!t) return;
    const int column = alignment % 3, row = alignment / 3;
    const float x = r.x + (r.width - t->width) * (column * 0.5f);
    const float y = r.y + (r.height - t->height) * (row * 0.5f);
    Rect at{std::round(x), std::round(y), static_cast<float>(t->width),
            static_cast<float>(t->height)};
    // The texture holds every line at the wrap width; a centred or right anchor moves the block.
    if (outline.a > 0.0f) {
        const float o = std::max(1.0f, pixelSize / 16.0f);
        for (glm::vec2 d : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)}) {
            DrawUiRect({at.x + d.x, at.y + d.y, at.width, at.height},
                       {outline.r, outline.g, outline.b, outline.a * color.a}, 0, t->texture);
        }
    }
    DrawUiRect(at, color, 0, t->texture);
}

void GlRenderer::DrawUi(World& world, const std::vector<UiDrawItem>& ui, int veilAt) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each rectangle picks its program; the screen size is set again as one is taken up.
    currentUi_ = nullptr;
    glBindVertexArray(quadVao_);
    // The layout is in the World's screen pixels; the drawable may be larger on high-DPI screens.
    const float sx = static_cast<float>(width_) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height_) / std::max(1, world.screen().height);
    auto toPixels = [&](const Rect& r) {
        return Rect{r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    };

    for (int i = 0; i < static_cast<int>(ui.size()); ++i) {
        const UiDrawItem& item = ui[static_cast<size_t>(i)];
        // The veil is already in everything drawn before it; what comes after is drawn clear.
        if (i == veilAt) {
            veil_ = glm::vec4(0.0f);
            continue;
        }
        const Rect r = toPixels(item.screenRect);
        if (item.kind == UiDrawItem::Kind::DropdownList) {
            const Dropdown& d = *item.dropdown;
            for (int row = 0; row < static_cast<int>(d.options.size()); ++row) {
                const Rect at = toPixels(d.OptionScreenRect(row));
                const bool chosen = row == d.value();
                DrawUiRect(at, chosen ? glm::vec4(0.85f, 0.92f, 1.0f, 1) : glm::vec4(1, 1, 1, 1),
                           6.0f * sy);
                DrawUiText(d.options[static_cast<size_t>(row)],
                           {at.x + 12 * sx, at.y, at.width - 24 * sx, at.height},
                           static_cast<int>(at.height * 0.5f), false, 3, {0.15f, 0.17f, 0.25f, 1},
                           true, 8, {});
            }
            continue;
        }
        const Graphic* g = item.graphic;
        const glm::vec4 color = ItemColor(item);
        if (const auto* text = dynamic_cast<const Text*>(g)) {
            const int px = static_cast<int>(std::round(text->fontSize * item.scale.y * sy));
            DrawUiText(text->text, r, px, text->bold, static_cast<int>(text->alignment), color,
                       text->bestFit, static_cast<int>(text->minSize * item.scale.y * sy),
                       text->outlineColor);
        } else if (const auto* image = dynamic_cast<const Image*>(g)) {
            const float radius = image->cornerRadius * item.scale.y * sy;
            if (image->type == Image::Type::Filled) {
                const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
                if (image->fillMethod == Image::FillMethod::Horizontal) {
                    DrawUiRect(r, color, radius, 0, {0, 0, f, 1});
                } else if (image->fillMethod == Image::FillMethod::Vertical) {
                    DrawUiRect(r, color, radius, 0, {0, 1 - f, 1, 1});
                } else {
                    DrawUiRect(r, color, radius, 0, {0, 0, 1, 1}, 1, f);
                }
            } else {
                DrawUiRect(r, color, radius);
            }
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace calcora
