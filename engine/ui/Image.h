#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// How much of an image is drawn. None draws all of it; the others draw the
// fraction `fillAmount` of it.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts: Start is the left (horizontal), the bottom (vertical)
// or the top (radial); End is the right, the top or the bottom.
enum class FillOrigin { Start, End };

constexpr std::array<std::pair<FillMethod, const char*>, 4> EnumEntries(FillMethod) {
    return {{{FillMethod::None, "None"},
             {FillMethod::Horizontal, "Horizontal"},
             {FillMethod::Vertical, "Vertical"},
             {FillMethod::Radial360, "Radial360"}}};
}

constexpr std::array<std::pair<FillOrigin, const char*>, 2> EnumEntries(FillOrigin) {
    return {{{FillOrigin::Start, "Start"}, {FillOrigin::End, "End"}}};
}

// A picture (a sprite, by name) tinted by the graphic's colour. A raycast
// target unless told otherwise.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    // Designer-set. An empty sprite name draws a plain rectangle of the colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // For the radial fill: whether it sweeps clockwise from its origin.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Kept within 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The part of `full` that a horizontal or vertical fill draws; the whole
    // of it for the other methods (a radial fill is cut by the renderer).
    Rect FilledRect(const Rect& full) const;

    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Image::_color);
        b.Field("raycastTarget", &Image::_raycastTarget);
        b.Field("sprite", &Image::_sprite);
        b.Field("fillMethod", &Image::_fillMethod);
        b.Field("fillOrigin", &Image::_fillOrigin);
        b.Field("fillClockwise", &Image::_fillClockwise);
        b.Field("fillAmount", &Image::_fillAmount);
    }

private:
    // Designer-set.
    std::string _sprite;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Start;
    bool _fillClockwise = true;
    float _fillAmount = 1.f;
};

}  // namespace engine
