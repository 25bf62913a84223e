#pragma once
#include "engine/services/FilePreferenceStore.h"

// Preferences in a folder the page mirrors into the browser's IndexedDB
// (app/web/storage.js mounts it before the game starts). Each flush (once at
// the end of a frame that set something) is written as on the desktop
// (temporary file, then a rename over prefs.json, both in the page's memory)
// and then copied to IndexedDB in one transaction, so the stored copy is
// always a whole file: the state of an earlier frame's end or of this one.
class WebPreferenceStore : public engine::FilePreferenceStore {
public:
    using FilePreferenceStore::FilePreferenceStore;

protected:
    void Write() override;
};
