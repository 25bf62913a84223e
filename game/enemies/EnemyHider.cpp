/*
 * Waits for the enemy's IsDead callback, then removes the body in a coroutine: a pause, the
 * material swap, a linear fade and the destruction of the enemy's object. The enemy is set by the
 * designer, while the renderer comes from this component's own object.
 */
#include "game/enemies/EnemyHider.h"

#include "engine/core/Context.h"
#include "engine/tween/RenderTweens.h"
#include "game/enemies/Enemy.h"

void EnemyHider::Describe(engine::data::TypeBuilder<EnemyHider>& t) {
    t.Field("_enemy", &EnemyHider::_enemy)
        .Field("_hiddenMaterial", &EnemyHider::_hiddenMaterial)
        .Requires<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

void EnemyHider::OnCreate() { _meshRenderer = GetComponent<engine::SkinnedMeshRenderer>(); }

void EnemyHider::OnEnable() {
    if (auto* enemy = _enemy.Get()) enemy->IsDead.Subscribe(this, &EnemyHider::Hide);
}

void EnemyHider::OnDisable() {
    if (auto* enemy = _enemy.Get()) enemy->IsDead.Unsubscribe(this, &EnemyHider::Hide);
}

void EnemyHider::Hide(Enemy* enemy) { StartRoutine(HideRoutine(engine::Ref<Enemy>(enemy))); }

void EnemyHider::ChangeMaterial() {
    auto* renderer = _meshRenderer.Get();
    if (!renderer) return;
    auto materials = renderer->SharedMaterials();
    // Only slot 0 is replaced, and only slot 0 is faded later.
    if (!materials.empty()) materials[0] = _hiddenMaterial;
    renderer->SetSharedMaterials(std::move(materials));
}

engine::Routine EnemyHider::HideRoutine(engine::Ref<Enemy> enemy) {
    co_await engine::WaitForSeconds(_timeBeforeHide);
    ChangeMaterial();
    // Captures a Ref and not a raw pointer, because the enemy may be destroyed in some other way
    // during the fade; the lookup then gives null.
    auto removeBody = [enemy] {
        if (Enemy* e = enemy.Get()) e->context().Destroy(e->gameObject());
    };
    auto* renderer = _meshRenderer.Get();
    // A renderer without materials has nothing to fade: the body goes at once.
    if (!renderer || renderer->MaterialCount() == 0) {
        removeBody();
        co_return;
    }
    // ChangeMaterial has to run before this, or the fade would act on the material it replaces.
    engine::TweenAlpha(renderer->GetMaterial(0), _minFade, _hideDuration,
                       {.ease = engine::Ease::Linear, .onComplete = removeBody});
}
