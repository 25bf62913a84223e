#pragma once
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

// The desktop's haptics: there is nothing to vibrate, so impacts are only
// remembered (and traced, like on every backend), which is what tests check.
class RecordingHaptics : public Haptics {
public:
    int Count(HapticImpact impact) const;
    // Every impact so far, in order.
    const std::vector<HapticImpact>& Played() const { return _played; }

protected:
    void Play(HapticImpact impact) override { _played.push_back(impact); }

private:
    std::vector<HapticImpact> _played;
};

}  // namespace engine
