#include "game/powerups/UIPowerUpsScreen.h"

#include "engine/ui/CanvasGroup.h"

void UIPowerUpsScreen::SetShown(bool shown) {
    _shown = shown;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(shown ? DefaultScale : HiddenScale);
        group->SetBlocksRaycasts(shown);
        group->SetInteractable(shown);
    }
}
