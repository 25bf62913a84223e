#include "app/renderer/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VisionCone.h"

namespace {

const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* LitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLight;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    // Both sides are lit as the one facing the eye: open shapes (planes,
    // quads) and mirrored windings look the same.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLight), 0.0);
    vec3 ambient = mix(vec3(0.32, 0.30, 0.28), vec3(0.52, 0.56, 0.64), 0.5 + 0.5 * n.y);
    float specular = pow(max(dot(reflect(uLight, n), toEye), 0.0), 24.0) * 0.12;
    vec3 c = uColor.rgb * (ambient + 0.72 * diffuse) + specular + uEmission;
    fragColor = vec4(min(c, vec3(1.0)), uColor.a);
}
)";

const char* FlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* FlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (vUv.x >= 0.0) {
        float d = length(vUv * 2.0 - 1.0);
        a = clamp(1.0 - d, 0.0, 1.0) * 1.6;
        if (d > 1.0) discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * min(a, 1.0));
}
)";

// Light from high up, behind the left shoulder of a camera that looks along +z.
const glm::vec3 LightDirection = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));
const glm::vec4 ShadowColor{0.f, 0.f, 0.f, 1.f};

// The view without a camera in the scene: from behind and above the origin.
glm::mat4 FallbackView(glm::vec3& position) {
    position = {0.f, 14.f, -12.f};
    // The engine looks along +z, as a left-handed look-at does; GL looks down -z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) *
           glm::lookAtLH(position, glm::vec3(0.f, 0.f, 4.f), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

SceneRenderer::SceneRenderer(const ModelLibrary& models)
    : _models(models), _lit(LitVertex, LitFragment), _flat(FlatVertex, FlatFragment) {
    _uModel = _lit.Uniform("uModel");
    _uViewProjection = _lit.Uniform("uViewProjection");
    _uNormalMatrix = _lit.Uniform("uNormalMatrix");
    _uColor = _lit.Uniform("uColor");
    _uEmission = _lit.Uniform("uEmission");
    _uLight = _lit.Uniform("uLight");
    _uCamera = _lit.Uniform("uCamera");
    _uFlatViewProjection = _flat.Uniform("uViewProjection");
    _disc = std::make_unique<GpuMesh>(Geometry::Disc());

    glGenVertexArrays(1, &_batchVao);
    glGenBuffers(1, &_batchVbo);
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_batchVbo);
    glDeleteVertexArrays(1, &_batchVao);
}

const GpuMesh& SceneRenderer::MeshFor(engine::Primitive primitive, glm::vec3& scale) {
    if (primitive == engine::Primitive::Capsule) {
        // A capsule is made for its proportions, so that its caps stay round.
        const float across = std::max(std::max(std::abs(scale.x), std::abs(scale.z)), 1e-4f);
        const float height = std::max(std::round(std::abs(scale.y) / across * 10.f) / 10.f, 1.f);
        auto& mesh = _capsules[static_cast<int>(height * 10.f)];
        if (!mesh) mesh = std::make_unique<GpuMesh>(Geometry::Capsule(height));
        scale.y /= height;
        return *mesh;
    }
    auto& mesh = _primitives[static_cast<int>(primitive)];
    if (!mesh) mesh = std::make_unique<GpuMesh>(Geometry::Of(primitive));
    return *mesh;
}

void SceneRenderer::Draw(engine::Context& context, glm::ivec2 viewport, FrameStats& stats) {
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    auto& registry = engine::RenderRegistry::Of(context);
    engine::Camera* camera = engine::Camera::Main(context);
    if (!camera && !registry.Cameras().empty()) camera = registry.Cameras().front();
    glm::mat4 projection;
    glm::vec4 background{0.46f, 0.62f, 0.78f, 1.f};
    if (camera) {
        _view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix(aspect);
        _cameraPosition = camera->transform().Position();
        background = camera->BackgroundColor();
    } else {
        _view = FallbackView(_cameraPosition);
        projection = glm::perspectiveRH_NO(glm::radians(55.f), aspect, 0.3f, 500.f);
    }
    _viewProjection = projection * _view;
    const glm::mat4 cameraToWorld = glm::inverse(_view);
    _cameraRight = glm::normalize(glm::vec3(cameraToWorld[0]));
    _cameraUp = glm::normalize(glm::vec3(cameraToWorld[1]));

    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(background.x, background.y, background.z, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _opaque.clear();
    _transparent.clear();
    _shadows.clear();
    _batchVertices.clear();
    _batches.clear();
    for (engine::MeshRenderer* r : registry.RenderersOf<engine::MeshRenderer>()) CollectMesh(*r);
    CollectLines(context);
    CollectVisionCones(context);
    CollectParticles(context);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawSurfaces(_opaque, stats);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
    DrawSurfaces(_shadows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    std::sort(_transparent.begin(), _transparent.end(), [](const Surface& a, const Surface& b) { return a.depth > b.depth; });
    DrawSurfaces(_transparent, stats);
    DrawBatches(stats);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::CollectMesh(engine::MeshRenderer& renderer) {
    const glm::mat4 world = renderer.transform().LocalToWorldMatrix();
    const Model* model = renderer.Parts().empty() ? _models.Find(renderer.Model()) : nullptr;
    std::vector<engine::MeshPart> parts;
    if (model) {
        parts = model->parts;
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&renderer)) skinned->ApplyBlendShapes(parts);
    } else {
        parts = renderer.PosedParts();
    }
    // The animator may sit on the renderer's object or on the body above it.
    const engine::Animator* animator = nullptr;
    for (engine::Transform* t = &renderer.transform(); t && !animator; t = t->Parent())
        animator = t->gameObject().GetComponent<engine::Animator>();
    glm::mat4 body(1.f);
    bool fallen = false;
    if (animator && !animator->CurrentStateName().empty()) {
        // A switched-off animator has handed its figure to the ragdoll: it
        // is drawn fallen, as at the end of dying, flat on the ground.
        fallen = !animator->Enabled();
        ModelPose pose = ModelLibrary::Pose(parts, fallen ? "Die" : animator->CurrentStateName(),
                                            fallen ? 1.f : animator->ClipPhase());
        // Limbs move on library models only; the whole figure (every renderer
        // below the animator: the body, arrows stuck in it, worn pieces) turns
        // with the body about the animator's object.
        if (model) parts = std::move(pose.parts);
        const glm::mat4 pivot = animator->transform().LocalToWorldMatrix();
        body = pivot * pose.body * glm::inverse(pivot);
    }
    const glm::vec3 origin(world[3]);
    float shadowRadius = 0.f, shadowAlpha = 0.f;
    bool anySolid = false;
    for (const engine::MeshPart& part : parts) {
        const engine::Material& material = renderer.DrawMaterial(part.material);
        glm::vec4 color = material.Color();
        glm::vec3 emission = material.Emission();
        if (model && !model->palette.empty()) {
            const auto& paint = model->palette[std::min(static_cast<size_t>(std::max(part.material, 0)), model->palette.size() - 1)];
            color *= paint.color;
            emission += paint.emission;
        }
        if (color.w <= 0.f) continue;
        glm::vec3 scale = part.scale;
        const GpuMesh& mesh = MeshFor(part.primitive, scale);
        const glm::mat4 local = glm::translate(glm::mat4(1.f), part.position) * glm::mat4_cast(part.rotation) *
                                glm::scale(glm::mat4(1.f), scale);
        const glm::mat4 m = body * world * local;
        const glm::vec3 centre(m[3]);
        const glm::vec4 eye = _view * glm::vec4(centre, 1.f);
        Surface s{&mesh, m, color, emission, -eye.z};
        const bool transparent = material.Transparent() || color.w < 1.f;
        (transparent ? _transparent : _opaque).push_back(s);

        const bool flat = part.primitive == engine::Primitive::Plane || part.primitive == engine::Primitive::Quad;
        if (!flat) {
            anySolid = true;
            const float reach = glm::length(glm::vec2(centre.x - origin.x, centre.z - origin.z)) +
                                0.5f * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
            shadowRadius = std::max(shadowRadius, reach);
            shadowAlpha = std::max(shadowAlpha, color.w);
        }
    }
    const bool castsShadow = (model ? model->castsShadow : anySolid) && !fallen;
    // Things below the floor (a ballista before it rises) and large pieces of
    // the set cast none.
    if (castsShadow && anySolid && origin.y > -0.3f && shadowRadius < 2.5f)
        AddShadow(origin, shadowRadius * 1.1f, shadowAlpha * std::clamp(1.f - origin.y / 4.f, 0.f, 1.f));
}

void SceneRenderer::AddShadow(const glm::vec3& centre, float radius, float strength) {
    if (strength <= 0.f || radius <= 0.f) return;
    const glm::mat4 m = glm::translate(glm::mat4(1.f), {centre.x, 0.01f, centre.z}) *
                        glm::scale(glm::mat4(1.f), glm::vec3(radius * 2.f, 1.f, radius * 2.f));
    _shadows.push_back({_disc.get(), m, glm::vec4(glm::vec3(ShadowColor), 0.35f * strength), glm::vec3(0.f), 0.f});
}

void SceneRenderer::CollectLines(engine::Context& context) {
    for (engine::LineRenderer* line : engine::RenderRegistry::Of(context).RenderersOf<engine::LineRenderer>()) {
        const std::vector<glm::vec3> points = line->WorldPositions();
        if (points.size() < 2) continue;
        const glm::vec4 color = line->Color() * line->DrawMaterial(0).Color();
        if (color.w <= 0.f) continue;
        const size_t first = _batchVertices.size();
        const float half = line->Width() * 0.5f;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 toEye = _cameraPosition - (a + b) * 0.5f;
            glm::vec3 side = glm::cross(b - a, toEye);
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side) * half;
            const BatchVertex v0{a - side, color, {-1.f, -1.f}}, v1{a + side, color, {-1.f, -1.f}},
                v2{b + side, color, {-1.f, -1.f}}, v3{b - side, color, {-1.f, -1.f}};
            _batchVertices.insert(_batchVertices.end(), {v0, v1, v2, v0, v2, v3});
        }
        const glm::vec4 eye = _view * glm::vec4(points.front(), 1.f);
        if (_batchVertices.size() > first) _batches.push_back({first, _batchVertices.size() - first, -eye.z});
    }
}

