#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerDownHandler.h"

// The touch surface of the input screen: reports each press on it.
class UIInputPanel : public engine::Component, public engine::PointerDownHandler {
public:
    static void Describe(engine::data::TypeBuilder<UIInputPanel>& t);

    engine::Callback<> PointerDown{this, "PointerDown"};

    void OnPointerDown(const engine::PointerEventData& eventData) override;
};
