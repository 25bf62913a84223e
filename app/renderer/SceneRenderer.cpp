/*
 * Draws the 3D world of a frame into the bound framebuffer, in two shading styles: lit instanced
 * meshes, and flat coloured triangles for lines, cones and particles. Draw first fixes the camera,
 * the frustum and the billboard axes, because the Collect methods read them while they turn
 * renderers into surfaces and triangle batches. The surfaces then share one instance buffer,
 * filled before the first draw call. Solid parts go first, then ground shadows, see-through parts
 * and flat batches, so that blending has the solid picture under it. Those lists last one frame;
 * meshes are made on first use and kept. A GL context must be current throughout, destruction
 * included.
 */
#include "app/renderer/SceneRenderer.h"

#include <algorithm>
#include <array>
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

// One instance per part: its model matrix, normal matrix and paint.
const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// uLight points the way the light travels, hence the minus in the diffuse term. Ambient runs from
// the first colour for a normal facing down to the second for one facing up; a wall (n.y = 0) gets
// the even mix. Emission is added after the lighting, so a glowing part stays bright in shade.
const char* LitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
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
    vec3 c = vColor.rgb * (ambient + 0.72 * diffuse) + specular + vEmission;
    fragColor = vec4(min(c, vec3(1.0)), vColor.a);
}
)";

// Positions arrive in world space with no model matrix, which lets triangles of many objects share
// one draw call.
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

// A negative vUv.x marks a plain triangle, filled evenly. Otherwise the quad becomes a soft round
// spot: d is 0 at the centre and 1 at the rim, full strength holds up to d = 0.375, d = 0.75 gives
// 0.25 * 1.6 = 0.4, and the corners beyond 1 are discarded.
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
// Only the rgb is used; AddShadow works out the alpha for each shadow.
const glm::vec4 ShadowColor{0.f, 0.f, 0.f, 1.f};

// The six planes of a view-projection's frustum (inward normals in xyz).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // GLM indexes by column first, so these gather the matrix's rows.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps -w <= x <= w, and likewise for y and z. The left bound x + w >= 0 is
    // therefore row 3 plus row 0, the right one row 3 minus row 0; a point is inside when its dot
    // product with all six planes is not negative.
    std::array<glm::vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing all four components by the normal's length makes the dot product with a point a
    // distance in world units, which InView compares with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// The view without a camera in the scene: from behind and above the origin.