void SceneRenderer::CollectVisionCones(engine::Context& context) {
    for (engine::VisionCone* cone : engine::RenderRegistry::Of(context).RenderersOf<engine::VisionCone>()) {
        if (!cone->Drawn()) continue;
        glm::vec4 color = cone->DrawMaterial(0).Color();
        // A cone is a see-through floor marking whatever its material says.
        color.w = std::min(color.w, 0.45f);
        const glm::mat4 world = cone->transform().LocalToWorldMatrix();
        const std::vector<glm::vec3> fan = cone->FanPoints();
        if (fan.size() < 3) continue;
        const size_t first = _batchVertices.size();
        const glm::vec3 lift(0.f, 0.02f, 0.f);
        const glm::vec3 apex = glm::vec3(world * glm::vec4(fan[0], 1.f)) + lift;
        for (size_t i = 1; i + 1 < fan.size(); ++i) {
            const glm::vec3 p = glm::vec3(world * glm::vec4(fan[i], 1.f)) + lift;
            const glm::vec3 q = glm::vec3(world * glm::vec4(fan[i + 1], 1.f)) + lift;
            glm::vec4 rim = color;
            rim.w *= 0.35f;
            _batchVertices.insert(_batchVertices.end(), {BatchVertex{apex, color, {-1.f, -1.f}},
                                                         BatchVertex{p, rim, {-1.f, -1.f}},
                                                         BatchVertex{q, rim, {-1.f, -1.f}}});
        }
        const glm::vec4 eye = _view * glm::vec4(apex, 1.f);
        _batches.push_back({first, _batchVertices.size() - first, -eye.z});
    }
}

