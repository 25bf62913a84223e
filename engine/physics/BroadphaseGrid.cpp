#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>

namespace engine {

namespace {
bool Finite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.z);
}
}  // namespace

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& box) const {
    const float cs = _activeCellSize;
    const float inverse = 1.f / cs;
    auto cell = [inverse](float v, float origin, int count) { return ClampCell((v - origin) * inverse, count); };
    return {cell(box.min.x, _minX, _nx), cell(box.min.z, _minZ, _nz), cell(box.max.x, _minX, _nx),
            cell(box.max.z, _minZ, _nz)};
}

void BroadphaseGrid::NextStamp() {
    if (++_stamp == 0) {
        std::fill(_mark.begin(), _mark.end(), 0u);
        _stamp = 1;
    }
}

void BroadphaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<LayerMask>& layers) {
    const size_t count = bounds.size();
    _large.clear();
    _mark.assign(count, 0u);
    _stamp = 0;
    _ranges.resize(count);

    // First pass: the extent of the items that fit a few cells.
    const float cs0 = _cellSize;
    const float largeSpan = cs0 * static_cast<float>(MaxCellsPerItem);
    std::vector<uint8_t>& small = _small;
    small.assign(count, 0);
    float minX = 0.f, minZ = 0.f, maxX = 0.f, maxZ = 0.f;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const Aabb& b = bounds[i];
        const float w = b.max.x - b.min.x;
        const float h = b.max.z - b.min.z;
        const bool large = !Finite(b) || w > largeSpan || h > largeSpan ||
                           (std::ceil(w / cs0) + 1.f) * (std::ceil(h / cs0) + 1.f) > static_cast<float>(MaxCellsPerItem);
        if (large) {
            _large.push_back(static_cast<uint32_t>(i));
            continue;
        }
        small[i] = 1;
        if (!any) {
            minX = b.min.x, minZ = b.min.z, maxX = b.max.x, maxZ = b.max.z;
            any = true;
        } else {
            minX = std::min(minX, b.min.x), minZ = std::min(minZ, b.min.z);
            maxX = std::max(maxX, b.max.x), maxZ = std::max(maxZ, b.max.z);
        }
    }
    if (!any) {
        _nx = _nz = 0;
        return;
    }

    // Far-flung items make the cells larger rather than the grid huge. The
    // counts are sized in double: a span of billions of cells fits no int,
    // and the span of two far finite floats may not fit a float.
    float cs = cs0;
    const double spanX = static_cast<double>(maxX) - static_cast<double>(minX);
    const double spanZ = static_cast<double>(maxZ) - static_cast<double>(minZ);
    auto cellsAlong = [&](double span) { return std::floor(span / static_cast<double>(cs)) + 1.0; };
    while (cellsAlong(spanX) * cellsAlong(spanZ) > static_cast<double>(MaxCells) && std::isfinite(cs * 2.f)) cs *= 2.f;
    _activeCellSize = cs;
    _minX = minX;
    _minZ = minZ;
    _nx = static_cast<int>(std::min(cellsAlong(spanX), static_cast<double>(MaxCells)));
    _nz = static_cast<int>(std::min(cellsAlong(spanZ), static_cast<double>(MaxCells)));

    const size_t cells = static_cast<size_t>(_nx) * static_cast<size_t>(_nz);
    _cellStart.assign(cells + 1, 0u);
    _cellMask.assign(cells, NoLayers);
    _allMask = NoLayers;
    for (size_t i = 0; i < count; ++i) {
        if (!small[i]) continue;
        const CellRange r = RangeOf(bounds[i]);
        _ranges[i] = r;
        _allMask |= layers[i];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x);
                ++_cellStart[cell + 1];
                _cellMask[cell] |= layers[i];
            }
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _cellItems.resize(_cellStart[cells]);
    std::vector<uint32_t>& fill = _fill;
    fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (size_t i = 0; i < count; ++i) {
        if (!small[i]) continue;
        const CellRange& r = _ranges[i];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x);
                _cellItems[fill[cell]++] = static_cast<uint32_t>(i);
            }
    }
}

}  // namespace engine
