#pragma once
#include <gtest/gtest.h>

#include "engine/data/EngineTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/flow/Game.h"
#include "game/shared/GameStarter.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/support/GameServices.h"
#include "tests/game/support/InstallerTemplates.h"
#include "tests/support/TestData.h"

namespace testing_support {

// A small level in the level format: the bus, the start tap, the player
// rising from below, the screens, the waves, the camera and the controller.
inline const std::string SmallLevel = TestData("SmallLevel");

class LevelFixture : public DataFixture {
protected:
    // One fixed step for every frame, so a time in a test always stands for the same number of
    // frames.
    static constexpr float Dt = 1.f / 60.f;
    // The context belongs to the base class and is therefore built before the services that use it
    // and destroyed after them.
    GameServices services{context};

    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        engine::CanvasRegistry::Of(context).SetScreenSize({1080.f, 1920.f});
        WriteInstallerTemplates(dir);
        Write("assets/powerups/Heal.json", R"({"type": "Heal", "_name": "Heal", "_image": "Card.Heart"})");
        Write("assets/powerups/IceArrows.json", R"({"type": "IceArrows", "_name": "Ice arrows", "_image": "Card.Diamond"})");
    }

    // Returns the first match in the scene's object order, so with several components of one type
    // the earlier object wins.
    template <class T>
    T& Get() {
        for (const auto& o : context.ActiveScene().Objects())
            if (auto* t = o->GetComponent<T>()) return *t;
        // GoogleTest reports the exception as a failure of the running test, so callers can use
        // the reference without a null check.
        throw std::logic_error("no such component in the level");
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, where plain truncation could lose one if the
        // division came out just below a whole number. For example, 0.55 seconds give 33 frames
        // and 2.1 seconds give 126.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }

    // A finger on the middle of the screen, dispatched at the next frame.
    void Tap() {
        // The tap has to be queued before the tick that dispatches it. A tap therefore also costs
        // one frame, which counts when a test adds up its time.
        engine::EventSystem::Of(context).QueueTap({540.f, 960.f});
        context.Tick(Dt);
    }

    // What the player sees of the screens.
    bool InputShown() { return Find("InputPanel")->transform().LocalScale().x == 1.f; }
    // The button's own active flag stands for the win screen, while the input is judged by its
    // panel's scale and the loss by its group's alpha.
    bool WinShown() { return Find("NextLevelButton")->ActiveSelf(); }
    // The comparison with 1 is exact, so a screen that is still fading in, say at 0.5, does not
    // count as shown.
    bool LoseShown() { return Find("LoseScreen")->GetComponent<engine::CanvasGroup>()->Alpha() == 1.f; }

    void StartPlaying() {
        // Has to outlast both the one-second rise and the first two seconds, in which taps are
        // ignored. With a shorter run the tap would be lost and the phase would not reach Playing.
        Run(2.1f);
        Tap();
        ASSERT_EQ(Get<Game>().CurrentPhase(), Game::Phase::Playing);
    }
};

}  // namespace testing_support
