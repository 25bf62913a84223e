#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class LineRenderer;
}

// The aim line: a straight line from the ballista along the way it points,
// seen exactly while this component and its object are active.
class DirectionRenderer : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<DirectionRenderer>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void UpdateLine();

    // Designer-set.
    float _lineLength = 6.f;
    // Taken at creation.
    engine::Ref<engine::LineRenderer> _line;
};