glm::mat4 FallbackView(glm::vec3& position) {
    // The position is also handed back to the caller: lighting and line ribbons need the eye point
    // as well as the matrix.
    position = {0.f, 14.f, -12.f};
    // The engine looks along +z, as a left-handed look-at does; GL looks down -z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) *
           glm::lookAtLH(position, glm::vec3(0.f, 0.f, 4.f), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

// Compiles both programs and looks up their uniforms once, so that drawing a frame does no lookups
// by name.
SceneRenderer::SceneRenderer(const ModelLibrary& models)
    : _models(models), _lit(LitVertex, LitFragment), _flat(FlatVertex, FlatFragment) {
    _uViewProjection = _lit.Uniform("uViewProjection");
    _uLight = _lit.Uniform("uLight");
    _uCamera = _lit.Uniform("uCamera");
    _uFlatViewProjection = _flat.Uniform("uViewProjection");
    _disc = std::make_unique<GpuMesh>(Geometry::Disc());
    glGenBuffers(1, &_instanceVbo);

    glGenVertexArrays(1, &_batchVao);
    glGenBuffers(1, &_batchVbo);
    // The vertex array remembers the buffer and layout set here, so DrawBatches only has to refill
    // the buffer and bind the array. The order of the attributes matches FlatVertex: position 0,
    // colour 1, uv 2.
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
    glDeleteBuffers(1, &_instanceVbo);
}

// Returns the cached mesh for a shape, made on first request. For a capsule it also changes
// `scale`, so the caller must build its matrix from the scale after this call. The mesh sits
// behind a pointer, so its address stays good for the surfaces that keep it.
const GpuMesh& SceneRenderer::MeshFor(engine::Primitive primitive, glm::vec3& scale) {
    if (primitive == engine::Primitive::Capsule) {
        // A capsule is made for its proportions, so that its caps stay round.
        const float across = std::max(std::max(std::abs(scale.x), std::abs(scale.z)), 1e-4f);
        // The proportion is rounded to a tenth so that similar capsules share a mesh, and never
        // goes below 1. A scale of (0.5, 1, 0.5) has proportion 2: it takes the mesh of height 2,
        // and scale.y becomes 0.5, equal to the other axes, which keeps the caps round.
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

// Adds to the counts in `stats` without resetting them; that is left to the caller. The steps
// depend on their order: camera, clear, collect, sort, upload, draw.
void SceneRenderer::Draw(engine::Context& context, glm::ivec2 viewport, FrameStats& stats) {
    // The height is held to at least 1, so an empty viewport does not divide by zero.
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
        // Right-handed with depth -1..1, as GL clips it; this pairs with FallbackView, whose
        // result looks down -z.
        projection = glm::perspectiveRH_NO(glm::radians(55.f), aspect, 0.3f, 500.f);
    }
    _viewProjection = projection * _view;
    _frustum = FrustumPlanes(_viewProjection);
    // The first two columns of the inverse view are the camera's right and up in the world.
    // CollectParticles spans its quads with them so that they face the screen.
    const glm::mat4 cameraToWorld = glm::inverse(_view);
    _cameraRight = glm::normalize(glm::vec3(cameraToWorld[0]));
    _cameraUp = glm::normalize(glm::vec3(cameraToWorld[1]));

    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(background.x, background.y, background.z, 1.f);
    // glClear obeys the depth mask, so with depth writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _opaque.clear();
    _transparent.clear();
    _shadows.clear();
    _batchVertices.clear();
    _batches.clear();
    _culled = 0;
    for (engine::MeshRenderer* r : registry.RenderersOf<engine::MeshRenderer>()) CollectMesh(*r);
    CollectLines(context);
    CollectVisionCones(context);
    CollectParticles(context);
    stats.culledParts += _culled;

    // Opaque parts in any order (the depth test sorts them), so one draw per
    // mesh; see-through ones keep their farthest-first order, one draw per
    // run of the same mesh.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Surface& a, const Surface& b) { return a.mesh < b.mesh; });
    // Blending needs what lies behind to be drawn first. Depth is the distance in front of the
    // eye, so larger values come first.
    std::sort(_transparent.begin(), _transparent.end(), [](const Surface& a, const Surface& b) { return a.depth > b.depth; });
    _instances.clear();
    // All three lists go into the same _instances, one after another, and each run remembers where
    // it starts: after 10 opaque parts and 3 shadows, the first transparent run starts at 13. All
    // must be added before the upload below.
    const std::vector<Run> opaque = AddInstances(_opaque), shadows = AddInstances(_shadows),
                           transparent = AddInstances(_transparent);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Mirrored parts and open shapes show their back faces, which LitFragment lights like front
    // ones.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawRuns(opaque, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the picture stays opaque: 0.5 over the cleared 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the solid ones but write no depth, so they
    // cannot hide each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the eye, so they win the depth test against a floor at
    // nearly the same height.
    glPolygonOffset(-1.f, -4.f);
    DrawRuns(shadows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    DrawRuns(transparent, stats);
    // Batches are sorted only among themselves and come after every see-through part, whichever of
    // the two is nearer.
    DrawBatches(stats);
    // Depth writes are turned back on, but blending and the depth test are left enabled.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The columns of the matrix are the box's edges, so for perpendicular edges the radius is half the
// diagonal: edges 3, 4 and 12 give 13 / 2 = 6.5. A part is rejected only when its sphere lies
// wholly behind one plane, so some just off a corner of the view are kept.
bool SceneRenderer::InView(const glm::mat4& model) const {
    // A sphere round the unit shape's box, through the part's transform.
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    const glm::vec4 centre(glm::vec3(model[3]), 1.f);
    for (const glm::vec4& plane : _frustum)
        if (glm::dot(plane, centre) < -radius) return false;
    return true;
}

// Turns a renderer into one surface per visible part plus at most one ground shadow for the whole
// figure.
void SceneRenderer::CollectMesh(engine::MeshRenderer& renderer) {
    const glm::mat4 world = renderer.transform().LocalToWorldMatrix();
    // A renderer's own parts win over the model it names. With neither parts nor a known name, it
    // takes whatever PosedParts gives.
    const Model* model = renderer.Parts().empty() ? _models.Find(renderer.Model()) : nullptr;
    std::vector<engine::MeshPart> parts;
    if (model) {
        // A copy, because blend shapes and poses change the parts while the library's model is
        // shared by all who name it.
        parts = model->parts;
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&renderer)) skinned->ApplyBlendShapes(parts);
    } else {
        parts = renderer.PosedParts();
    }
    // The animator may sit on the renderer's object or on the body above it.
    const engine::Animator* animator = nullptr;
    // Starts at the renderer's own object and climbs, so the nearest animator wins.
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
        // Applies the pose in the animator's own space and returns to the world. With the animator
        // at (5, 0, 0), a point at (5, 1, 0) is turned as (0, 1, 0) and then moved back, so the
        // figure tips about its own base, not the world's origin.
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
            // Out-of-range material numbers are clamped: with 3 paints, 7 takes the last and -1
            // the first. The paint multiplies the material's colour, so a white material shows the
            // palette as it is.
            const auto& paint = model->palette[std::min(static_cast<size_t>(std::max(part.material, 0)), model->palette.size() - 1)];
            color *= paint.color;
            emission += paint.emission;
        }
        // A fully clear part is skipped before everything else: it is not counted as culled and
        // does not widen the shadow.
        if (color.w <= 0.f) continue;
        glm::vec3 scale = part.scale;
        const GpuMesh& mesh = MeshFor(part.primitive, scale);
        const glm::mat4 local = glm::translate(glm::mat4(1.f), part.position) * glm::mat4_cast(part.rotation) *
                                glm::scale(glm::mat4(1.f), scale);
        // Read from right to left: the part within its renderer, the renderer in the world, then
        // the animated turn of the whole figure.
        const glm::mat4 m = body * world * local;
        const glm::vec3 centre(m[3]);
        if (InView(m)) {
            const glm::vec4 eye = _view * glm::vec4(centre, 1.f);
            // The view looks down -z, so -eye.z grows with distance from the camera.
            Surface s{&mesh, m, color, emission, -eye.z};
            const bool transparent = material.Transparent() || color.w < 1.f;
            (transparent ? _transparent : _opaque).push_back(s);
        } else {
            // A part out of view still counts towards the shadow below, as the disc has its own
            // view test.
            ++_culled;
        }

        const bool flat = part.primitive == engine::Primitive::Plane || part.primitive == engine::Primitive::Quad;
        if (!flat) {
            anySolid = true;
            // The shadow keeps the figure's standing size at its feet: measured
            // on the tipped body, a dying figure cast a disc four times as wide
            // with nothing over most of it.
            const glm::mat4 standing = world * local;
            const glm::vec3 foot(standing[3]);
            // The part's distance from the figure's origin over the ground, plus half its wider
            // side: a part 0.5 away and 0.4 wide reaches 0.7. The largest reach becomes the
            // shadow's radius.
            const float reach = glm::length(glm::vec2(foot.x - origin.x, foot.z - origin.z)) +
                                0.5f * std::max(glm::length(glm::vec3(standing[0])), glm::length(glm::vec3(standing[2])));
            shadowRadius = std::max(shadowRadius, reach);
            shadowAlpha = std::max(shadowAlpha, color.w);
        }
    }
    // A library model's flag decides; for other renderers one solid part is enough. A model made
    // only of planes and quads casts none whatever its flag says, as the test below asks for
    // anySolid too.
    const bool castsShadow = (model ? model->castsShadow : anySolid) && !fallen;
    // Things below the floor (a ballista before it rises) and large pieces of
    // the set cast none.
    if (castsShadow && anySolid && origin.y > -0.3f && shadowRadius < 2.5f)
        AddShadow(origin, shadowRadius * 1.1f, shadowAlpha * std::clamp(1.f - origin.y / 4.f, 0.f, 1.f));
}

// Lays the disc just above y = 0 whatever the height of `centre`. CollectMesh fades the strength
// with height: an opaque figure at y = 1 passes 0.75, for an alpha of 0.35 * 0.75 = 0.2625, and
// from y = 4 it passes 0 and nothing is added.
void SceneRenderer::AddShadow(const glm::vec3& centre, float radius, float strength) {
    if (strength <= 0.f || radius <= 0.f) return;
    const glm::mat4 m = glm::translate(glm::mat4(1.f), {centre.x, 0.01f, centre.z}) *
                        glm::scale(glm::mat4(1.f), glm::vec3(radius * 2.f, 1.f, radius * 2.f));
    if (!InView(m)) {
        ++_culled;
        return;
    }
    // The depth of 0 is a filler: shadows are not sorted, and since they share the disc mesh they
    // form a single run.
    _shadows.push_back({_disc.get(), m, glm::vec4(glm::vec3(ShadowColor), 0.35f * strength), glm::vec3(0.f), 0.f});
}

// Makes each line a ribbon that faces the camera, with a separate quad for each segment. Unlike
// mesh parts, lines, cones and particles get no view test.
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
            // Perpendicular to both the segment and the direction to the eye, so the ribbon shows
            // its full width.
            glm::vec3 side = glm::cross(b - a, toEye);
            // A segment of no length, or one aimed straight at the eye, has no sideways direction,
            // and normalizing it would give NaN corners.
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side) * half;
            const BatchVertex v0{a - side, color, {-1.f, -1.f}}, v1{a + side, color, {-1.f, -1.f}},
                v2{b + side, color, {-1.f, -1.f}}, v3{b - side, color, {-1.f, -1.f}};
            _batchVertices.insert(_batchVertices.end(), {v0, v1, v2, v0, v2, v3});
        }
        // The whole line is sorted by its first point, since a batch has a single depth.
        const glm::vec4 eye = _view * glm::vec4(points.front(), 1.f);
        if (_batchVertices.size() > first) _batches.push_back({first, _batchVertices.size() - first, -eye.z});
    }
}

