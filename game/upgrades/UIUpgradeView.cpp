/*
 * Displays one upgrade's price and its buy button. SetPrice touches only the text, while MaxGrades
 * disables the button and replaces the price with the Max label.
 */
#include "game/upgrades/UIUpgradeView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UIUpgradeView::Describe(engine::data::TypeBuilder<UIUpgradeView>& t) {
    t.Field("_button", &UIUpgradeView::_button).Field("_price", &UIUpgradeView::_price);
}

void UIUpgradeView::MaxGrades() {
    DisableButton();
    if (auto* text = _price.Get()) text->SetContent(Max);
}

void UIUpgradeView::SetPrice(int32_t price) {
    if (auto* text = _price.Get()) text->SetContent(std::to_string(price));
}

void UIUpgradeView::DisableButton() {
    if (auto* button = _button.Get()) button->SetInteractable(false);
}
