#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

class Enemy;

// Removes a dead enemy's body: a moment after the death its first material
// is swapped for a fading one, faded out, and the whole enemy destroyed.
class EnemyHider : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyHider>& t);

    void Hide(Enemy* enemy);
    void ChangeMaterial();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideRoutine(engine::Ref<Enemy> enemy);

    // Designer-set.
    engine::Ref<Enemy> _enemy;
    std::shared_ptr<engine::Material> _hiddenMaterial;

    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;
    const float _minFade = 0.f;
    const float _hideDuration = 0.15f;
    const float _timeBeforeHide = 1.f;
};
