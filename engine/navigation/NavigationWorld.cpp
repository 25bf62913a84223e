#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"

namespace engine {

namespace {

// Within this of its stopping distance an agent counts as arrived.
constexpr float ArrivalTolerance = 1e-4f;
// Contacts closer than this are left alone, so agents that just touch are not
// nudged back and forth by rounding.
constexpr float ContactSlop = 1e-4f;
// A push out of one agent can land in another; a few rounds settle a crowd.
constexpr int SeparationRounds = 4;

float YawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

NavigationWorld::NavigationWorld(Context& context) : _context(context), _agents(&NavigationAgent::_registrySlot) {
    _context.AddSystem(*this);
}

NavigationWorld::~NavigationWorld() { _context.RemoveSystem(*this); }

NavigationWorld& NavigationWorld::In(Context& context) {
    if (auto* world = context.services().Find<NavigationWorld>()) return *world;
    return context.services().Emplace<NavigationWorld>(context);
}

void NavigationWorld::Register(NavigationAgent& agent) { _agents.Add(agent); }

void NavigationWorld::Unregister(NavigationAgent& agent) { _agents.Remove(agent); }

void NavigationWorld::AddArea(NavigationArea& area) {
    for (const auto& a : _areas)
        if (a == &area) return;
    _areas.emplace_back(&area);
}

void NavigationWorld::RemoveArea(NavigationArea& area) {
    std::erase_if(_areas, [&](const Ref<NavigationArea>& a) { return !a || a == &area; });
}

glm::vec2 NavigationWorld::ClampToArea(glm::vec2 point) const {
    float best = std::numeric_limits<float>::max();
    glm::vec2 bestPoint = point;
    for (const auto& ref : _areas) {
        const NavigationArea* area = ref.Get();
        if (!area || area->Area().Empty()) continue;
        float distanceSquared = 0.f;
        const glm::vec2 c = area->Area().ClosestPoint(point, distanceSquared);
        if (distanceSquared == 0.f) return point;
        if (distanceSquared < best) {
            best = distanceSquared;
            bestPoint = c;
        }
    }
    return bestPoint;
}

bool NavigationWorld::Overlaps(glm::vec2 point) const {
    for (const Neighbour& n : _neighbours) {
        const glm::vec2 apart = point - n.position;
        const float touching = n.contact - ContactSlop;
        if (glm::dot(apart, apart) < touching * touching) return true;
    }
    return false;
}

float NavigationWorld::Penetration(glm::vec2 point) const {
    float deepest = 0.f;
    for (const Neighbour& n : _neighbours)
        deepest = std::max(deepest, n.contact - ContactSlop - glm::length(point - n.position));
    return deepest;
}

glm::vec2 NavigationWorld::Separate(size_t i, glm::vec2 from, glm::vec2 straight, glm::vec2 direction, float reach) {
    // Every agent that the candidate can touch while it stays within reach of
    // where it stood; the grid cells are wide enough to hold them all.
    const float radius = _live[i]->_radius;
    _neighbours.clear();
    _grid.ForEachNear(from, [&](int j) {
        const auto k = static_cast<size_t>(j);
        if (k == i) return;
        const float contact = radius + _live[k]->_radius;
        const glm::vec2 apart = _positions[k] - from;
        const float limit = contact + reach;
        if (contact > 0.f && glm::dot(apart, apart) < limit * limit) _neighbours.push_back({_positions[k], contact});
    });
    if (_neighbours.empty()) return straight;

    glm::vec2 candidate = straight;
    for (int round = 0; round < SeparationRounds; ++round) {
        // All pushes of a round are summed, so an agent wedged between two
        // others is squeezed back out of the gap rather than bounced from one
        // to the other.
        glm::vec2 push(0.f);
        for (const Neighbour& n : _neighbours) {
            const glm::vec2 apart = candidate - n.position;
            const float distanceSquared = glm::dot(apart, apart);
            const float touching = n.contact - ContactSlop;
            if (distanceSquared >= touching * touching) continue;
            const float distance = std::sqrt(distanceSquared);
            // Exactly on top of the other: step aside to the right of the way.
            const glm::vec2 normal = distance > 1e-6f ? apart / distance : glm::vec2(direction.y, -direction.x);
            push += normal * (n.contact - distance);
        }
        if (push == glm::vec2(0.f)) break;
        candidate += push;
        // Never faster than its speed, even when pushed: agents made on top
        // of each other drift apart instead of jumping.
        const glm::vec2 offset = candidate - from;
        const float length = glm::length(offset);
        if (length > reach) candidate = from + offset * (reach / length);
        candidate = ClampToArea(candidate);
    }
    if (!Overlaps(candidate)) return candidate;

    // Squeezed with no room to slide: go only as far along the straight way as
    // is free, holding back behind the others.
    if (Overlaps(from)) return Penetration(candidate) <= Penetration(from) ? candidate : from;
    float free = 0.f;
    float blocked = 1.f;
    for (int k = 0; k < 6; ++k) {
        const float t = 0.5f * (free + blocked);
        if (Overlaps(from + (straight - from) * t)) blocked = t;
        else free = t;
    }
    return from + (straight - from) * free;
}

void NavigationWorld::OnLateFrame() { Step(_context.time().DeltaTime()); }

void NavigationWorld::Step(float seconds) {
    if (!(seconds > 0.f)) return;

    _live.clear();
    _agents.ForEach([this](NavigationAgent& a) { _live.push_back(&a); });
    const size_t count = _live.size();
    _walkers.resize(count);
    _positions.resize(count);
    _order.clear();

    float maxRadius = 0.f;
    float maxReach = 0.f;
    for (size_t i = 0; i < count; ++i) {
        const NavigationAgent& a = *_live[i];
        const glm::vec3 p = a.transform().Position();
        const glm::vec2 position = ClampToArea({p.x, p.z});
        const glm::vec2 goal = a._hasPath ? ClampToArea({a._destination.x, a._destination.z}) : position;
        const float remaining = glm::length(goal - position);
        const bool walking = a._hasPath && !a._isStopped && a._speed > 0.f &&
                             remaining > a._stoppingDistance + ArrivalTolerance;
        _walkers[i] = Walker{position, goal, remaining, walking};
        _positions[i] = position;
        if (walking) {
            _order.push_back(static_cast<int>(i));
            maxReach = std::max(maxReach, a._speed * seconds);
        }
        maxRadius = std::max(maxRadius, a._radius);
    }
    std::sort(_order.begin(), _order.end(), [&](int x, int y) {
        const float rx = _walkers[static_cast<size_t>(x)].remaining;
        const float ry = _walkers[static_cast<size_t>(y)].remaining;
        return rx < ry || (rx == ry && x < y);
    });

    const bool separate = maxRadius > 0.f;
    if (separate) _grid.Build(_positions, 2.f * maxRadius + maxReach);

    for (const int index : _order) {
        const auto i = static_cast<size_t>(index);
        const NavigationAgent& a = *_live[i];
        const Walker& w = _walkers[i];
        const glm::vec2 from = _positions[i];
        const glm::vec2 direction = (w.goal - from) / w.remaining;
        // Halt exactly at the stopping distance rather than overshoot into it.
        const float step = std::min(a._speed * seconds, w.remaining - a._stoppingDistance);
        const glm::vec2 straight = ClampToArea(from + direction * step);

        const glm::vec2 candidate =
            separate && a._radius > 0.f ? Separate(i, from, straight, direction, a._speed * seconds) : straight;
        if (separate) _grid.Move(index, from, candidate);
        _positions[i] = candidate;
    }

    for (size_t i = 0; i < count; ++i) {
        NavigationAgent& a = *_live[i];
        Transform& t = a.transform();
        const glm::vec3 before = t.Position();
        const glm::vec2 moved = _positions[i] - _walkers[i].position;
        a._velocity = glm::vec3(moved.x, 0.f, moved.y) / seconds;
        if (_positions[i].x != before.x || _positions[i].y != before.z)
            t.SetPosition({_positions[i].x, before.y, _positions[i].y});
        a._remainingDistance = a._hasPath ? glm::length(_walkers[i].goal - _positions[i]) : 0.f;

        if (glm::dot(moved, moved) > 1e-12f && a._angularSpeed > 0.f) {
            const float current = YawOf(t.Forward());
            const float target = glm::degrees(std::atan2(moved.x, moved.y));
            float turn = std::remainder(target - current, 360.f);
            const float maxTurn = a._angularSpeed * seconds;
            turn = std::clamp(turn, -maxTurn, maxTurn);
            t.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0.f, 1.f, 0.f)));
        }
    }
}

}  // namespace engine
