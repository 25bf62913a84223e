#pragma once
#include <memory>

#include "engine/core/Context.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/SilentAudio.h"

namespace testing_support {

// The platform services a level needs, in memory.
struct GameServices {
    // The context's services own these objects, so the pointers must not be used after the context
    // is gone.
    engine::MemoryPreferenceStore* prefs;
    engine::RecordingAnalytics* analytics;
    engine::RecordingHaptics* haptics;

    // Provide hands back the interface type; the casts hold because each object was made as that
    // concrete class in the same expression. Audio gets no pointer.
    explicit GameServices(engine::Context& context)
        : prefs(&static_cast<engine::MemoryPreferenceStore&>(context.services().Provide<engine::PreferenceStore>(
              std::make_unique<engine::MemoryPreferenceStore>()))),
          analytics(&static_cast<engine::RecordingAnalytics&>(
              context.services().Provide<engine::Analytics>(std::make_unique<engine::RecordingAnalytics>()))),
          haptics(&static_cast<engine::RecordingHaptics&>(
              context.services().Provide<engine::Haptics>(std::make_unique<engine::RecordingHaptics>()))) {
        context.services().Provide<engine::Audio>(std::make_unique<engine::SilentAudio>());
    }
};

}  // namespace testing_support
