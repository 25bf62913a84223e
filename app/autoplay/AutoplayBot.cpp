/*
 * Chooses at most one tap per frame and sends it into the session. Dispatch holds back until the
 * finger's interval is over, deals with a paused game itself, and otherwise asks Decide, which
 * reads the scene through a SceneView and picks a target by the game's phase. Considered delays
 * most targets by a random moment. A delivered tap starts the next interval and forgets the target
 * under consideration.
 */
#include "app/autoplay/AutoplayBot.h"

#include "app/GameSession.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"

void AutoplayBot::Dispatch(GameSession& session, double now) {
    if (now + 1e-9 < _nextTapAt) return;
    if (session.Paused()) {
        // Nothing of the game would take a tap now; the tap that brings the
        // game back goes anywhere, and the game never sees it.
        if (!Considered(ComeBack, now)) return;
        glm::vec2 middle{0.f};
        // Aims at the middle of the last canvas in sorted order, or at the origin when there is
        // none.
        const auto canvases = engine::CanvasRegistry::Of(session.context()).SortedCanvases();
        if (!canvases.empty()) middle = canvases.back()->Size() * 0.5f;
        session.Tap(middle.x, middle.y);
        _nextTapAt = now + MinTapInterval;
        _considering.clear();
        return;
    }
    const SceneView view(session.context(), _finds);
    const std::optional<std::string> target = Decide(view, now);
    // A tap that finds no object starts no interval and keeps the moment already waited, so the
    // next frame can try again at once.
    if (!target || !session.TapObject(*target)) return;
    _nextTapAt = now + MinTapInterval;
    // The next control, even the same one again, is looked at afresh.
    _considering.clear();
}

std::optional<std::string> AutoplayBot::Decide(const SceneView& view, double now) {
    const std::optional<Game::Phase> phase = view.Phase();
    if (!phase) return std::nullopt;
    // Forgets the card once the offer is over, so the next offer gets a draw of its own.
    if (*phase != Game::Phase::PowerUpChoice) _card.clear();
    switch (*phase) {
        case Game::Phase::Intro:
            return std::nullopt;
        case Game::Phase::UpgradeMenu: {
            const auto offers = view.ShopOffers();
            // While an affordable upgrade is still being considered this returns nothing rather
            // than going on to the start tap, which would leave the menu before the purchase.
            if (const auto choice = ChooseUpgrade(offers, view.Coins()))
                return Considered(offers[*choice].button, now) ? std::optional(offers[*choice].button) : std::nullopt;
            if (view.Ready(StartTap) && Considered(StartTap, now)) return StartTap;
            return std::nullopt;
        }
        case Game::Phase::Playing: {
            Aim aim;
            if (!view.Ready(InputPanel) || !view.CanFire() || !view.CurrentAim(aim)) return std::nullopt;
            // Fires without a considered moment, as the aim may have moved off the enemy by then;
            // only the tap interval limits the rate.
            if (AimsAtTarget(aim, view.LiveEnemies())) return InputPanel;
            return std::nullopt;
        }
        case Game::Phase::PowerUpChoice:
            // Drawn once per offer. A new draw each frame could switch cards and restart the
            // moment in Considered every time.
            if (_card.empty()) _card = _random.Range(0, 2) == 0 ? LeftCard : RightCard;
            if (view.Ready(_card) && Considered(_card, now)) return _card;
            return std::nullopt;
        case Game::Phase::Won:
            if (view.Ready(NextLevelButton) && Considered(NextLevelButton, now)) return NextLevelButton;
            return std::nullopt;
        case Game::Phase::Lost:
            if (view.Ready(RetryButton) && Considered(RetryButton, now)) return RetryButton;
            return std::nullopt;
    }
    return std::nullopt;
}

bool AutoplayBot::Considered(const std::string& target, double now) {
    // Only a change of target draws a new moment. A control first wanted at 10.0 s with a draw of
    // 0.6 is refused until 10.6 s.
    if (target != _considering) {
        _considering = target;
        _considerUntil = now + _random.Range(MinMoment, MaxMoment);
    }
    return now + 1e-9 >= _considerUntil;
}
