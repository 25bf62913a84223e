/*
 * Presses and clicks each ask IsInteractable afresh, so a button made non-interactable between the
 * two still clears its pressed flag on release but raises no Click.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectAt(gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) { _pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData& /*eventData*/) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsInteractable()) Click.Raise();
}

void Button::OnDisable() { _pressed = false; }

}  // namespace engine
