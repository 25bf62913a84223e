#include "app/platform/WebPreferenceStore.h"

#include <emscripten.h>

void WebPreferenceStore::Store(const std::string& key, int32_t value) {
    FilePreferenceStore::Store(key, value);
    // A save that did not reach the file has nothing new to copy.
    if (Saved()) EM_ASM({ Module.volleyStorage.sync(); });
}
