#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

// The first scene's one job: open the level the saved progress points at.
class Preloader : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Preloader>& t);

protected:
    void OnCreate() override;

private:
    const int _firstPlayableLevelIndex = 1;
};
