/*
 * Keeps the running coin total in memory, between the save and the on-screen counter. Creation
 * reads the saved total and shows it; while the component is enabled, each AddScore event adds one
 * coin's worth and refreshes the view. Arriving coins are not written to the save one by one:
 * disabling the component or making a purchase writes the total.
 */
#include "game/rewards/GameScore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "game/shared/GameCues.h"
#include "game/rewards/UIScoreView.h"
#include "game/shared/EventManager.h"
#include "game/shared/SavedProgress.h"

namespace {
// The score comes from a save a player can edit: a sum past the 32-bit range
// stops at its end instead of wrapping round to the other sign.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

void GameScore::Describe(engine::data::TypeBuilder<GameScore>& t) {
    t.Field("_view", &GameScore::_view).Field("_scoreForCoin", &GameScore::_scoreForCoin);
}

void GameScore::OnCreate() {
    _currentScore = SavedProgress::TotalScore();
    if (auto* view = _view.Get()) view->Initialize(_currentScore);
}

void GameScore::OnEnable() { EventManager::AddListener(CustomEventType::AddScore, this, &GameScore::AddScore); }

void GameScore::OnDisable() {
    EventManager::RemoveListener(CustomEventType::AddScore, this, &GameScore::AddScore);
    UpdateTotalScore();
}

void GameScore::AddScore(const EventParams*) {
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Coin));
    // The sum is made in 64 bits, so 2147483647 + 1 is held at 2147483647 instead of overflowing
    // before the clamp.
    _currentScore = Saturated(int64_t{_currentScore} + _scoreForCoin);
    if (auto* view = _view.Get()) view->AddScore(_currentScore);
}

void GameScore::DecreaseScore(int32_t price) {
    _currentScore = Saturated(int64_t{_currentScore} - price);
    if (auto* view = _view.Get()) view->DecreaseScore(_currentScore);
    UpdateTotalScore();
    // Raised last, so a listener that reads CurrentScore finds the lowered total.
    ScoreChanged.Raise();
}

void GameScore::UpdateTotalScore() { SavedProgress::TotalScore(_currentScore); }
