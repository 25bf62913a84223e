/*
 * Keeps the lists of what is enabled for drawing and moves the cameras late in the frame. Of finds
 * or makes the context's registry, whose constructor signs it up as a frame system and whose
 * destructor signs it off. Cameras, virtual cameras and brains are held by Refs that can come up
 * empty, so readers skip those and removals sweep them out along with the item named.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
}

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace

// The renderer list is given a pointer to Renderer's slot member, which is private there, so the
// registry has to be its friend.
RenderRegistry::RenderRegistry(Context& context) : _context(context), _renderers(&Renderer::_registrySlot) {
    _context.AddSystem(*this);
}

RenderRegistry::~RenderRegistry() { _context.RemoveSystem(*this); }

RenderRegistry& RenderRegistry::Of(Context& context) {
    if (auto* registry = context.services().Find<RenderRegistry>()) return *registry;
    return context.services().Emplace<RenderRegistry>(context);
}

std::vector<Renderer*> RenderRegistry::Renderers() const { return _renderers.Items(); }

std::vector<Camera*> RenderRegistry::Cameras() const { return Live(_cameras); }

std::vector<VirtualCamera*> RenderRegistry::VirtualCameras() const {
    std::vector<VirtualCamera*> out;
    for (const auto& a : _virtualCameras)
        if (VirtualCamera* c = a.camera.Get()) out.push_back(c);
    return out;
}

// Scans every entry and compares activation numbers only between equal priorities: with priorities
// 5, 10 and 10 numbered 1, 2 and 3, the third wins if all are enabled.
VirtualCamera* RenderRegistry::LiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    uint64_t bestOrder = 0;
    for (const auto& a : _virtualCameras) {
        VirtualCamera* c = a.camera.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!best || c->Priority() > best->Priority() || (c->Priority() == best->Priority() && a.order > bestOrder)) {
            best = c;
            bestOrder = a.order;
        }
    }
    return best;
}

void RenderRegistry::Add(Renderer& renderer) { _renderers.Add(renderer); }
void RenderRegistry::Remove(Renderer& renderer) { _renderers.Remove(renderer); }
void RenderRegistry::Add(Camera& camera) { AddOnce(_cameras, camera); }
void RenderRegistry::Remove(Camera& camera) { RemoveWithDead(_cameras, camera); }
void RenderRegistry::Add(CameraBrain& brain) { AddOnce(_brains, brain); }
void RenderRegistry::Remove(CameraBrain& brain) { RemoveWithDead(_brains, brain); }

void RenderRegistry::Add(VirtualCamera& camera) {
    // Removing first gives a camera that is added again a new, higher number and no second entry:
    // of two equal priorities numbered 1 and 2, adding the first again makes it 3, so it now wins
    // the tie.
    Remove(camera);
    _virtualCameras.push_back({Ref<VirtualCamera>(&camera), ++_activations});
}

void RenderRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(_virtualCameras, [&](const Activation& a) { return a.camera.Get() == &camera || !a.camera; });
}

void RenderRegistry::OnLateFrame() {
    // A brain may switch objects on and off from nothing it calls, but copy
    // anyway: the list must not change under the loop.
    for (CameraBrain* brain : Live(_brains))
        if (brain->IsActiveAndEnabled()) brain->Advance();
}

}  // namespace engine
