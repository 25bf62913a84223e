#pragma once
#include "app/renderer/Geometry.h"
#include "app/renderer/Gl.h"

// A Geometry uploaded to the GPU: a vertex array with position (location 0)
// and normal (location 1); the caller may add per-instance attributes to it
// after Bind. Needs a current GL context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const Geometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const;
    // `count` copies, the vertex array bound.
    void DrawInstanced(GLsizei count) const;

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    GLsizei _count = 0;
};
