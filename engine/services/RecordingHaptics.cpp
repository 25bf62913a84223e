/*
 * Counts by a linear scan of the remembered impacts, zero without a match.
 */
#include "engine/services/RecordingHaptics.h"

#include <algorithm>

namespace engine {

int RecordingHaptics::Count(HapticImpact impact) const {
    return static_cast<int>(std::count(_played.begin(), _played.end(), impact));
}

}  // namespace engine
