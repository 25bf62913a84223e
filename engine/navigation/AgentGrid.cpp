/*
 * Sorts agent indices into square cells, each a doubly linked list threaded through int arrays:
 * _head holds the first index of a cell, _next and _previous the links of an agent, and -1 ends a
 * list. Build sizes these arrays, so it comes before Move, which then relinks single agents as
 * they change cell.
 */
#include "engine/navigation/AgentGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Agents scattered far apart get bigger cells rather than a huge grid.
constexpr int MaxCellsPerSide = 256;
constexpr float MinCellSize = 0.01f;
}  // namespace

void AgentGrid::Build(const std::vector<glm::vec2>& positions, float cellSize) {
    glm::vec2 lo(0.f), hi(0.f);
    if (!positions.empty()) lo = hi = positions[0];
    for (const glm::vec2& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float cell = std::max(cellSize, MinCellSize);
    const glm::vec2 extent = hi - lo;
    cell = std::max(cell, std::max(extent.x, extent.y) / static_cast<float>(MaxCellsPerSide - 2));
    // One spare cell lies before the lowest position and one after the highest. With extent 10 and
    // cell 2 there are 8 columns, and positions fall in columns 1 to 6.
    _origin = lo - glm::vec2(cell);
    _inverseCell = 1.f / cell;
    _columns = static_cast<int>(extent.x * _inverseCell) + 3;
    _rows = static_cast<int>(extent.y * _inverseCell) + 3;

    _head.assign(static_cast<size_t>(_columns * _rows), -1);
    _next.assign(positions.size(), -1);
    _previous.assign(positions.size(), -1);
    for (size_t i = 0; i < positions.size(); ++i) Link(static_cast<int>(i), CellOf(positions[i]));
}

// `from` must lie in the cell the agent is linked in, since Unlink rewrites that cell's head when
// the agent is first.
void AgentGrid::Move(int index, glm::vec2 from, glm::vec2 to) {
    const int a = CellOf(from);
    const int b = CellOf(to);
    if (a == b) return;
    Unlink(index, a);
    Link(index, b);
}

int AgentGrid::Column(float x) const {
    const float c = std::floor((x - _origin.x) * _inverseCell);
    if (!(c > 0.f)) return 0;  // also a NaN position
    // Clamped while still a float, because converting one too large for an int is undefined.
    return static_cast<int>(std::min(c, static_cast<float>(_columns - 1)));
}

int AgentGrid::Row(float y) const {
    const float r = std::floor((y - _origin.y) * _inverseCell);
    if (!(r > 0.f)) return 0;
    return static_cast<int>(std::min(r, static_cast<float>(_rows - 1)));
}

void AgentGrid::Link(int index, int cell) {
    const auto i = static_cast<size_t>(index);
    const int head = _head[static_cast<size_t>(cell)];
    _next[i] = head;
    _previous[i] = -1;
    if (head >= 0) _previous[static_cast<size_t>(head)] = index;
    _head[static_cast<size_t>(cell)] = index;
}

void AgentGrid::Unlink(int index, int cell) {
    const auto i = static_cast<size_t>(index);
    if (_previous[i] >= 0) _next[static_cast<size_t>(_previous[i])] = _next[i];
    else _head[static_cast<size_t>(cell)] = _next[i];
    if (_next[i] >= 0) _previous[static_cast<size_t>(_next[i])] = _previous[i];
    _next[i] = _previous[i] = -1;
}

}  // namespace engine
