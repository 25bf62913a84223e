/*
 * Passes a press on to the PointerDown listeners without its event data.
 */
#include "game/weapon/UIInputPanel.h"

#include "engine/ui/Image.h"

void UIInputPanel::Describe(engine::data::TypeBuilder<UIInputPanel>& t) { t.Requires<engine::Image>("Image"); }

void UIInputPanel::OnPointerDown(const engine::PointerEventData&) { PointerDown.Raise(); }
