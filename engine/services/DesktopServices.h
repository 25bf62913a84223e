#pragma once
#include <filesystem>
#include <iosfwd>

#include "engine/core/Services.h"

namespace engine {

// Registers the desktop's platform services in `services`: a
// FilePreferenceStore (as PreferenceStore) and a FileAnalytics (as Analytics)
// on `saveDirectory`, and a RecordingHaptics (as Haptics). The directory is
// created first when missing. `errors` must outlive the services.
void ProvideDesktopServices(Services& services, const std::filesystem::path& saveDirectory, std::ostream& errors);

}  // namespace engine
