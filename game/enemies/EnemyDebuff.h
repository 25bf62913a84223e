#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/IDebuff.h"

// The entry point the fire and ice zones call on an enemy. A zone keeps the
// enemies inside as Ref<EnemyDebuff> and calls through Get(), so an enemy
// destroyed inside a zone is skipped; one whose destruction is pending this
// frame ignores the call too, so nothing touches a body on its way out.
class EnemyDebuff : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyDebuff>& t);

    void StartBurn();
    void StopBurn();
    void StartFrozen();
    void StopFrozen();

protected:
    void OnCreate() override;

private:
    // Null once the enemy is gone, or while its destruction is pending.
    IDebuff* Live(const engine::Ref<IDebuff>& debuff) const;

    engine::Ref<IDebuff> _frozen;
    engine::Ref<IDebuff> _burning;
};
