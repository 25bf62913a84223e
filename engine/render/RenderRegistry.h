#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"

namespace engine {

class Camera;
class CameraBrain;
class Context;
class Renderer;
class VirtualCamera;

// What there is to draw: the run's enabled renderers and cameras, and its
// virtual cameras and camera brains. A service of the context, made on first
// use; components join it in their enable step and leave it in their disable
// step, so every list holds exactly what is enabled on an active object, in
// the order it was enabled. Renderers come and go with every enemy, so they
// join and leave in constant time; the few cameras are kept in plain lists.
//
// As a frame system it moves the cameras: after the frame's steps, routines
// and tweens, every camera brain follows its virtual cameras.
class RenderRegistry : public FrameSystem {
public:
    explicit RenderRegistry(Context& context);
    ~RenderRegistry() override;
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    // The context's registry, made if it has none yet.
    static RenderRegistry& Of(Context& context);

    // Enabled renderers of every kind, in the order they were enabled.
    std::vector<Renderer*> Renderers() const;
    // The enabled renderers of one kind (a subclass of Renderer).
    template <class T>
    std::vector<T*> RenderersOf() const {
        std::vector<T*> out;
        _renderers.ForEach([&out](Renderer& r) {
            if (auto* t = dynamic_cast<T*>(&r)) out.push_back(t);
        });
        return out;
    }
    std::vector<Camera*> Cameras() const;
    std::vector<VirtualCamera*> VirtualCameras() const;

    // The virtual camera that should be shown: the highest priority among
    // the enabled ones, the most recently enabled winning a tie; null when
    // there is none.
    VirtualCamera* LiveVirtualCamera() const;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    void OnLateFrame() override;

private:
    struct Activation {
        Ref<VirtualCamera> camera;
        uint64_t order;
    };

    Context& _context;
    mutable SlotList<Renderer> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Activation> _virtualCameras;
    std::vector<Ref<CameraBrain>> _brains;
    uint64_t _activations = 0;
};

}  // namespace engine
