#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class BurningDebuff;
class FrozenDebuff;
namespace engine {
class GameObject;
}

// Presentation only: shows the burning look while the enemy burns and the
// frozen look while ice slows it. Changes nothing in the game.
class EnemyDebuffView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyDebuffView>& t);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    static void Show(const engine::Ref<engine::GameObject>& effect, bool shown);

    // Designer-set.
    engine::Ref<engine::GameObject> _burningEffect;
    engine::Ref<engine::GameObject> _frozenEffect;
    // Found at creation.
    engine::Ref<BurningDebuff> _burning;
    engine::Ref<FrozenDebuff> _frozen;
};
