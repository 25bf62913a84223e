/*
 * Tests how power-ups are offered and picked, and which lists of them a level may contain. The
 * creator puts two power-ups on the cards, and the tests then read the cards or select one and
 * compare the traced events. Because the offers vary, the tests draw many and collect what they
 * saw in sets. Two parameterised suites run the same checks over lists that must load and lists
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/powerups/PowerUp.h"
#include "tests/game/powerups/PowerUpsFixture.h"

namespace {

using testing_support::PowerUpKinds;

class PowerUpsTest : public testing_support::PowerUpsFixture {
protected:
    PowerUpsCreator& Creator() { return Get<PowerUpsCreator>(); }
    // A raw pointer is enough here, as the tests only compare identity and read the name during
    // the current offer.
    PowerUp* Left() { return Card("PowerUpCardLeft").CurrentPowerUp().get(); }
    PowerUp* Right() { return Card("PowerUpCardRight").CurrentPowerUp().get(); }
};

// Picking a card raises the kind's own event, sounds, then raises
// PowerUpSelected, in the same call: the receiver acts before the game runs
// again.
TEST_F(PowerUpsTest, EachKindRaisesItsOwnEventBeforeTheChoiceIsOver) {
    // The event is not always named after the kind: SatelliteShield raises Bus.Satelit.
    const std::map<std::string, std::string> eventOf = {
        {"ArrowsRain", "Bus.ArrowsRain"}, {"DoubleWeapon", "Bus.DoubleWeapon"}, {"FireArrows", "Bus.FireArrows"},
        {"Heal", "Bus.Heal"},             {"IceArrows", "Bus.IceArrows"},       {"SatelliteShield", "Bus.Satelit"},
    };
    LoadPowerUps();
    std::set<std::string> picked;
    // If every kind were equally likely on the left card, a given one would be missing from 60
    // offers with a chance of (5/6)^60, about 0.00002.
    for (int offer = 0; offer < 60; ++offer) {
        Creator().CreateNewPowerUps();
        // Cuts the fixed prefix off the caption, so "Caption of Heal" leaves "Heal", the key of
        // the map above.
        const std::string kind = Left()->Name().substr(std::string("Caption of ").size());
        picked.insert(kind);
        // Throws away whatever was traced while the offer was made, leaving only the events of the
        // pick to compare.
        Events();
        Card("PowerUpCardLeft").Select();
        EXPECT_EQ(Events(), (std::vector<std::string>{eventOf.at(kind), "Audio.PowerUp", "Bus.PowerUpSelected"}))
            << kind;
    }
    EXPECT_EQ(picked.size(), 6u) << "every kind is offered";
}

TEST_F(PowerUpsTest, ACardShowsTheCaptionAndPictureOfItsPowerUp) {
    LoadPowerUps({"Heal", "IceArrows"});
    Creator().CreateNewPowerUps();
    for (const char* name : {"PowerUpCardLeft", "PowerUpCardRight"}) {
        SCOPED_TRACE(name);
        const PowerUp& p = *Card(name).CurrentPowerUp();
        const auto* card = Find(name);
        EXPECT_EQ(card->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->Content(), p.Name());
        EXPECT_EQ(card->transform().GetChild(1)->gameObject().GetComponent<engine::Image>()->Sprite(), p.Image());
        // Caption and picture must come from the same asset; comparing the card with its own
        // power-up alone would not show a mix of two.
        EXPECT_EQ(p.Image(), "Card." + p.Name().substr(std::string("Caption of ").size()));
    }
}

// Assets are compared by identity: an asset listed twice is still one.
struct OfferCase {
    const char* name;
    std::vector<std::string> kinds;
    // Expected number of distinct power-ups, which is smaller than the list when an asset is
    // repeated: Heal, Heal, FireArrows gives 2.
    size_t different;
};

class PowerUpOfferTest : public PowerUpsTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(PowerUpOfferTest, EveryOfferShowsTwoDifferentPowerUps) {
    LoadPowerUps(GetParam().kinds);
    std::set<PowerUp*> left, right;
    for (int offer = 0; offer < 200; ++offer) {
        Creator().CreateNewPowerUps();
        ASSERT_NE(Left(), nullptr);
        ASSERT_NE(Right(), nullptr);
        // Stops at the first bad offer, since the sets below would say nothing useful after it.
        ASSERT_NE(Left(), Right()) << "offer " << offer;
        left.insert(Left());
        right.insert(Right());
    }
    // Each kind must turn up on both sides over the 200 offers; a card fixed to one kind would
    // leave its set too small.
    EXPECT_EQ(left.size(), GetParam().different) << "nothing is remembered between offers";
    EXPECT_EQ(right.size(), GetParam().different);
}

INSTANTIATE_TEST_SUITE_P(Lists, PowerUpOfferTest,
                         testing::Values(OfferCase{"TwoKinds", {"Heal", "IceArrows"}, 2},
                                         OfferCase{"AllSix", {PowerUpKinds, PowerUpKinds + 6}, 6},
                                         OfferCase{"OneListedTwice", {"Heal", "Heal", "FireArrows"}, 2}),
                         testing_support::CaseName<OfferCase>);

// Fewer than two different power-ups would redraw the second card for ever:
// such a level is refused when it is loaded, naming the file and the field.
struct RefusedCase {
    const char* name;
    std::vector<std::string> kinds;
    const char* expected;
};

class RefusedPowerUpsTest : public PowerUpsTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPowerUpsTest, TheLoaderRefusesAListWithoutTwoDifferentPowerUps) {
    try {
        LoadPowerUps(GetParam().kinds);
        // Reached only when nothing was thrown. Any exception other than LoadError is not caught
        // here and fails the test as well.
        FAIL() << "the level loaded";
    } catch (const engine::data::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("scenes/Level.json"), std::string::npos) << message;
        // The 1 is the index of PowerUpsCreator among the components of the screen object.
        EXPECT_NE(message.find("/components/1/_powerUps"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// The count in the message is of different assets, so Heal listed twice is reported as 1. A null
// is refused even beside two valid kinds, and its position counts from 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedPowerUpsTest,
    testing::Values(RefusedCase{"None", {}, "expected at least two different power-up assets, found 0"},
                    RefusedCase{"One", {"Heal"}, "expected at least two different power-up assets, found 1"},
                    RefusedCase{"OneTwice", {"Heal", "Heal"}, "expected at least two different power-up assets, found 1"},
                    RefusedCase{"ANullEntry", {"Heal", "null", "IceArrows"}, "expected a power-up asset at item 1, found null"}),
    testing_support::CaseName<RefusedCase>);

}  // namespace
