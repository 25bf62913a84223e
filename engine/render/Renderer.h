#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Something drawn in the world with a list of materials. Enabled means drawn:
// an enabled renderer on an active object is listed by the render registry.
//
// The designer gives shared material assets; the renderer draws with its own
// copies of them, made when first asked for (or when new assets are given),
// so fading one object's material fades no other object.
class Renderer : public Component {
public:
    // The assets the materials are copied from. Assigning a list (or one
    // entry) makes fresh copies of the new assets; the old copies are
    // released, which ends their tweens. An empty entry copies a default
    // material (white, opaque).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetSharedMaterial(size_t index, std::shared_ptr<Material> material);

    // This renderer's own copies, one per shared entry.
    size_t MaterialCount() const { return _sharedMaterials.size(); }
    Material& GetMaterial(size_t index = 0);
    const Material& GetMaterial(size_t index = 0) const;
    // For a part's material index: past the end reads the last material; a
    // renderer without materials draws with a default one.
    const Material& DrawMaterial(int index) const;

    template <class B>
    static void Describe(B& b) {
        b.Field("materials", &Renderer::_sharedMaterials);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Designer-set; protected so that each renderer's Describe can name it.
    std::vector<std::shared_ptr<Material>> _sharedMaterials;

private:
    friend class RenderRegistry;
    void MakeCopies() const;
    static const Material& DefaultMaterial();

    // Copies are made from a const read as well, the first time anyone looks.
    mutable std::vector<std::unique_ptr<Material>> _materials;
    mutable bool _copiesMade = false;
    int _registrySlot = -1;
};

}  // namespace engine
