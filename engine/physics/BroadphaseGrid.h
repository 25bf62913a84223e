#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

// A uniform grid over the ground plane (x and z) that sorts collider bounds
// into cells; height is left to the exact tests. Items whose bounds cover
// more than a few cells (floors, walls) are kept apart in a short list that
// every query visits, so that they neither fill every cell nor stretch the
// grid.
//
// Items are numbered 0..n-1 like the world's colliders and kept up to date
// one by one: a moved item changes cells only when its range of cells
// changes. The grid's rectangle is fixed when it is built, with room to
// spare around the items; an item placed outside it marks the grid stale,
// and the owner rebuilds it from every item's bounds before the next query.
class BroadphaseGrid {
public:
    // Items covering more cells than this go to the large list.
    static constexpr int MaxCellsPerItem = 16;
    // The grid grows its cells rather than exceed this many.
    static constexpr int MaxCells = 1 << 16;

    void SetCellSize(float size);
    float CellSize() const { return _cellSize; }

    // `bounds[i]` and `layers[i]` describe item i; the grid holds exactly these.
    void Build(const std::vector<Aabb>& bounds, const std::vector<LayerMask>& layers);
    // A new last item, in no cell until it is placed.
    void AddItem();
    // Puts item `item` at `bounds` (a new one, or moved, reshaped or relayered).
    void Place(uint32_t item, const Aabb& bounds, LayerMask layer);
    // Takes item `item` out; the last item takes its number.
    void RemoveItem(uint32_t item);
    // True when the grid must be built before it is read again.
    bool Stale() const { return _stale; }

    // Calls visit(item) for each item of the large list on a layer of `mask`.
    template <class Visit>
    void VisitLarge(LayerMask mask, Visit&& visit) const {
        if ((_largeMask & mask) == 0) return;
        for (const uint32_t item : _large)
            if (_items[item].layer & mask) visit(item);
    }
    int CellCount() const { return _nx * _nz; }

    // Calls visit(item) once for each item in the cells the ray passes, in
    // the order of the cells along the ray, skipping cells that hold no layer
    // of `mask`. `limit` is read before each cell, so a visitor that shortens
    // it (a nearer hit) stops the walk early. Large items are not visited.
    template <class Visit>
    void VisitRay(const glm::vec3& origin, const glm::vec3& direction, const float& limit, LayerMask mask, Visit&& visit);

    // Calls visit(item) once for each grid item whose cells meet `box`,
    // leaving out the cells for which keep(minX, minZ, maxX, maxZ) is false.
    template <class Keep, class Visit>
    void VisitBox(const Aabb& box, Keep&& keep, Visit&& visit);

private:
    struct CellRange {
        int x0, z0, x1, z1;
        bool operator==(const CellRange&) const = default;
    };
    enum class Where : uint8_t { Nowhere, Cells, Large };
    struct Item {
        CellRange range{0, 0, -1, -1};
        LayerMask layer = NoLayers;
        Where where = Where::Nowhere;
    };

    CellRange RangeOf(const Aabb& box) const;
    bool IsLarge(const Aabb& box) const;
    bool InsideRectangle(const Aabb& box) const;
    // The cell `offset` cells along, truncated. It is clamped to 0..count-1
    // before the conversion, which a point far past the grid (or not a
    // number) would overflow.
    static int ClampCell(float offset, int count) {
        if (!(offset > 0.f)) return 0;
        return static_cast<int>(std::min(offset, static_cast<float>(count - 1)));
    }
    size_t CellIndex(int x, int z) const {
        return static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x);
    }
    void Insert(uint32_t item);
    void Erase(uint32_t item);
    // Replaces `from` by `to` wherever item `from` is listed.
    void Rename(uint32_t from, uint32_t to);
    bool FirstVisit(uint32_t item) {
        if (_mark[item] == _stamp) return false;
        _mark[item] = _stamp;
        return true;
    }
    void NextStamp();

    float _cellSize = 2.f;
    float _activeCellSize = 2.f;
    float _inverseCellSize = 0.5f;
    float _minX = 0.f;
    float _minZ = 0.f;
    int _nx = 0;
    int _nz = 0;
    bool _stale = false;
    std::vector<std::vector<uint32_t>> _cells;
    // Every layer of a cell's items; a cell without the query's layers is skipped.
    std::vector<LayerMask> _cellMask;
    // Every layer ever placed since the build; a superset is only slower.
    LayerMask _allMask = NoLayers;
    std::vector<uint32_t> _large;
    // Every layer of the large list, kept exact: rays on other layers skip the list.
    LayerMask _largeMask = NoLayers;
    std::vector<Item> _items;
    std::vector<uint32_t> _mark;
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
        const size_t cell = CellIndex(ix, iz);
        if (_cellMask[cell] & mask) {
            for (const uint32_t item : _cells[cell])
                if (FirstVisit(item)) visit(item);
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

template <class Keep, class Visit>
void BroadphaseGrid::VisitBox(const Aabb& box, Keep&& keep, Visit&& visit) {
    if (_nx == 0) return;
    NextStamp();
    const float cs = _activeCellSize;
    if (box.max.x < _minX || box.max.z < _minZ || box.min.x > _minX + cs * static_cast<float>(_nx) ||
        box.min.z > _minZ + cs * static_cast<float>(_nz))
        return;
    const CellRange r = RangeOf(box);
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::vector<uint32_t>& items = _cells[CellIndex(x, z)];
            if (items.empty()) continue;
            const float x0 = _minX + cs * static_cast<float>(x);
            const float z0 = _minZ + cs * static_cast<float>(z);
            if (!keep(x0, z0, x0 + cs, z0 + cs)) continue;
            for (const uint32_t item : items)
                if (FirstVisit(item)) visit(item);
        }
    }
}

}  // namespace engine
