#include "engine/core/Routine.h"

#include "engine/core/Context.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Routine::Frame* f = h.promise().frame;
    const Time& time = Context::Current().time();
    f->wakeTime = time.GameTime() + static_cast<double>(seconds);
    f->suspendFrame = time.FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Routine::Frame* f = h.promise().frame;
    const Time& time = Context::Current().time();
    f->wakeTime = time.GameTime();
    f->suspendFrame = time.FrameCount();
}

}  // namespace engine
