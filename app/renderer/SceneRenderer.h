#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/renderer/FrameStats.h"
#include "app/renderer/GpuMesh.h"
#include "app/renderer/ModelLibrary.h"
#include "app/renderer/ShaderProgram.h"

namespace engine {
class Context;
class MeshRenderer;
}  // namespace engine

// Draws the world as the render components describe it, through the main
// camera: mesh renderers (primitives, compound parts, or a model of the
// library posed by blend shapes and the animator's state), contact shadows on
// the ground (y = 0), lines, vision cones and particles. Opaque surfaces
// first; then everything transparent, farthest first. Parts out of the
// camera's view are left out; the rest are drawn instanced, one draw call
// per mesh (per run of a mesh among the transparent ones), the shadows in
// one, and lines, cones and particles in one, so the count of draw calls
// does not grow with the number of figures.
class SceneRenderer {
public:
    explicit SceneRenderer(const ModelLibrary& models);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the viewport with the camera's background and draws the scene.
    void Draw(engine::Context& context, glm::ivec2 viewport, FrameStats& stats);

private:
    struct Surface {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        glm::vec3 emission;
        float depth;
    };
    struct BatchVertex {
        glm::vec3 position;
        glm::vec4 color;
        // Inside a round sprite, 0..1; negative for flat colour.
        glm::vec2 uv;
    };
    struct Batch {
        size_t first, count;
        float depth;
    };

    // What one instance of a mesh is drawn with.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color;
        glm::vec3 emission;
    };
    // Instances [first, first + count) of one mesh.
    struct Run {
        const GpuMesh* mesh;
        size_t first, count;
    };

    void CollectMesh(engine::MeshRenderer& renderer);
    void AddShadow(const glm::vec3& centre, float radius, float strength);
    const GpuMesh& MeshFor(engine::Primitive primitive, glm::vec3& scale);
    void CollectLines(engine::Context& context);
    void CollectVisionCones(engine::Context& context);
    void CollectParticles(engine::Context& context);
    // Whether a unit primitive under `model` may be seen by the camera.
    bool InView(const glm::mat4& model) const;
    std::vector<Run> AddInstances(const std::vector<Surface>& surfaces);
    void DrawRuns(const std::vector<Run>& runs, FrameStats& stats);
    void DrawBatches(FrameStats& stats);

    const ModelLibrary& _models;
    ShaderProgram _lit;
    ShaderProgram _flat;
    GLint _uViewProjection, _uLight, _uCamera;
    GLint _uFlatViewProjection;
    std::map<int, std::unique_ptr<GpuMesh>> _primitives;
    std::map<int, std::unique_ptr<GpuMesh>> _capsules;
    std::unique_ptr<GpuMesh> _disc;
    GLuint _instanceVbo = 0;
    GLuint _batchVao = 0, _batchVbo = 0;

    // Per frame.
    glm::mat4 _view{1.f}, _viewProjection{1.f};
    std::array<glm::vec4, 6> _frustum{};
    glm::vec3 _cameraPosition{0.f}, _cameraRight{1.f, 0.f, 0.f}, _cameraUp{0.f, 1.f, 0.f};
    std::vector<Surface> _opaque, _transparent, _shadows;
    std::vector<Instance> _instances;
    std::vector<BatchVertex> _batchVertices, _sortedVertices;
    std::vector<Batch> _batches;
    int _culled = 0;
};
