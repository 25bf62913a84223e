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
    // Truncation floors the non-negative offsets; the clamp catches the rest.
    auto cell = [inverse](float v, float origin, int count) {
        const float offset = (v - origin) * inverse;
        return offset <= 0.f ? 0 : std::min(static_cast<int>(offset), count - 1);
    };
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

    // Far-flung items make the cells larger rather than the grid huge.
    float cs = cs0;
    auto cellsAlong = [&](float span) { return static_cast<int>(std::floor(span / cs)) + 1; };
    while (static_cast<int64_t>(cellsAlong(maxX - minX)) * cellsAlong(maxZ - minZ) > MaxCells) cs *= 2.f;
    _activeCellSize = cs;
    _minX = minX;
    _minZ = minZ;
    _nx = cellsAlong(maxX - minX);
    _nz = cellsAlong(maxZ - minZ);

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
