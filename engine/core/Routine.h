#pragma once
#include <exception>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// A timed routine: a coroutine that runs its first step inside the call that
// starts it and then waits seconds of scaled game time between steps.
//
//   Routine Enable() {
//       co_await WaitForSeconds(_timeBeforeEnable);
//       _interactable = true;
//   }
//
// Calling a routine function only prepares it; Component::StartRoutine runs it.
// Copies of a Routine share one run, so a prepared routine can be kept in a
// field, started later and stopped before it ends.
class Routine {
public:
    enum class State { Prepared, Running, Finished, Stopped };

    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Frame {
        explicit Frame(Handle h) : handle(h) {}
        ~Frame() {
            if (handle) handle.destroy();
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        Handle handle;
        State state = State::Prepared;
        Ref<Component> owner;
        // The wait in progress: resume on the first frame after
        // `suspendFrame` whose game time has reached `wakeTime`.
        double wakeTime = 0.0;
        long long suspendFrame = 0;
    };

    struct promise_type {
        Frame* frame = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            auto shared = std::make_shared<Frame>(Handle::from_promise(*this));
            frame = shared.get();
            return Routine(std::move(shared));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;

    bool Valid() const { return _frame != nullptr; }
    State GetState() const { return _frame ? _frame->state : State::Finished; }
    bool IsRunning() const { return GetState() == State::Running; }
    bool operator==(const Routine& other) const { return _frame == other._frame; }

    // Engine plumbing: the scheduler holds the shared run.
    const std::shared_ptr<Frame>& SharedFrame() const { return _frame; }

private:
    explicit Routine(std::shared_ptr<Frame> f) : _frame(std::move(f)) {}
    std::shared_ptr<Frame> _frame;
};

// Suspends the routine for `seconds` of scaled game time. A wait always lasts
// until a later frame, even for 0 seconds.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
