#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

// A uniform grid over the ground plane (x and z) that sorts collider bounds
// into cells, rebuilt from scratch in one counting pass whenever the world
// syncs; height is left to the exact tests. Items whose bounds cover more than
// a few cells (floors, walls) are kept apart in a short list that every query
// visits, so that they neither fill every cell nor stretch the grid.
class BroadphaseGrid {
public:
    // Items covering more cells than this go to the large list.
    static constexpr int MaxCellsPerItem = 16;
    // The grid grows its cells rather than exceed this many.
    static constexpr int MaxCells = 1 << 16;

    void SetCellSize(float size) { _cellSize = size > 0.f ? size : _cellSize; }
    float CellSize() const { return _cellSize; }

    // `bounds[i]` and `layers[i]` describe item i.
    void Build(const std::vector<Aabb>& bounds, const std::vector<LayerMask>& layers);

    const std::vector<uint32_t>& LargeItems() const { return _large; }
    int CellCount() const { return _nx * _nz; }

    // Calls visit(item) once for each item in the cells the ray passes, in
    // the order of the cells along the ray, skipping cells that hold no layer
    // of `mask`. `limit` is read before each cell, so a visitor that shortens
    // it (a nearer hit) stops the walk early. Large items are not visited.
    template <class Visit>
    void VisitRay(const glm::vec3& origin, const glm::vec3& direction, const float& limit, LayerMask mask, Visit&& visit);

    // Calls visit(item) once for each grid item whose cells meet `box`.
    template <class Visit>
    void VisitBox(const Aabb& box, Visit&& visit);

private:
    struct CellRange {
        int x0, z0, x1, z1;
    };
    CellRange RangeOf(const Aabb& box) const;
    // The cell `offset` cells along, truncated. It is clamped to 0..count-1
    // before the conversion, which a point far past the grid (or not a
    // number) would overflow.
    static int ClampCell(float offset, int count) {
        if (!(offset > 0.f)) return 0;
        return static_cast<int>(std::min(offset, static_cast<float>(count - 1)));
    }
    bool FirstVisit(uint32_t item) {
        if (_mark[item] == _stamp) return false;
        _mark[item] = _stamp;
        return true;
    }
    void NextStamp();

    float _cellSize = 2.f;
    float _activeCellSize = 2.f;
    float _minX = 0.f;
    float _minZ = 0.f;
    int _nx = 0;
    int _nz = 0;
    std::vector<uint32_t> _cellStart;  // _nx * _nz + 1 offsets into _cellItems
    std::vector<uint32_t> _cellItems;
    std::vector<LayerMask> _cellMask;
    LayerMask _allMask = NoLayers;
    std::vector<uint32_t> _large;
    std::vector<CellRange> _ranges;
    std::vector<uint32_t> _mark;
    // Scratch of Build, kept to avoid allocating each sync.
    std::vector<uint8_t> _small;
    std::vector<uint32_t> _fill;
    uint32_t _stamp = 0;
};

template <class Visit>
void BroadphaseGrid::VisitRay(const glm::vec3& origin, const glm::vec3& direction, const float& limit, LayerMask mask,
                              Visit&& visit) {
    if (_nx == 0 || (_allMask & mask) == 0) return;
    NextStamp();
    const float cs = _activeCellSize;
    const float maxX = _minX + cs * static_cast<float>(_nx);
    const float maxZ = _minZ + cs * static_cast<float>(_nz);
    // Clip the ray to the grid's rectangle.
    float enter = 0.f;
    float exit = limit;
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {direction.x, direction.z};
    const float lo[2] = {_minX, _minZ};
    const float hi[2] = {maxX, maxZ};
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return;
            continue;
        }
        float t1 = (lo[k] - o[k]) / d[k];
        float t2 = (hi[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit) return;

    // Walk the cells from the entry point.
    const float px = origin.x + direction.x * enter;
    const float pz = origin.z + direction.z * enter;
    int ix = ClampCell((px - _minX) / cs, _nx);
    int iz = ClampCell((pz - _minZ) / cs, _nz);
    const int stepX = direction.x > 0.f ? 1 : -1;
    const int stepZ = direction.z > 0.f ? 1 : -1;
    constexpr float Never = 3.4e38f;
    auto boundaryT = [&](int cell, int step, float start, float o1, float d1) {
        if (std::abs(d1) < 1e-12f) return Never;
        const float edge = start + cs * static_cast<float>(step > 0 ? cell + 1 : cell);
        return (edge - o1) / d1;
    };
    float nextX = boundaryT(ix, stepX, _minX, origin.x, direction.x);
    float nextZ = boundaryT(iz, stepZ, _minZ, origin.z, direction.z);
    const float deltaX = std::abs(direction.x) < 1e-12f ? Never : cs / std::abs(direction.x);
    const float deltaZ = std::abs(direction.z) < 1e-12f ? Never : cs / std::abs(direction.z);
    float cellEnter = enter;
    while (true) {
        if (cellEnter > limit || cellEnter > exit) return;
        const size_t cell = static_cast<size_t>(iz) * static_cast<size_t>(_nx) + static_cast<size_t>(ix);
        if (_cellMask[cell] & mask) {
            for (uint32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                const uint32_t item = _cellItems[k];
                if (FirstVisit(item)) visit(item);
            }
        }
        if (nextX < nextZ) {
            cellEnter = nextX;
            nextX += deltaX;
            ix += stepX;
            if (ix < 0 || ix >= _nx) return;
        } else {
            cellEnter = nextZ;
            nextZ += deltaZ;
            iz += stepZ;
            if (iz < 0 || iz >= _nz) return;
        }
    }
}

template <class Visit>
void BroadphaseGrid::VisitBox(const Aabb& box, Visit&& visit) {
    if (_nx == 0) return;
    NextStamp();
    const float cs = _activeCellSize;
    if (box.max.x < _minX || box.max.z < _minZ || box.min.x > _minX + cs * static_cast<float>(_nx) ||
        box.min.z > _minZ + cs * static_cast<float>(_nz))
        return;
    const CellRange r = RangeOf(box);
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x);
            for (uint32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                const uint32_t item = _cellItems[k];
                if (FirstVisit(item)) visit(item);
            }
        }
    }
}

}  // namespace engine
