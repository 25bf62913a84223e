/*
 * Deals random power-ups to the cards of an offer. The load check guarantees enough different
 * assets for the redraw loop to end, and CreateNewPowerUps relies on that while it fills the views
 * in order.
 */
#include "game/powerups/PowerUpsCreator.h"

#include <set>
#include <string>

#include "engine/core/Context.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpView.h"

void PowerUpsCreator::Describe(engine::data::TypeBuilder<PowerUpsCreator>& t) {
    t.ListFromChildren("_powerUpViews", &PowerUpsCreator::_powerUpViews, false)
        .Field("_powerUps", &PowerUpsCreator::_powerUps)
        // The second card is redrawn until it differs from the first: with
        // fewer than two different power-ups that would never end.
        .Check("_powerUps", [](const PowerUpsCreator& c) -> std::string {
            // Compared by pointer, so one asset listed three times counts as one and is refused.
            std::set<const PowerUp*> different;
            for (size_t i = 0; i < c._powerUps.size(); ++i) {
                if (!c._powerUps[i]) return "expected a power-up asset at item " + std::to_string(i) + ", found null";
                different.insert(c._powerUps[i].get());
            }
            if (different.size() >= 2) return "";
            return "expected at least two different power-up assets, found " + std::to_string(different.size()) +
                   " (the two cards of an offer never show the same one)";
        });
}

void PowerUpsCreator::CreateNewPowerUps() {
    if (_powerUps.empty()) return;
    _randomIndex = DrawIndex();
    for (const auto& view : _powerUpViews) {
        // The first card takes the draw as it is, and its power-up becomes the one later cards
        // must differ from. If it got item 2, the next card redraws for as long as its item is
        // that same asset.
        if (!_lastPowerUp) {
            _lastPowerUp = _powerUps[static_cast<size_t>(_randomIndex)];
            if (view) view->Initialize(_lastPowerUp);
            continue;
        }
        while (_powerUps[static_cast<size_t>(_randomIndex)] == _lastPowerUp) _randomIndex = DrawIndex();
        if (view) view->Initialize(_powerUps[static_cast<size_t>(_randomIndex)]);
    }
    // Cleared so that the next offer's first card is free to show any power-up.
    _lastPowerUp = nullptr;
}

void PowerUpsCreator::WithdrawPowerUps() {
    for (const auto& view : _powerUpViews)
        if (view) view->Withdraw();
}

// The result is used directly as an index, so the upper bound has to be exclusive.
int PowerUpsCreator::DrawIndex() { return context().random().Range(0, static_cast<int>(_powerUps.size())); }
