/*
 * Copies a mesh's vertices and indices into GPU buffers once and records their layout in a vertex
 * array, so that drawing needs just Bind and then DrawInstanced.
 */
#include "app/renderer/GpuMesh.h"

#include <cstddef>

GpuMesh::GpuMesh(const Geometry& geometry) : _count(static_cast<GLsizei>(geometry.indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(Geometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array's state, so it is made while _vao is
    // bound and is left in place until the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Geometry::Vertex),
                          reinterpret_cast<const void*>(offsetof(Geometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Geometry::Vertex),
                          reinterpret_cast<const void*>(offsetof(Geometry::Vertex, normal)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_ibo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GpuMesh::Bind() const { glBindVertexArray(_vao); }

void GpuMesh::DrawInstanced(GLsizei count) const {
    // The index type must match Geometry's uint16_t; nullptr means offset 0 in the bound element
    // buffer.
    glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_SHORT, nullptr, count);
}