// Builds a floor fan from points that start with the apex and go on along the rim: 5 points make 3
// triangles.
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
        // Twice the height of the shadow discs, so that on a floor at 0 a cone lies above them.
        const glm::vec3 lift(0.f, 0.02f, 0.f);
        const glm::vec3 apex = glm::vec3(world * glm::vec4(fan[0], 1.f)) + lift;
        for (size_t i = 1; i + 1 < fan.size(); ++i) {
            const glm::vec3 p = glm::vec3(world * glm::vec4(fan[i], 1.f)) + lift;
            const glm::vec3 q = glm::vec3(world * glm::vec4(fan[i + 1], 1.f)) + lift;
            glm::vec4 rim = color;
            // The alpha fades from apex to rim: at the cap of 0.45 the rim gets 0.1575, and the
            // GPU blends between the two.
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
        // Particles in local space move with their system; the others already hold world
        // positions, so the identity leaves them alone.
        const glm::mat4 world = local ? system->transform().LocalToWorldMatrix() : glm::mat4(1.f);
        const glm::vec4 tint = system->DrawMaterial(0).Color();
        const size_t first = _batchVertices.size();
        for (const engine::Particle& p : particles) {
            const glm::vec4 color = p.color * tint;
            if (color.w <= 0.f || p.size <= 0.f) continue;
            const glm::vec3 c(world * glm::vec4(p.position, 1.f));
            // Half a side along each screen axis. The system's scale moves local particles but
            // does not enlarge them.
            const glm::vec3 r = _cameraRight * (p.size * 0.5f), u = _cameraUp * (p.size * 0.5f);
            const BatchVertex v0{c - r - u, color, {0.f, 0.f}}, v1{c + r - u, color, {1.f, 0.f}},
                v2{c + r + u, color, {1.f, 1.f}}, v3{c - r + u, color, {0.f, 1.f}};
            _batchVertices.insert(_batchVertices.end(), {v0, v1, v2, v0, v2, v3});
        }
        // The system's own position stands for all its particles, which keep their list order
        // within the batch.
        const glm::vec4 eye = _view * glm::vec4(glm::vec3(system->transform().Position()), 1.f);
        if (_batchVertices.size() > first) _batches.push_back({first, _batchVertices.size() - first, -eye.z});
    }
}

