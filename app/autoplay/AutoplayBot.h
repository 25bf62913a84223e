#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/autoplay/SceneView.h"
#include "engine/core/Random.h"

class GameSession;

// Plays as a person would, with one finger: before each frame it looks at
// the scene and may tap one UI object, through the same path as a script's
// `tap @Name`. It waits out the intro, buys the cheapest upgrade it can
// afford, starts, fires when the ballista points at a live enemy within
// reach, picks a power-up card, and moves on after a win or a loss. Between
// taps it leaves a human interval, and before a control that has just
// appeared a human moment. When the game is paused (the window lost focus)
// it taps it back, as a player does on coming back to it. Seeded: one seed
// and frame time give one game.
class AutoplayBot {
public:
    explicit AutoplayBot(uint32_t seed) : _random(seed) {}

    // Decides on this frame's tap at unscaled time `now` and delivers it.
    void Dispatch(GameSession& session, double now);

    static constexpr const char* StartTap = "StartTap";
    static constexpr const char* InputPanel = "InputPanel";
    static constexpr const char* LeftCard = "PowerUpCardLeft";
    static constexpr const char* RightCard = "PowerUpCardRight";
    static constexpr const char* NextLevelButton = "NextLevelButton";
    static constexpr const char* RetryButton = "RetryButton";
    // Not a control: what the human moment before the tap that ends a pause is for.
    static constexpr const char* ComeBack = "(come back)";

    // Fastest repeat of one finger, seconds.
    static constexpr double MinTapInterval = 0.25;
    // From a control appearing to the tap on it: reading and reaching.
    static constexpr float MinMoment = 0.4f, MaxMoment = 0.9f;

private:
    // The object to tap now, if any.
    std::optional<std::string> Decide(const SceneView& view, double now);
    // True once the human moment has passed since `target` was first wanted.
    bool Considered(const std::string& target, double now);

    engine::Random _random;
    SceneFinds _finds;  // read-only references into the loaded scene
    double _nextTapAt = 0.0;
    std::string _considering;  // the control the current moment is for
    double _considerUntil = 0.0;
    std::string _card;         // the card chosen for the offer on screen
};
