/*
 * Applies one shown flag to the canvas group's alpha, raycasts and interactivity together; the
 * flag is recorded even without a group.
 */
#include "game/ui/UIToggleScreen.h"

#include "engine/ui/CanvasGroup.h"

void UIToggleScreen::SetShown(bool shown) {
    _shown = shown;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(shown ? DefaultScale : HiddenScale);
        group->SetBlocksRaycasts(shown);
        group->SetInteractable(shown);
    }
}
