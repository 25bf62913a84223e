#pragma once
#include "game/ui/UIScreen.h"

// A screen that appears and disappears at once through the canvas group on
// its object. It stands in for the animated screens until they are built.
class UIToggleScreen : public UIScreen {
public:
    void Initialize() override { ForceHide(); }
    void Show() override { ForceShow(); }
    void Hide() override { ForceHide(); }
    void ForceShow() override { SetShown(true); }
    void ForceHide() override { SetShown(false); }
    bool Shown() const { return _shown; }

private:
    void SetShown(bool shown);
    bool _shown = true;
};
