#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// Opaque materials are drawn first with depth writes; transparent ones are
// blended by their alpha afterwards. A material that fades must be
// transparent, which is why fading objects swap in a transparent variant.
enum class RenderMode { Opaque, Transparent };

constexpr std::array<std::pair<RenderMode, const char*>, 2> EnumEntries(RenderMode) {
    return {{{RenderMode::Opaque, "Opaque"}, {RenderMode::Transparent, "Transparent"}}};
}

// How a surface looks: a colour with alpha (0..1), an optional emission
// colour (black emits nothing) and a render mode. Materials in data are
// shared assets; every renderer draws with copies of its own, so changing the
// colour of one object's material leaves every other object alone.
//
// A material carries its own life token, so tweens of its colour end quietly
// when the material is released. A copy is a new material with a new token.
class Material {
public:
    Material() = default;
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material();

    // Designer-set.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Alpha() const { return _color.w; }
    void SetAlpha(float alpha) { _color.w = alpha; }
    const glm::vec3& Emission() const { return _emission; }
    void SetEmission(const glm::vec3& emission) { _emission = emission; }
    bool Emits() const { return _emission != glm::vec3(0.f); }
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    bool Transparent() const { return _renderMode == RenderMode::Transparent; }

    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _life; }

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &Material::_name);
        b.Field("color", &Material::_color);
        b.Field("emission", &Material::_emission);
        b.Field("renderMode", &Material::_renderMode);
    }

private:
    // Designer-set.
    std::string _name;
    glm::vec4 _color{1.f};
    glm::vec3 _emission{0.f};
    RenderMode _renderMode = RenderMode::Opaque;

    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace engine
