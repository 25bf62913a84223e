#pragma once
#include "engine/services/Haptics.h"

// Haptics through the browser's vibration call, where it has one (most
// Android browsers; not iOS): each impact is one pulse, longer for a heavier
// impact.
class WebHaptics : public engine::Haptics {
public:
    static constexpr int PulseMilliseconds(engine::HapticImpact impact) {
        switch (impact) {
            case engine::HapticImpact::Light: return 12;
            case engine::HapticImpact::Medium: return 25;
            case engine::HapticImpact::Heavy: return 50;
        }
        return 0;
    }

protected:
    void Play(engine::HapticImpact impact) override;
};
