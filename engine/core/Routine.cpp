#include "engine/core/Routine.h"

#include "engine/core/Context.h"

namespace engine {

namespace {
// The clock of the context that runs the routine, even when another is current.
const Time& ClockOf(const Routine::Frame& frame) {
    const Component* owner = frame.owner.Get();
    return (owner ? owner->context() : Context::Current()).time();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Routine::Frame* f = h.promise().frame;
    const Time& time = ClockOf(*f);
    f->wakeTime = time.GameTime() + static_cast<double>(seconds);
    f->suspendFrame = time.FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Routine::Frame* f = h.promise().frame;
    const Time& time = ClockOf(*f);
    f->wakeTime = time.GameTime();
    f->suspendFrame = time.FrameCount();
}

}  // namespace engine
