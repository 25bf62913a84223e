#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a text sits in its rectangle.
enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

constexpr std::array<std::pair<TextAlignment, const char*>, 9> EnumEntries(TextAlignment) {
    return {{{TextAlignment::UpperLeft, "UpperLeft"},
             {TextAlignment::UpperCenter, "UpperCenter"},
             {TextAlignment::UpperRight, "UpperRight"},
             {TextAlignment::MiddleLeft, "MiddleLeft"},
             {TextAlignment::MiddleCenter, "MiddleCenter"},
             {TextAlignment::MiddleRight, "MiddleRight"},
             {TextAlignment::LowerLeft, "LowerLeft"},
             {TextAlignment::LowerCenter, "LowerCenter"},
             {TextAlignment::LowerRight, "LowerRight"}}};
}

// A line of text in its element's rectangle. Not a raycast target unless told
// so: captions on buttons and panels let taps through to them.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    // Designer-set.
    const std::string& Content() const { return _text; }
    void SetContent(std::string text) { _text = std::move(text); }
    // Canvas pixels.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0.f ? size : 0.f; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Text::_color);
        b.Field("raycastTarget", &Text::_raycastTarget);
        b.Field("text", &Text::_text);
        b.Field("fontSize", &Text::_fontSize);
        b.Field("alignment", &Text::_alignment);
    }

private:
    // Designer-set.
    std::string _text;
    float _fontSize = 36.f;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
