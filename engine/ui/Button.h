#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

// Raises Click when a press and its release both land on it (on a raycast
// target of its object or its children) while it is interactable. It takes
// every press that reaches it, interactable or not, so a press on a button
// never falls through to a handler above it.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Callback<> Click{this, "Click"};

    // Designer-set.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, its canvas groups' and its being active and enabled.
    bool IsInteractable() const;
    // Between a press taken while interactable and its release.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    template <class B>
    static void Describe(B& b) {
        b.Field("interactable", &Button::_interactable);
    }

protected:
    void OnDisable() override;

private:
    // Designer-set.
    bool _interactable = true;

    // Run-time state.
    bool _pressed = false;
};

}  // namespace engine
