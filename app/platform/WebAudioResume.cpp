/*
 * Listens on the document for the ends of gestures and resumes each OpenAL context that is not
 * running.
 */
#include "app/platform/WebAudioResume.h"

#include <emscripten.h>

// EM_JS, not EM_ASM: the body holds commas outside parentheses.
EM_JS(void, ListenForAudioGestures, (), {
    var resume = function() {
        // Looked up on each gesture, so a context opened after the listeners is found too.
        if (typeof AL == "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id] && AL.contexts[id].audioCtx;
            if (context && context.state != "running") context.resume();
        }
    };
    ["touchend", "mouseup", "keyup"].forEach(function(kind) { document.addEventListener(kind, resume, true); });
});

void ResumeAudioOnGestures() { ListenForAudioGestures(); }
