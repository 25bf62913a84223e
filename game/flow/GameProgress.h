#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class EnemiesWawes;
class GameStarter;
class UIGameProgressView;

// Drives the level progress bar from the waves: each wave adds its enemies
// to the bar's target, reached over the time the wave takes to send them.
class GameProgress : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<GameProgress>& t);

    void Constructor(GameStarter* gameStarter);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartGameProgress();
    void MoveProgress();

    // Designer-set.
    engine::Ref<UIGameProgressView> _gameProgressView;
    engine::Ref<EnemiesWawes> _enemiesWawes;
    // From the level's container.
    engine::Ref<GameStarter> _gameStarter;
    // Run-time: the enemies of the waves started so far.
    float _currentProgressValue = 0.f;
};