void SceneRenderer::CollectParticles(engine::Context& context) {
    for (engine::ParticleSystem* system : engine::RenderRegistry::Of(context).RenderersOf<engine::ParticleSystem>()) {
        const auto& particles = system->Particles();
        if (particles.empty()) continue;
        const bool local = system->GetSimulationSpace() == engine::SimulationSpace::Local;
        const glm::mat4 world = local ? system->transform().LocalToWorldMatrix() : glm::mat4(1.f);
        const glm::vec4 tint = system->DrawMaterial(0).Color();
        const size_t first = _batchVertices.size();
        for (const engine::Particle& p : particles) {
            const glm::vec4 color = p.color * tint;
            if (color.w <= 0.f || p.size <= 0.f) continue;
            const glm::vec3 c(world * glm::vec4(p.position, 1.f));
            const glm::vec3 r = _cameraRight * (p.size * 0.5f), u = _cameraUp * (p.size * 0.5f);
            const BatchVertex v0{c - r - u, color, {0.f, 0.f}}, v1{c + r - u, color, {1.f, 0.f}},
                v2{c + r + u, color, {1.f, 1.f}}, v3{c - r + u, color, {0.f, 1.f}};
            _batchVertices.insert(_batchVertices.end(), {v0, v1, v2, v0, v2, v3});
        }
        const glm::vec4 eye = _view * glm::vec4(glm::vec3(system->transform().Position()), 1.f);
        if (_batchVertices.size() > first) _batches.push_back({first, _batchVertices.size() - first, -eye.z});
    }
}

void SceneRenderer::DrawSurfaces(const std::vector<Surface>& surfaces, FrameStats& stats) {
    if (surfaces.empty()) return;
    _lit.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniform3fv(_uLight, 1, glm::value_ptr(LightDirection));
    glUniform3fv(_uCamera, 1, glm::value_ptr(_cameraPosition));
    for (const Surface& s : surfaces) {
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(s.model));
        glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(s.model));
        glUniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(_uColor, 1, glm::value_ptr(s.color));
        glUniform3fv(_uEmission, 1, glm::value_ptr(s.emission));
        s.mesh->Draw();
        ++stats.drawCalls;
        ++stats.meshParts;
    }
}

void SceneRenderer::DrawBatches(FrameStats& stats) {
    if (_batches.empty()) return;
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
    _flat.Use();
    glUniformMatrix4fv(_uFlatViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchVertices.size() * sizeof(BatchVertex)),
                 _batchVertices.data(), GL_STREAM_DRAW);
    for (const Batch& b : _batches) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}
