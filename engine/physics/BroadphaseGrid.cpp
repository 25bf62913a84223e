/*
 * Sorts item bounds into square cells on x and z, so that queries test only what lies nearby.
 * Build fixes the rectangle and the cell size and lists each item either in its cells or in the
 * large list; Place and RemoveItem then edit those lists one item at a time. An item's record says
 * where it is listed, and Erase and Rename trust it to find the entries, so it may change only
 * after the old entries are gone. A small item outside the rectangle sets the stale flag, after
 * which edits leave the lists alone until the next Build.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {
bool Finite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.z);
}

// Room left round the items at a build, so that walking ones stay inside the
// rectangle for a while: a quarter of the span each way, at least a cell.
constexpr double SpareShare = 0.25;
}  // namespace

void BroadphaseGrid::SetCellSize(float size) {
    // Written as a negation so that a NaN size is refused too.
    if (!(size > 0.f)) return;
    _cellSize = size;
    _stale = true;
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& box) const {
    const float inverse = _inverseCellSize;
    auto cell = [inverse](float v, float origin, int count) { return ClampCell((v - origin) * inverse, count); };
    return {cell(box.min.x, _minX, _nx), cell(box.min.z, _minZ, _nz), cell(box.max.x, _minX, _nx),
            cell(box.max.z, _minZ, _nz)};
}

bool BroadphaseGrid::IsLarge(const Aabb& b) const {
    const float cs = _cellSize;
    const float w = b.max.x - b.min.x;
    const float h = b.max.z - b.min.z;
    // Within a cell each way it covers at most 2 x 2 cells: the common case, without divisions.
    if (w <= cs && h <= cs) return false;
    // Example with cells of 2: a 5 x 5 box may touch (3 + 1) * (3 + 1) = 16 cells and stays in the
    // grid, while 7 x 5 gives 5 * 4 = 20 and counts as large.
    const float largeSpan = cs * static_cast<float>(MaxCellsPerItem);
    return !Finite(b) || w > largeSpan || h > largeSpan ||
           (std::ceil(w / cs) + 1.f) * (std::ceil(h / cs) + 1.f) > static_cast<float>(MaxCellsPerItem);
}

bool BroadphaseGrid::InsideRectangle(const Aabb& b) const {
    // The same sums the queries clip their rays and boxes with.
    const float cs = _activeCellSize;
    // A grid without cells contains nothing, so the first small item placed in it asks for a
    // build.
    return _nx > 0 && b.min.x >= _minX && b.min.z >= _minZ && b.max.x <= _minX + cs * static_cast<float>(_nx) &&
           b.max.z <= _minZ + cs * static_cast<float>(_nz);
}

void BroadphaseGrid::NextStamp() {
    if (++_stamp == 0) {
        // After the counter wraps, old marks could equal a new stamp and hide items; 0 stays
        // reserved for never visited.
        std::fill(_mark.begin(), _mark.end(), 0u);
        _stamp = 1;
    }
}

void BroadphaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<LayerMask>& layers) {
    const size_t count = bounds.size();
    _stale = false;
    _large.clear();
    _items.assign(count, Item{});
    _mark.assign(count, 0u);
    _stamp = 0;
    _allMask = NoLayers;
    _largeMask = NoLayers;

    // The extent of the items that fit a few cells.
    float minX = 0.f, minZ = 0.f, maxX = 0.f, maxZ = 0.f;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const Aabb& b = bounds[i];
        if (IsLarge(b)) continue;
        if (!any) {
            minX = b.min.x, minZ = b.min.z, maxX = b.max.x, maxZ = b.max.z;
            any = true;
        } else {
            minX = std::min(minX, b.min.x), minZ = std::min(minZ, b.min.z);
            maxX = std::max(maxX, b.max.x), maxZ = std::max(maxZ, b.max.z);
        }
    }
    _nx = _nz = 0;
    if (any) {
        // Sized in double: a span of billions of cells fits no int, and the
        // span of two far finite floats may not fit a float. Spare room that
        // would leave the float range is not added.
        const double cs0 = _cellSize;
        double lowX = minX, lowZ = minZ, highX = maxX, highZ = maxZ;
        // Items spanning 40 with cells of 2 get max(2, 10) = 10 of spare room on each side, which
        // makes 60 and thus 31 cells.
        const double spareX = std::max(cs0, (highX - lowX) * SpareShare);
        const double spareZ = std::max(cs0, (highZ - lowZ) * SpareShare);
        if (lowX - spareX >= -FLT_MAX && highX + spareX <= FLT_MAX) lowX -= spareX, highX += spareX;
        if (lowZ - spareZ >= -FLT_MAX && highZ + spareZ <= FLT_MAX) lowZ -= spareZ, highZ += spareZ;
        _minX = static_cast<float>(lowX);
        _minZ = static_cast<float>(lowZ);
        // Measured from the rounded float corner, since that is the origin RangeOf counts cells
        // from.
        const double spanX = highX - static_cast<double>(_minX);
        const double spanZ = highZ - static_cast<double>(_minZ);

        // Far-flung items make the cells larger rather than the grid huge.
        float cs = _cellSize;
        auto cellsAlong = [&](double span) { return std::floor(span / static_cast<double>(cs)) + 1.0; };
        while (cellsAlong(spanX) * cellsAlong(spanZ) > static_cast<double>(MaxCells) && std::isfinite(cs * 2.f)) cs *= 2.f;
        _activeCellSize = cs;
        _inverseCellSize = 1.f / cs;
        // The cap keeps the conversion to int in range when the cells could not be doubled any
        // further.
        _nx = static_cast<int>(std::min(cellsAlong(spanX), static_cast<double>(MaxCells)));
        _nz = static_cast<int>(std::min(cellsAlong(spanZ), static_cast<double>(MaxCells)));
    }

    const size_t cells = static_cast<size_t>(_nx) * static_cast<size_t>(_nz);
    _cells.resize(cells);
    // Cells are emptied one by one so that their vectors keep their storage for the refill.
    for (auto& cell : _cells) cell.clear();
    _cellMask.assign(cells, NoLayers);
    for (size_t i = 0; i < count; ++i) {
        Item& item = _items[i];
        item.layer = layers[i];
        if (IsLarge(bounds[i])) {
            item.where = Where::Large;
            _large.push_back(static_cast<uint32_t>(i));
            _largeMask |= item.layer;
            continue;
        }
        item.range = RangeOf(bounds[i]);
        Insert(static_cast<uint32_t>(i));
    }
}

void BroadphaseGrid::AddItem() {
    _items.emplace_back();
    _mark.push_back(0u);
}

void BroadphaseGrid::Place(uint32_t index, const Aabb& bounds, LayerMask layer) {
    // A stale grid is rebuilt from every item's bounds before it is read.
    if (_stale) return;
    Item& item = _items[index];
    if (IsLarge(bounds)) {
        if (item.where != Where::Large) {
            // Erase needs the old place and range, so it comes before the record changes.
            Erase(index);
            item.where = Where::Large;
            _large.push_back(index);
        }
        item.layer = layer;
        // Recomputed in full, since an item already in the list may have changed its layer.
        _largeMask = NoLayers;
        for (const uint32_t other : _large) _largeMask |= _items[other].layer;
        return;
    }
    if (!InsideRectangle(bounds)) {
        // The old entries stay as they are: Build makes all lists anew from the bounds.
        _stale = true;
        return;
    }
    const CellRange range = RangeOf(bounds);
    if (item.where == Where::Cells && item.range == range && item.layer == layer) return;
    Erase(index);
    item.range = range;
    item.layer = layer;
    Insert(index);
}

void BroadphaseGrid::RemoveItem(uint32_t index) {
    const auto last = static_cast<uint32_t>(_items.size() - 1);
    if (!_stale) {
        // The order matters: erasing first frees the number, Rename then reads the last item's
        // record to find its entries, and only after that is the record copied. Removing item 1 of
        // 0..4 leaves item 4 listed as 1.
        Erase(index);
        if (index != last) Rename(last, index);
    }
    if (index != last) _items[index] = _items[last];
    _items.pop_back();
    // Marks are not moved with the items, since every query starts on a fresh stamp.
    _mark.pop_back();
}

void BroadphaseGrid::Insert(uint32_t index) {
    Item& item = _items[index];
    item.where = Where::Cells;
    _allMask |= item.layer;
    const CellRange& r = item.range;
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) {
            const size_t cell = CellIndex(x, z);
            _cells[cell].push_back(index);
            _cellMask[cell] |= item.layer;
        }
}

void BroadphaseGrid::Erase(uint32_t index) {
    Item& item = _items[index];
    if (item.where == Where::Large) {
        auto at = std::find(_large.begin(), _large.end(), index);
        *at = _large.back();
        _large.pop_back();
        _largeMask = NoLayers;
        for (const uint32_t other : _large) _largeMask |= _items[other].layer;
    } else if (item.where == Where::Cells) {
        const CellRange& r = item.range;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                const size_t cell = CellIndex(x, z);
                std::vector<uint32_t>& items = _cells[cell];
                auto at = std::find(items.begin(), items.end(), index);
                *at = items.back();
                items.pop_back();
                // Rebuilt from the items left, because another of them may share the erased item's
                // layer.
                LayerMask mask = NoLayers;
                for (const uint32_t other : items) mask |= _items[other].layer;
                _cellMask[cell] = mask;
            }
    }
    item.where = Where::Nowhere;
}

void BroadphaseGrid::Rename(uint32_t from, uint32_t to) {
    const Item& item = _items[from];
    if (item.where == Where::Large) {
        *std::find(_large.begin(), _large.end(), from) = to;
    } else if (item.where == Where::Cells) {
        const CellRange& r = item.range;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                std::vector<uint32_t>& items = _cells[CellIndex(x, z)];
                *std::find(items.begin(), items.end(), from) = to;
            }
    }
}

}  // namespace engine
