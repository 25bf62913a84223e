#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"

namespace engine {

// Where particles start and which way they go, in the system's local space:
// Point: at the origin, in any direction;
// Sphere: inside the radius, outwards;
// Cone: from a disc of the radius facing +z, up to `angle` degrees off +z
//       (further off towards the rim);
// Circle: from a disc of the radius on the ground (x-z plane), outwards along
//       the ground.
enum class ParticleShape { Point, Sphere, Cone, Circle };

constexpr std::array<std::pair<ParticleShape, const char*>, 4> EnumEntries(ParticleShape) {
    return {{{ParticleShape::Point, "Point"},
             {ParticleShape::Sphere, "Sphere"},
             {ParticleShape::Cone, "Cone"},
             {ParticleShape::Circle, "Circle"}}};
}

// Local particles move with the system's object; world particles stay where
// they were emitted.
enum class SimulationSpace { Local, World };

constexpr std::array<std::pair<SimulationSpace, const char*>, 2> EnumEntries(SimulationSpace) {
    return {{{SimulationSpace::Local, "Local"}, {SimulationSpace::World, "World"}}};
}

// Particles emitted over a cycle of `duration` seconds (repeated when
// looping) at a rate per second and in bursts, each living its lifetime,
// drawn as camera-facing squares of the first material tinted by their
// colour. Simulated in scaled game time in the per-frame step, so they stand
// still while the game is paused; the random draws come from the system's
// own generator, so a run repeats exactly.
//
// Play starts a cycle from its beginning (doing nothing while it emits);
// Stop ends the emission and lets the live particles live out; Clear removes
// the live particles. Play, Stop and Clear also reach the particle systems on
// the children (as a designer builds one effect from several), unless told not
// to. IsPlaying is true from Play until Stop, or, without looping, until the
// cycle has ended and its last particle has died.
class ParticleSystem : public Renderer {
public:
    // Designer-set.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    int MaxParticles() const { return _maxParticles; }
    // Kept within 0..MaxParticleCount.
    void SetMaxParticles(int max) { _maxParticles = std::clamp(max, 0, MaxParticleCount); }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    // Multiplies the start size at birth (x) and at death (y), linearly between.
    const glm::vec2& SizeOverLifetime() const { return _sizeOverLifetime; }
    void SetSizeOverLifetime(const glm::vec2& multipliers) { _sizeOverLifetime = multipliers; }
    // Multiply the start colour at birth and at death, linearly between; an
    // end alpha of 0 fades particles out.
    const glm::vec4& ColorAtBirth() const { return _colorAtBirth; }
    void SetColorAtBirth(const glm::vec4& color) { _colorAtBirth = color; }
    const glm::vec4& ColorAtDeath() const { return _colorAtDeath; }
    void SetColorAtDeath(const glm::vec4& color) { _colorAtDeath = color; }
    // Times the world's gravity (9.81 down).
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape shape) { _shape = shape; }
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeRadius(float radius) { _shapeRadius = radius; }
    float ShapeAngle() const { return _shapeAngle; }
    void SetShapeAngle(float degrees) { _shapeAngle = degrees; }
    SimulationSpace GetSimulationSpace() const { return _simulationSpace; }
    void SetSimulationSpace(SimulationSpace space) { _simulationSpace = space; }
    // 0 draws the seed from the context's random source at creation; any
    // other seed restarts the same sequence at every Play.
    int Seed() const { return _seed; }
    void SetSeed(int seed) { _seed = seed; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return _isPlaying; }
    bool IsEmitting() const { return _isEmitting; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return _isPlaying || !_particles.empty(); }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    // The live particles, oldest first, in the simulation space.
    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances the system by `seconds` (the per-frame step does this with the
    // frame's scaled time); nothing happens for 0 or less.
    void Simulate(float seconds);

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("duration", &ParticleSystem::_duration);
        b.Field("looping", &ParticleSystem::_looping);
        b.Field("playOnAwake", &ParticleSystem::_playOnAwake);
        b.Field("maxParticles", &ParticleSystem::_maxParticles, 0, MaxParticleCount);
        b.Field("startLifetime", &ParticleSystem::_startLifetime);
        b.Field("startSpeed", &ParticleSystem::_startSpeed);
        b.Field("startSize", &ParticleSystem::_startSize);
        b.Field("startColor", &ParticleSystem::_startColor);
        b.Field("sizeOverLifetime", &ParticleSystem::_sizeOverLifetime);
        b.Field("colorAtBirth", &ParticleSystem::_colorAtBirth);
        b.Field("colorAtDeath", &ParticleSystem::_colorAtDeath);
        b.Field("gravityModifier", &ParticleSystem::_gravityModifier);
        b.Field("rateOverTime", &ParticleSystem::_rateOverTime);
        b.Field("bursts", &ParticleSystem::_bursts);
        b.Field("shape", &ParticleSystem::_shape);
        b.Field("shapeRadius", &ParticleSystem::_shapeRadius);
        b.Field("shapeAngle", &ParticleSystem::_shapeAngle);
        b.Field("simulationSpace", &ParticleSystem::_simulationSpace);
        b.Field("seed", &ParticleSystem::_seed);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    // Every particle system of this object and, when asked, of its children.
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void Emit(float from, float to);
    void EmitParticles(int count);
    void Spawn();
    void Restyle(Particle& p) const;

    // Designer-set.
    float _duration = 5.f;
    bool _looping = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    float _startLifetime = 5.f;
    float _startSpeed = 5.f;
    float _startSize = 1.f;
    glm::vec4 _startColor{1.f};
    glm::vec2 _sizeOverLifetime{1.f, 1.f};
    glm::vec4 _colorAtBirth{1.f};
    glm::vec4 _colorAtDeath{1.f};
    float _gravityModifier = 0.f;
    float _rateOverTime = 10.f;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeRadius = 1.f;
    float _shapeAngle = 25.f;
    SimulationSpace _simulationSpace = SimulationSpace::Local;
    int _seed = 0;

    // Run-time state.
    Random _random;
    bool _isPlaying = false;
    bool _isEmitting = false;
    float _time = 0.f;
    float _rateDebt = 0.f;
    std::vector<Particle> _particles;
};

}  // namespace engine
