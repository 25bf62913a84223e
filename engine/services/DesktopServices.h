#pragma once
#include <filesystem>
#include <iosfwd>

#include "engine/core/Services.h"

namespace engine {

// Registers the desktop's platform services in `services`: a
// FilePreferenceStore (as PreferenceStore) and a FileAnalytics (as Analytics)
// on `saveDirectory`, a RecordingHaptics (as Haptics) and a SilentAudio (as
// Audio; the window swaps in a device's). The directory is created first when
// missing. `errors` must outlive the services.
void ProvideDesktopServices(Services& services, const std::filesystem::path& saveDirectory, std::ostream& errors);

}  // namespace engine
