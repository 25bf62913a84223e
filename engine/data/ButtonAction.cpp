/*
 * Runs a bound operation on its target when the button on the same object is clicked, listening
 * from enable to disable; without a live target or an operation, a click does nothing.
 */
#include "engine/data/ButtonAction.h"

#include "engine/ui/Button.h"

namespace engine::data {

void ButtonAction::Bind(Component& target, std::string operationName, std::function<void(Component&)> operation) {
    _target = &target;
    _operationName = std::move(operationName);
    _operation = std::move(operation);
}

void ButtonAction::OnEnable() {
    _button = GetComponent<Button>();
    if (auto* button = _button.Get()) button->Click.Subscribe(this, &ButtonAction::OnClick);
}

void ButtonAction::OnDisable() {
    // Uses the button remembered by OnEnable, so the same one is left that was joined.
    if (auto* button = _button.Get()) button->Click.Unsubscribe(this, &ButtonAction::OnClick);
}

void ButtonAction::OnClick() {
    if (Component* target = _target.Get(); target && _operation) _operation(*target);
}

}  // namespace engine::data
