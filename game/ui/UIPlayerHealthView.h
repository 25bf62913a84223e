#pragma once
#include "engine/core/Component.h"

// The player's health bar; until it is built it only remembers whether it
// is shown.
class UIPlayerHealthView : public engine::Component {
public:
    void Show() { _visible = true; }
    void Hide() { _visible = false; }
    bool Visible() const { return _visible; }

private:
    bool _visible = true;
};
