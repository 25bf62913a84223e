/*
 * Gives an event kind its name as text, which the event bus puts after "Bus." in its trace.
 */
#include "game/shared/CustomEventType.h"

std::string_view EnumName(CustomEventType type) {
    switch (type) {
        case CustomEventType::ChestOpen: return "ChestOpen";
        case CustomEventType::PowerUpSelected: return "PowerUpSelected";
        case CustomEventType::DoubleWeapon: return "DoubleWeapon";
        case CustomEventType::Heal: return "Heal";
        case CustomEventType::ArrowsRain: return "ArrowsRain";
        case CustomEventType::IceArrows: return "IceArrows";
        case CustomEventType::FireArrows: return "FireArrows";
        case CustomEventType::Satelit: return "Satelit";
        case CustomEventType::AddScore: return "AddScore";
    }
    // Reached when a number cast to the enum matches no case, such as 9.
    return "Unknown";
}
