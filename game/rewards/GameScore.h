#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class UIScoreView;

// The player's purse of coins: loaded from the saved total, raised by every
// coin that reaches the counter, lowered by purchases, saved when the level
// is left and after each purchase.
class GameScore : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<GameScore>& t);

    // Raised after every decrease.
    engine::Callback<> ScoreChanged{this, "ScoreChanged"};

    int32_t CurrentScore() const { return _currentScore; }

    // Bus listener of AddScore; the payload is ignored.
    void AddScore(const EventParams* payload);
    // A purchase. The price is not compared with the score.
    void DecreaseScore(int32_t price);
    void UpdateTotalScore();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    engine::Ref<UIScoreView> _view;
    int32_t _scoreForCoin = 1;
    // Run-time.
    int32_t _currentScore = 0;
};
