#pragma once
#include "app/renderer/Geometry.h"
#include "app/renderer/Gl.h"

// A Geometry uploaded to the GPU: a vertex array with position (location 0)
// and normal (location 1). Needs a current GL context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const Geometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    GLsizei _count = 0;
};
