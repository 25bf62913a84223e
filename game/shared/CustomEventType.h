#pragma once
#include <cstdint>
#include <string_view>

// The nine global notifications carried by the event bus.
enum class CustomEventType : int32_t {
    ChestOpen = 0,
    PowerUpSelected = 1,
    DoubleWeapon = 2,
    Heal = 3,
    ArrowsRain = 4,
    IceArrows = 5,
    FireArrows = 6,
    Satelit = 7,
    AddScore = 8,
};

std::string_view EnumName(CustomEventType type);
