#pragma once
#include <utility>
#include <vector>

#include "app/platform/Platform.h"

// A platform without a window: a fixed screen, input handed in by the caller
// and a clock that moves only when told to. It drives the frame loop where
// there is no display, and in tests.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(glm::ivec2 screenSize = {1080, 1920}) : _screenSize(screenSize) {}

    glm::ivec2 ScreenSize() const override { return _screenSize; }
    void PollEvents(std::vector<PointerEvent>& out) override;
    bool QuitRequested() const override { return _quit; }
    bool Suspended() const override { return _suspended; }
    bool TakeFocusLoss() override { return std::exchange(_focusLost, false); }
    void WaitEvents() override;
    void Present() override { ++_presented; }
    double Now() const override { return _now; }

    // What a real backend would learn from the machine.
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    void QueuePointer(const PointerEvent& event) { _pending.push_back(event); }
    void RequestQuit() { _quit = true; }
    void SetSuspended(bool suspended) { _suspended = suspended; }
    void LoseFocus() { _focusLost = true; }
    void Advance(double seconds) { _now += seconds; }
    // Seconds the clock moves on each wait, as time passes in the background.
    void SetWaitDuration(double seconds) { _waitDuration = seconds; }

    int PresentedFrames() const { return _presented; }
    int Waits() const { return _waits; }

private:
    glm::ivec2 _screenSize;
    std::vector<PointerEvent> _pending;
    bool _quit = false;
    bool _suspended = false;
    bool _focusLost = false;
    double _now = 0.0;
    double _waitDuration = 0.0;
    int _presented = 0;
    int _waits = 0;
};
