#pragma once
#include "engine/core/Component.h"

// Base of every screen: laid out once, then animated in and out.
class UIScreen : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ForceShow() {}
    virtual void ForceHide() {}

protected:
    static constexpr float DefaultAnimDuration = 0.3f;
    static constexpr float DefaultScale = 1.f;
    static constexpr float HiddenScale = 0.f;
};
