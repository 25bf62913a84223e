#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"
#include "engine/navigation/AgentGrid.h"

namespace engine {

class Context;
class NavigationAgent;
class NavigationArea;

// Moves every enabled NavigationAgent of a context once per frame, after the
// per-frame steps and routines (OnLateFrame), by the frame's scaled time.
//
// Paths are straight lines to the destination; an agent that meets the edge
// of the walkable area slides along it. Crowds: agents are circles that never
// push one another into overlap. Agents that stand (stopped, without a
// destination, or arrived) are obstacles that are never pushed; the walking
// ones move one by one, nearest to its destination first, each sliding out of
// every other agent where it stands at that moment (moved already or not). So
// no agent walks into another: the one ahead goes first and the one behind
// follows into the room it left, is held back, or slides round it.
class NavigationWorld final : public FrameSystem {
public:
    explicit NavigationWorld(Context& context);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The context's world, made and registered as a service on first use.
    static NavigationWorld& In(Context& context);

    // Constant time at any count; agents keep the order they registered in.
    void Register(NavigationAgent& agent);
    void Unregister(NavigationAgent& agent);
    size_t AgentCount() const { return _agents.Count(); }

    void AddArea(NavigationArea& area);
    void RemoveArea(NavigationArea& area);
    bool HasArea() const { return !_areas.empty(); }
    // The point itself when walkable (or when there is no area), else the
    // nearest walkable point.
    glm::vec2 ClampToArea(glm::vec2 point) const;

    // One movement step of `seconds`; the frame calls it with DeltaTime().
    void Step(float seconds);

    void OnLateFrame() override;

private:
    struct Walker {
        glm::vec2 position;
        glm::vec2 goal;
        float remaining;
        bool walking;
    };

    struct Neighbour {
        glm::vec2 position;
        float contact;
    };

    // Where walking agent i ends its step: the straight step, slid out of
    // the agents it would overlap, at most `reach` from where it stood.
    glm::vec2 Separate(size_t i, glm::vec2 from, glm::vec2 straight, glm::vec2 direction, float reach);
    // Whether / how deep a point lies inside the gathered neighbours.
    bool Overlaps(glm::vec2 point) const;
    float Penetration(glm::vec2 point) const;

    Context& _context;
    SlotList<NavigationAgent> _agents;
    std::vector<Ref<NavigationArea>> _areas;

    // Scratch of Step, kept to avoid allocating every frame.
    std::vector<NavigationAgent*> _live;
    std::vector<Walker> _walkers;
    std::vector<glm::vec2> _positions;
    std::vector<int> _order;
    std::vector<Neighbour> _neighbours;
    AgentGrid _grid;
};

}  // namespace engine
