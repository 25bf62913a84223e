#pragma once
#include <string>

#include "game/shared/CustomEventType.h"

// A power-up definition, one data asset each: the caption and picture of its
// card, and what choosing it does. Every kind raises its own bus event; the
// receivers of those events do the work.
class PowerUp {
public:
    virtual ~PowerUp() = default;

    template <class B>
    static void Describe(B& b) {
        b.Field("_name", &PowerUp::_name);
        b.Field("_image", &PowerUp::_image);
    }

    const std::string& Name() const { return _name; }
    // The picture, by sprite name.
    const std::string& Image() const { return _image; }

    virtual void Select() = 0;

protected:
    static void Raise(CustomEventType type);

private:
    // Designer-set.
    std::string _name;
    std::string _image;
};