// Joins only neighbours with the same mesh, so the given order survives: meshes A, A, B, A make
// three runs of 2, 1 and 1. The opaque list is sorted by mesh beforehand to get one run for each.
std::vector<SceneRenderer::Run> SceneRenderer::AddInstances(const std::vector<Surface>& surfaces) {
    std::vector<Run> runs;
    for (const Surface& s : surfaces) {
        if (runs.empty() || runs.back().mesh != s.mesh) runs.push_back({s.mesh, _instances.size(), 0});
        ++runs.back().count;
        Instance instance;
        instance.model = s.model;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
        // the fragment shader restores their length.
        instance.normal = glm::inverseTranspose(glm::mat3(s.model));
        instance.color = s.color;
        instance.emission = s.emission;
        _instances.push_back(instance);
    }
    return runs;
}

void SceneRenderer::DrawRuns(const std::vector<Run>& runs, FrameStats& stats) {
    if (runs.empty()) return;
    _lit.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniform3fv(_uLight, 1, glm::value_ptr(LightDirection));
    glUniform3fv(_uCamera, 1, glm::value_ptr(_cameraPosition));
    // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so the instance
    // buffer must be bound before the loop sets any.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (const Run& run : runs) {
        run.mesh->Bind();
        // No base instance in GLES 3.0: the attributes start at the run.
        const auto at = [&](size_t offset) {
            // A run that starts at instance 13 reads from 13 * sizeof(Instance). A mesh may appear
            // in several runs, so its attributes are pointed afresh for each one.
            return reinterpret_cast<const void*>(run.first * sizeof(Instance) + offset);
        };
        const auto attribute = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offset));
            // Advances once per instance, not per vertex, so all vertices of a copy share its
            // matrix and paint.
            glVertexAttribDivisor(location, 1);
        };
        // A matrix attribute takes one location per column: the model fills 2 to 5 and the normal
        // matrix 6 to 8, as LitVertex declares them.
        for (GLuint column = 0; column < 4; ++column)
            attribute(2 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
        for (GLuint column = 0; column < 3; ++column)
            attribute(6 + column, 3, offsetof(Instance, normal) + column * sizeof(glm::vec3));
        attribute(9, 4, offsetof(Instance, color));
        attribute(10, 3, offsetof(Instance, emission));
        run.mesh->DrawInstanced(static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        // Shadow discs are drawn as runs too, so they count as parts.
        stats.meshParts += static_cast<int>(run.count);
    }
}

void SceneRenderer::DrawBatches(FrameStats& stats) {
    if (_batches.empty()) return;
    // Farthest first, laid out in that order so that one draw keeps it.
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
    _sortedVertices.clear();
    // Sorting moved only the batch records; their `first` still points into _batchVertices, from
    // which the vertices are copied out in drawing order.
    for (const Batch& b : _batches)
        _sortedVertices.insert(_sortedVertices.end(), _batchVertices.begin() + static_cast<std::ptrdiff_t>(b.first),
                               _batchVertices.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
    _flat.Use();
    glUniformMatrix4fv(_uFlatViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sortedVertices.size() * sizeof(BatchVertex)),
                 _sortedVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_sortedVertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}
