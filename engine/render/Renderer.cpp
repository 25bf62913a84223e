/*
 * Gives each renderer its own copies of the shared materials and lists it in the render registry
 * while it is enabled. Access to a copy goes through MakeCopies first, which rebuilds the whole
 * set when none was made or the two lists differ in size.
 */
#include "engine/render/Renderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Context.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _sharedMaterials = std::move(materials);
    _copiesMade = false;
    MakeCopies();
}

void Renderer::SetSharedMaterial(size_t index, std::shared_ptr<Material> material) {
    MakeCopies();
    if (index >= _sharedMaterials.size())
        throw std::out_of_range("material " + std::to_string(index) + " of a renderer with " +
                                std::to_string(_sharedMaterials.size()));
    // The copy must come before the next line moves the pointer away. Only this entry is replaced,
    // so the other copies keep their changes.
    _materials[index] = std::make_unique<Material>(material ? *material : DefaultMaterial());
    _sharedMaterials[index] = std::move(material);
}

Material& Renderer::GetMaterial(size_t index) {
    MakeCopies();
    if (index >= _materials.size())
        throw std::out_of_range("material " + std::to_string(index) + " of a renderer with " +
                                std::to_string(_materials.size()));
    return *_materials[index];
}

const Material& Renderer::GetMaterial(size_t index) const { return const_cast<Renderer*>(this)->GetMaterial(index); }

const Material& Renderer::DrawMaterial(int index) const {
    MakeCopies();
    if (_materials.empty()) return DefaultMaterial();
    // With 3 materials, index 7 reads entry 2 and a negative index reads entry 0. The empty list
    // must be handled above, as size() - 1 would wrap round.
    const size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), _materials.size() - 1);
    return *_materials[i];
}

void Renderer::OnEnable() { RenderRegistry::Of(context()).Add(*this); }

void Renderer::OnDisable() { RenderRegistry::Of(context()).Remove(*this); }

void Renderer::MakeCopies() const {
    // The loader fills the shared list directly, so the copies follow it on
    // first use rather than in a setter.
    if (_copiesMade && _materials.size() == _sharedMaterials.size()) return;
    // References handed out earlier by GetMaterial end here, as the copies they refer to are
    // destroyed.
    _materials.clear();
    _materials.reserve(_sharedMaterials.size());
    for (const auto& shared : _sharedMaterials)
        _materials.push_back(std::make_unique<Material>(shared ? *shared : DefaultMaterial()));
    _copiesMade = true;
}

const Material& Renderer::DefaultMaterial() {
    static const Material material;
    return material;
}

}  // namespace engine
