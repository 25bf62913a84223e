#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A uniform grid over agent positions for neighbour queries, rebuilt each
// step and kept up to date as agents move. With cells at least as wide as
// the largest contact distance, every agent that can touch a point is in the
// 3 x 3 cells around it.
class AgentGrid {
public:
    void Build(const std::vector<glm::vec2>& positions, float cellSize);
    void Move(int index, glm::vec2 from, glm::vec2 to);

    template <class F>
    void ForEachNear(glm::vec2 point, F&& visit) const {
        const int cx = Column(point.x);
        const int cy = Row(point.y);
        for (int y = cy - 1; y <= cy + 1; ++y) {
            if (y < 0 || y >= _rows) continue;
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if (x < 0 || x >= _columns) continue;
                for (int i = _head[static_cast<size_t>(y * _columns + x)]; i >= 0; i = _next[static_cast<size_t>(i)])
                    visit(i);
            }
        }
    }

private:
    // Positions outside the grid fall into its border cells; clamping never
    // moves two cells further apart, so queries stay complete.
    int Column(float x) const;
    int Row(float y) const;
    int CellOf(glm::vec2 p) const { return Row(p.y) * _columns + Column(p.x); }
    void Link(int index, int cell);
    void Unlink(int index, int cell);

    glm::vec2 _origin{0.f};
    float _inverseCell = 1.f;
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _head;
    std::vector<int> _next;
    std::vector<int> _previous;
};

}  // namespace engine
