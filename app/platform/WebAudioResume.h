#pragma once

// Browsers hold a page's audio until the user touches it. Emscripten's OpenAL
// asks to resume on a touch's start, which phone browsers do not count as a
// gesture; this resumes every suspended OpenAL context on each finger lift,
// click or key release, so the game sounds from the first tap on (and again
// after the phone took the sound away, for a call).
void ResumeAudioOnGestures();
