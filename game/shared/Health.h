#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

// Hit points of anything that can be hurt: a maximum and a current value.
// The rules for losing and gaining them belong to the subclasses.
class Health : public engine::Component {
public:
    // Shared by the subclasses' own declarations.
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_maxHealth", &Health::_maxHealth);
    }

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }

protected:
    Health() = default;

    void OnCreate() override { _currentHealth = _maxHealth; }

    float _maxHealth = 0.f;
    float _currentHealth = 0.f;
};
