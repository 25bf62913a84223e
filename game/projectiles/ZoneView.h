#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

// Presentation only: draws a ground zone while its box acts, as a thin slab
// on the box's bottom face with the box's width and length. Sits on a child
// of the box's object, whose pose and the renderer beside it it sets.
class ZoneView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ZoneView>& t);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Designer-set.
    engine::Ref<engine::BoxCollider> _zone;
    float _thickness = 0.04f;
    // Found at creation.
    engine::Ref<engine::MeshRenderer> _renderer;
};
