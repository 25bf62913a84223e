/*
 * Binds the desktop implementations to the service interfaces, each registered under the interface
 * type given as template argument.
 */
#include "engine/services/DesktopServices.h"

#include "engine/services/FileAnalytics.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/SaveDirectory.h"
#include "engine/services/SilentAudio.h"

namespace engine {

void ProvideDesktopServices(Services& services, const std::filesystem::path& saveDirectory, std::ostream& errors) {
    CreateSaveDirectory(saveDirectory, errors);
    // This store reads its file while being constructed, whereas the analytics object below opens
    // its file only at the first report.
    services.Provide<PreferenceStore>(std::make_unique<FilePreferenceStore>(saveDirectory, errors));
    services.Provide<Analytics>(std::make_unique<FileAnalytics>(saveDirectory, errors));
    services.Provide<Haptics>(std::make_unique<RecordingHaptics>());
    services.Provide<Audio>(std::make_unique<SilentAudio>());
}

}  // namespace engine
