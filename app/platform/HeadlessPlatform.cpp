/*
 * Hands queued input over once, and lets each wait move the clock without sleeping.
 */
#include "app/platform/HeadlessPlatform.h"

void HeadlessPlatform::PollEvents(std::vector<PointerEvent>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

void HeadlessPlatform::WaitEvents() {
    ++_waits;
    _now += _waitDuration;
}
