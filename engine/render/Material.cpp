#include "engine/render/Material.h"

namespace engine {

Material::Material(const Material& other)
    : _name(other._name), _color(other._color), _emission(other._emission), _renderMode(other._renderMode) {}

Material& Material::operator=(const Material& other) {
    // The token stays: this is still the same material, with new values.
    _name = other._name;
    _color = other._color;
    _emission = other._emission;
    _renderMode = other._renderMode;
    return *this;
}

Material::~Material() { _life->alive = false; }

}  // namespace engine
