#include "app/platform/WebHaptics.h"

#include <emscripten.h>

void WebHaptics::Play(engine::HapticImpact impact) {
    // The call is refused (false) before the first tap and in hidden pages;
    // a missed pulse is nothing to report.
    EM_ASM({
        if (typeof navigator != 'undefined' && navigator.vibrate) navigator.vibrate($0);
    }, PulseMilliseconds(impact));
}
