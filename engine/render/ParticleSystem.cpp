/*
 * Runs a particle effect: each frame ages and moves the live particles, then emits new ones for
 * the stretch of the cycle that the step covered. Starting play sets the flags and resets the
 * clock; Simulate does the work, passing each stretch to Emit, which turns bursts and rate into
 * counts of particles to spawn. _isEmitting gates new particles, while _isPlaying can outlast it
 * until the list is empty. A new particle first moves in the following step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/core/Context.h"

namespace engine {

namespace {

// A shorter cycle would make a long step loop for ever.
constexpr float MinDuration = 0.01f;
// A step longer than this many whole cycles drops the rest: its particles
// would have been born and dead within the step anyway.
constexpr int MaxCyclesPerStep = 64;
constexpr float Gravity = 9.81f;

}  // namespace

void ParticleSystem::OnCreate() {
    if (_seed == 0) _random.Seed(static_cast<uint32_t>(context().random().Range(1, INT_MAX)));
    else _random.Seed(static_cast<uint32_t>(_seed));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_playOnAwake) PlaySelf();
}

void ParticleSystem::OnFrame() { Simulate(context().time().DeltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->_isEmitting = false;
        system->_isPlaying = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) system->_particles.clear();
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (_simulationSpace == SimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

void ParticleSystem::Simulate(float seconds) {
    // The negated comparison turns away NaN as well as 0 and negative steps.
    if (!(seconds > 0.f)) return;

    glm::vec3 gravity(0.f, -Gravity * _gravityModifier, 0.f);
    // Gravity points down in the world, so a rotated local system needs it expressed along its own
    // axes.
    if (_simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    size_t kept = 0;
    for (Particle& p : _particles) {
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        Restyle(p);
        // Survivors slide down over the dead in their old order: if the second of three dies, the
        // third moves to slot 1 and the resize leaves 2.
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    float remaining = seconds;
    const float duration = std::max(_duration, MinDuration);
    // Splits the step at the cycle's end: with a duration of 5, a time of 4.9 and a step of 0.3, a
    // looping system emits for 4.9 to 5, then for 0 to 0.2.
    for (int cycles = 0; remaining > 0.f && _isEmitting;) {
        const float from = _time;
        const float to = std::min(from + remaining, duration);
        Emit(from, to);
        remaining -= to - from;
        _time = to;
        if (_time < duration) break;
        if (!_looping) {
            _isEmitting = false;
            break;
        }
        _time = 0.f;
        if (++cycles >= MaxCyclesPerStep) break;
    }

    if (_isPlaying && !_isEmitting && _particles.empty()) _isPlaying = false;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    std::vector<ParticleSystem*> systems;
    if (withChildren) gameObject().GetComponentsInChildren(systems, true);
    else systems.push_back(this);
    return systems;
}

// Particles left from an earlier run stay; the clock, the carried fraction and, for a nonzero
// seed, the random sequence start over.
void ParticleSystem::PlaySelf() {
    if (_isEmitting) return;
    if (_seed != 0) _random.Seed(static_cast<uint32_t>(_seed));
    _time = 0.f;
    _rateDebt = 0.f;
    _isPlaying = true;
    _isEmitting = true;
}

void ParticleSystem::Emit(float from, float to) {
    // The stretch includes its start but not its end, so a burst on a border fires once: at 0.5,
    // it belongs to 0.5 to 1, not to 0 to 0.5.
    for (const ParticleBurst& burst : _bursts)
        if (burst.time >= from && burst.time < to) EmitParticles(burst.count);
    if (_rateOverTime > 0.f) {
        // Carries fractions between steps: at 10 per second, a step of 0.25 makes 2.5, so 2 are
        // emitted and 0.5 waits for the next step.
        _rateDebt += _rateOverTime * (to - from);
        const float whole = std::floor(_rateDebt);
        _rateDebt -= whole;
        // An infinite rate leaves no number to carry over.
        if (!std::isfinite(_rateDebt)) _rateDebt = 0.f;
        // More than the system holds would only be dropped; capping before the
        // conversion keeps a huge rate from overflowing the count.
        const int most = std::max(_maxParticles, 0);
        EmitParticles(whole < static_cast<float>(most) ? static_cast<int>(whole) : most);
    }
}

void ParticleSystem::EmitParticles(int count) {
    for (int i = 0; i < count && _particles.size() < static_cast<size_t>(std::max(_maxParticles, 0)); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (!(_startLifetime > 0.f)) return;
    constexpr float Tau = 2.f * std::numbers::pi_v<float>;
    glm::vec3 position(0.f);
    glm::vec3 direction(0.f, 0.f, 1.f);
    switch (_shape) {
        case ParticleShape::Point:
        case ParticleShape::Sphere: {
            // A uniform z with a uniform turn spreads directions evenly over the sphere, without
            // bunching at the poles.
            const float z = _random.Range(-1.f, 1.f);
            const float turn = _random.Range(0.f, Tau);
            const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
            direction = {ring * std::cos(turn), ring * std::sin(turn), z};
            // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
            // encloses an eighth of the volume.
            if (_shape == ParticleShape::Sphere) position = direction * (_shapeRadius * std::cbrt(_random.Value()));
            break;
        }
        case ParticleShape::Cone: {
            // The square root fills the disc evenly by area. The same reach scales the tilt: with
            // an angle of 25, a particle starting at half the radius leans 12.5 degrees.
            const float reach = std::sqrt(_random.Value());
            const float turn = _random.Range(0.f, Tau);
            const float off = glm::radians(_shapeAngle) * reach;
            position = {_shapeRadius * reach * std::cos(turn), _shapeRadius * reach * std::sin(turn), 0.f};
            direction = {std::sin(off) * std::cos(turn), std::sin(off) * std::sin(turn), std::cos(off)};
            break;
        }
        case ParticleShape::Circle: {
            const float reach = std::sqrt(_random.Value());
            const float turn = _random.Range(0.f, Tau);
            direction = {std::cos(turn), 0.f, std::sin(turn)};
            position = direction * (_shapeRadius * reach);
            break;
        }
    }
    Particle p;
    p.lifetime = _startLifetime;
    if (_simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * _startSpeed;
    } else {
        p.position = position;
        p.velocity = direction * _startSpeed;
    }
    Restyle(p);
    _particles.push_back(p);
}

void ParticleSystem::Restyle(Particle& p) const {
    const float t = std::clamp(p.NormalizedAge(), 0.f, 1.f);
    p.color = _startColor * glm::mix(_colorAtBirth, _colorAtDeath, t);
    p.size = _startSize * glm::mix(_sizeOverLifetime.x, _sizeOverLifetime.y, t);
}

}  // namespace engine
