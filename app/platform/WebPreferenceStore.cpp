#include "app/platform/WebPreferenceStore.h"

#include <emscripten.h>

void WebPreferenceStore::Write() {
    FilePreferenceStore::Write();
    // A save that did not reach the file has nothing new to copy.
    if (Saved()) EM_ASM({ Module.volleyStorage.sync(); });
}
