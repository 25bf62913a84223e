#pragma once
#include "engine/core/Component.h"

// The first scene's one job: open the level the saved progress points at.
class Preloader : public engine::Component {
protected:
    void OnCreate() override;

private:
    const int _firstPlayableLevelIndex = 1;
};
