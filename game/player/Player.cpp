#include "game/player/Player.h"

#include "game/player/PlayerHealth.h"

void Player::Describe(engine::data::TypeBuilder<Player>& t) { t.Requires<PlayerHealth>("PlayerHealth"); }

PlayerHealth* Player::Health() const { return GetComponent<PlayerHealth>(); }
